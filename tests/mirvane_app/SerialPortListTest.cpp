// The port list read from a tree laid out like /sys/class/tty.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "mirvane/platform/SerialPortList.h"

namespace mirvane {
namespace {

namespace fs = std::filesystem;

TEST(SerialPortList, ListsPresentPortsInNaturalOrder) {
  std::string pattern = (fs::temp_directory_path() / "mirvane-tty-XXXXXX").string();
  const fs::path root = mkdtemp(pattern.data());
  struct Entry {
    const char* name;
    bool device;
    const char* type;  // nullptr: no type file
  };
  const Entry entries[] = {
      {"tty0", false, nullptr},     // a virtual console
      {"console", false, nullptr},  //
      {"ttyS0", true, "4"},         // a UART that is there
      {"ttyS1", true, "0"},         // an empty 8250 slot
      {"ttyS10", true, "4"},        //
      {"ttyS2", true, "4"},         //
      {"ttyUSB10", true, nullptr},  // adapters have no type file
      {"ttyUSB2", true, nullptr},   //
      {"ttyACM0", true, nullptr},   //
  };
  for (const Entry& e : entries) {
    fs::create_directories(root / e.name);
    if (e.device) fs::create_directories(root / e.name / "device");
    if (e.type != nullptr) std::ofstream(root / e.name / "type") << e.type << "\n";
  }
  std::vector<std::string> ports;
  ASSERT_TRUE(ListSerialPorts(ports, root.string()));
  const std::vector<std::string> expected = {"ttyACM0", "ttyS0",   "ttyS2",
                                             "ttyS10",  "ttyUSB2", "ttyUSB10"};
  EXPECT_EQ(ports, expected);

  fs::remove_all(root);
  ports.assign(1, "stale");
  EXPECT_FALSE(ListSerialPorts(ports, root.string()));
  EXPECT_TRUE(ports.empty());
}

}  // namespace
}  // namespace mirvane
