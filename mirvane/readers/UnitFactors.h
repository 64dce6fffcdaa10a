#pragma once
// Unit factors of the instrument files and the warnings that announce them
// (texts UTF-8; convert with Utf8ToCp1251).

namespace mirvane {

// Metres per foot: the international foot is exactly 0.3048 m; the US
// survey foot, which only files that say so use, 1200/3937 m. At state-plane
// coordinates of millions of feet, any other factor moves a point by
// millimetres.
constexpr double kFeetToMetres = 0.3048;
constexpr double kUsSurveyFeetToMetres = 1200.0 / 3937.0;
constexpr double kDegreesToGon = 400.0 / 360.0;
constexpr double kMilsToGon = 400.0 / 6400.0;

constexpr const char* kDegreesWarning = "Внимание, ъгловите единици са градуси°!";
constexpr const char* kMilsWarning = "Внимание, ъгловите единици са хилядни!";
constexpr const char* kFeetWarning = "Внимание, дължинните единици са футове!";

// A unit, zero direction or coordinate order the file states and the reader
// does not know stops the conversion (every later value would be read in a
// unit or place it is not in); the box names the line after these words.
constexpr const char* kUnknownLengthUnit = "Непозната мерна единица за дължини, преобразуването спира на ред:";
constexpr const char* kUnknownAngleUnit = "Непозната мерна единица за ъгли, преобразуването спира на ред:";
constexpr const char* kUnknownZeroDirection =
    "Непознато начало на вертикалния ъгъл, преобразуването спира на ред:";
constexpr const char* kUnknownCoordinateOrder = "Непознат ред на координатите, преобразуването спира на ред:";

}  // namespace mirvane
