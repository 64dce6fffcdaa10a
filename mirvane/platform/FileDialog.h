#pragma once
// Open and save file dialogs over FOX, taking their filters in the
// "description|pattern|description|pattern||" form the converter keeps.
// Paths are the file system's own bytes; titles are UTF-8.

#include <string>

namespace FX {
class FXWindow;
}

namespace mirvane {

// The filter as FOX's pattern list: one "description (patterns)" a line,
// "*.*" becoming "*" (FOX takes it literally) and ";" between patterns ",".
std::string FilterToPatternList(const std::string& filter);

// False when the user cancels; else the chosen full path.
bool ChooseFileToOpen(FX::FXWindow* owner, const std::string& title, const std::string& filter,
                      std::string& path);
bool ChooseFileToSave(FX::FXWindow* owner, const std::string& title, const std::string& filter,
                      const std::string& initialName, std::string& path);

}  // namespace mirvane
