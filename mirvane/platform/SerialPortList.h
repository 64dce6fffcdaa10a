#pragma once
// The serial ports of the machine, as the kernel lists them under
// /sys/class/tty: entries backed by a device, without the 8250 slots that
// have no hardware behind them (their "type" reads 0).

#include <string>
#include <vector>

namespace mirvane {

constexpr const char* kSysClassTty = "/sys/class/tty";

// Port names ("ttyS0", "ttyUSB0", ...) in natural order: by prefix, then by
// number. False when the folder cannot be read (`ports` is then empty).
bool ListSerialPorts(std::vector<std::string>& ports, const std::string& root = kSysClassTty);

}  // namespace mirvane
