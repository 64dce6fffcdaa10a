// File names whose letter case may differ from the one the program asks for
// (the listing viewers look for pogi.lis, the stage writes Pogi.lis).
#pragma once

#include <string>

namespace platform {

// Path of the entry of `folder` whose name equals `name` without regard to
// ASCII letter case; an exact match is preferred. Empty when there is none
// (or the folder cannot be read). `folder` may end with '/' or not.
std::string findFileNoCase(const std::string& folder, const std::string& name);

}  // namespace platform
