/*
 * Lists the serial ports by walking the entries of a class folder and sorting the names found.
 * IsPresentPort filters during the walk, and the sort calls NaturalKey on both names of every
 * comparison, so the result does not depend on the folder's own order. An error in the middle of
 * the walk ends it and keeps the names gathered so far.
 */
#include "mirvane/platform/SerialPortList.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace mirvane {
namespace {

namespace fs = std::filesystem;

// "ttyUSB10" -> ("ttyUSB", 10); a name without trailing digits gets -1.
std::pair<std::string, long> NaturalKey(const std::string& name) {
  std::size_t digits = name.size();
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
  // The -1 puts a bare prefix before its numbered names: "ttyS" before "ttyS0".
  if (digits == name.size()) return {name, -1};
  return {name.substr(0, digits), std::strtol(name.c_str() + digits, nullptr, 10)};
}

bool IsPresentPort(const fs::path& entry) {
  std::error_code ec;
  if (!fs::exists(entry / "device", ec)) return false;
  std::ifstream typeFile(entry / "type");
  int type = -1;
  // Only a 0 read here rules the entry out; without a readable number it counts as present.
  if (typeFile >> type) return type != 0;
  return true;
}

}  // namespace

bool ListSerialPorts(std::vector<std::string>& ports, const std::string& root) {
  ports.clear();
  std::error_code ec;
  fs::directory_iterator it(root, ec);
  if (ec) return false;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string name = it->path().filename().string();
    if (IsPresentPort(it->path())) ports.push_back(name);
  }
  std::sort(ports.begin(), ports.end(), [](const std::string& a, const std::string& b) {
    return NaturalKey(a) < NaturalKey(b);
  });
  return true;
}

}  // namespace mirvane
