#include "mirvane/readers/SubstituteStation.h"

#include "mirvane/readers/Cp1251.h"

namespace mirvane {

std::string SubstituteStationName(const std::set<std::string>& namesOfFile) {
  // A file cannot name more points than it has lines, so a free number is
  // always found within its size.
  for (std::size_t number = 1;; ++number) {
    std::string name = std::to_string(number);
    if (namesOfFile.count(name) == 0) return name;
  }
}

std::string SubstituteStationText(const std::string& name, const char* firstLine) {
  return Utf8ToCp1251(std::string(firstLine) + "\nЗаписани са под станция ") +
         name + Utf8ToCp1251(" - име, което не е точка от файла.");
}

}  // namespace mirvane
