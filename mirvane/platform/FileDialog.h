#pragma once
// Open and save file dialogs over FOX, taking their filters in the
// "description|pattern|description|pattern||" form the converter keeps.
// Paths are the file system's own bytes; titles are UTF-8.

#include <string>

namespace FX {
class FXFileDialog;
class FXWindow;
}

namespace mirvane {

// The filter as FOX's pattern list: one description a line, written as the
// filter has it, with the patterns in its parentheses; "*.*" becomes "*"
// (FOX takes it literally) and ";" between patterns ",".
std::string FilterToPatternList(const std::string& filter);

// The filter's patterns, the first one chosen, matched without regard to case.
void SetDialogFilter(FX::FXFileDialog& dialog, const std::string& filter);

// False when the user cancels; else the chosen full path. Both take a name
// that does not exist yet.
bool ChooseFileToOpen(FX::FXWindow* owner, const std::string& title, const std::string& filter,
                      std::string& path);
bool ChooseFileToSave(FX::FXWindow* owner, const std::string& title, const std::string& filter,
                      const std::string& initialName, std::string& path);

}  // namespace mirvane
