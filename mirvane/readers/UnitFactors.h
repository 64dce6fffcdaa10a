#pragma once
// Unit factors of the instrument files and the warnings that announce them
// (texts UTF-8; convert with Utf8ToCp1251).

namespace mirvane {

// Metres per foot as the converter has always stored it (not exactly 0.3048).
constexpr double kFeetToMetres = 0.304799999536704;
constexpr double kDegreesToGon = 400.0 / 360.0;
constexpr double kMilsToGon = 400.0 / 6400.0;

constexpr const char* kDegreesWarning = "Внимание, ъгловите единици са градуси°!";
constexpr const char* kMilsWarning = "Внимание, ъгловите единици са хилядни!";
constexpr const char* kFeetWarning = "Внимание, дължинните единици са футове!";

}  // namespace mirvane
