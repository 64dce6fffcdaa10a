#include "mirvane/platform/FileDialog.h"

#include <vector>

#include <fx.h>

namespace mirvane {
namespace {

std::vector<std::string> SplitAtBars(const std::string& filter) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : filter) {
    if (c == '|') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

std::string FoxPatterns(const std::string& patterns) {
  std::string out;
  std::string one;
  auto flush = [&]() {
    if (one.empty()) return;
    if (!out.empty()) out += ',';
    out += one == "*.*" ? std::string("*") : one;
    one.clear();
  };
  for (char c : patterns) {
    if (c == ';' || c == ',') {
      flush();
    } else if (c != ' ') {
      one += c;
    }
  }
  flush();
  return out;
}

// The description as the filter writes it, with FOX's patterns in its
// parentheses ("Topcon Files GTS-6(*.top)" keeps its missing blank).
std::string DescriptionWithPatterns(const std::string& description, const std::string& patterns) {
  const std::string::size_type open = description.find('(');
  if (open == std::string::npos) return description + " (" + patterns + ")";
  return description.substr(0, open + 1) + patterns + ")";
}

FX::FXuint Run(FX::FXFileDialog& dialog, const std::string& filter) {
  SetDialogFilter(dialog, filter);
  return dialog.execute(FX::PLACEMENT_OWNER);
}

}  // namespace

void SetDialogFilter(FX::FXFileDialog& dialog, const std::string& filter) {
  const std::string patterns = FilterToPatternList(filter);
  if (!patterns.empty()) dialog.setPatternList(patterns.c_str());
  dialog.setCurrentPattern(0);
  // Instruments and their download programs write names in capitals as
  // often as not (JOB1.GSI); "*.gsi" must list them as it does on Windows.
  dialog.setMatchMode(dialog.getMatchMode() | FX::FILEMATCH_CASEFOLD);
}

std::string FilterToPatternList(const std::string& filter) {
  const std::vector<std::string> parts = SplitAtBars(filter);
  std::string list;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty()) break;  // the "||" that ends the filter
    if (!list.empty()) list += '\n';
    list += DescriptionWithPatterns(parts[i], FoxPatterns(parts[i + 1]));
  }
  return list;
}

bool ChooseFileToOpen(FX::FXWindow* owner, const std::string& title, const std::string& filter,
                      std::string& path) {
  FX::FXFileDialog dialog(owner, title.c_str());
  // A name that does not exist yet is taken too: it names the file that a
  // serial download is to be stored in.
  dialog.setSelectMode(FX::SELECTFILE_ANY);
  if (!Run(dialog, filter)) return false;
  path = dialog.getFilename().text();
  return !path.empty();
}

bool ChooseFileToSave(FX::FXWindow* owner, const std::string& title, const std::string& filter,
                      const std::string& initialName, std::string& path) {
  FX::FXFileDialog dialog(owner, title.c_str());
  dialog.setSelectMode(FX::SELECTFILE_ANY);
  // A wildcard name only repeats the filter; FOX would take it as a name.
  if (!initialName.empty() && initialName.find_first_of("*?") == std::string::npos) {
    dialog.setFilename(initialName.c_str());
  }
  if (!Run(dialog, filter)) return false;
  path = dialog.getFilename().text();
  return !path.empty();
}

}  // namespace mirvane
