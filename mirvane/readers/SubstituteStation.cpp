#include "mirvane/readers/SubstituteStation.h"

#include <limits>

#include "mirvane/readers/Cp1251.h"

namespace mirvane {

std::optional<unsigned long long> PlainNumberOf(const std::string& name) {
  constexpr unsigned long long kLargest = std::numeric_limits<unsigned long long>::max() / 10 - 9;
  unsigned long long number = 0;
  bool digitSeen = false;
  for (const char c : name) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return std::nullopt;
    // Far beyond any stand-in: such a name can never take its number.
    if (number > kLargest) return std::nullopt;
    number = number * 10 + static_cast<unsigned long long>(c - '0');
    digitSeen = true;
  }
  if (!digitSeen) return std::nullopt;
  return number;
}

bool NamesThePoint(const std::set<std::string>& namesOfFile, const std::string& standIn) {
  const std::optional<unsigned long long> standInNumber = PlainNumberOf(standIn);
  for (const std::string& name : namesOfFile) {
    if (name == standIn) return true;
    if (standInNumber && PlainNumberOf(name) == standInNumber) return true;
  }
  return false;
}

std::string SubstituteStationName(const std::set<std::string>& namesOfFile) {
  std::set<unsigned long long> numbers;
  for (const std::string& name : namesOfFile) {
    if (const std::optional<unsigned long long> number = PlainNumberOf(name)) numbers.insert(*number);
  }
  // A file cannot name more points than it has lines, so a free number is
  // always found within its size.
  for (unsigned long long number = 1;; ++number) {
    if (numbers.count(number) == 0) return std::to_string(number);
  }
}

std::string SubstituteStationText(const std::string& name, const char* firstLine) {
  return Utf8ToCp1251(std::string(firstLine) + "\nЗаписани са под станция ") +
         name + Utf8ToCp1251(" - име, което не е точка от файла.");
}

}  // namespace mirvane
