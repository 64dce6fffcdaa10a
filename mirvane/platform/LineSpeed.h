#pragma once
// Line speeds through the kernel's termios2 interface, which takes any rate:
// 14400, 128000 and 256000, offered by the port settings, have no termios
// constant. Kept apart from <termios.h>, whose types clash with the kernel's.

namespace mirvane {

// Sets both directions of the open device `fd` to `baud`; false (errno set)
// when the device refuses.
bool SetExactLineSpeed(int fd, int baud);

// The input speed of the device in baud; 0 when it cannot be read.
int ExactLineSpeed(int fd);

}  // namespace mirvane
