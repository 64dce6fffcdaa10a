/*
 * Opens a serial line as a non-blocking terminal and translates between the converter's line
 * definition and termios. After a successful open, apply reads the current settings, lets
 * BuildLineSettings rewrite them and writes them back; readState takes the opposite way through
 * LineSettingsState. Rates without a termios constant go through the exact-speed calls in both
 * directions. Failures of open, apply, readState and queuedInput leave their error code in
 * lastError_, while the purge calls report only true or false.
 */
#include "mirvane/platform/SerialDevice.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "mirvane/platform/LineSpeed.h"

namespace mirvane {
namespace {

struct BaudSpeed {
  int baud;
  speed_t speed;
};

// The rates termios knows by a constant; others cannot be set this way.
constexpr BaudSpeed kBaudSpeeds[] = {
    {50, B50},       {75, B75},       {110, B110},       {134, B134},       {150, B150},
    {200, B200},     {300, B300},     {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},   {4800, B4800},   {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
};

bool SpeedOfBaud(int baud, speed_t& speed) {
  for (const BaudSpeed& entry : kBaudSpeeds) {
    if (entry.baud == baud) {
      speed = entry.speed;
      return true;
    }
  }
  return false;
}

// The result 0 means that no table entry has this speed; readState takes it as the cue to ask for
// the exact rate.
int BaudOfSpeed(speed_t speed) {
  for (const BaudSpeed& entry : kBaudSpeeds) {
    if (entry.speed == speed) return entry.baud;
  }
  return 0;
}

tcflag_t SizeFlag(int dataBits) {
  switch (dataBits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
  }
}

}  // namespace

// "ttyS0" becomes "/dev/ttyS0", while an absolute path passes unchanged. An empty name stays
// empty, so that open can refuse it instead of opening the folder.
std::string SerialDevicePath(const std::string& portName) {
  if (portName.empty() || portName[0] == '/') return portName;
  return "/dev/" + portName;
}

// Yields the letters BuildLineSettings accepts; an index outside 1 to 4 counts as no parity.
char ParityLetter(int parityIndex) {
  switch (parityIndex) {
    case 1: return 'O';
    case 2: return 'E';
    case 3: return 'M';
    case 4: return 'S';
    default: return 'N';
  }
}

std::string SystemErrorText(int error) {
  char buffer[256] = {};
  // The GNU variant may return a static text instead of filling the buffer.
  const char* text = strerror_r(error, buffer, sizeof buffer);
  return text != nullptr ? std::string(text) : std::string();
}

bool BuildLineSettings(const SerialDefinition& definition, termios& tio) {
  speed_t speed = B0;
  // strchr also finds the terminating null of its string, so a null parity has to be ruled out
  // first.
  const bool parityKnown =
      definition.parity != '\0' && std::strchr("NOEMS", definition.parity) != nullptr;
  // All checks come before the first change, so a refused definition leaves tio untouched.
  if (!SpeedOfBaud(definition.baudRate, speed) || !parityKnown || definition.dataBits < 5 ||
      definition.dataBits > 8 || definition.stopBitIndex < 0 || definition.stopBitIndex > 2) {
    return false;
  }
  // Has to precede the size and parity flags: cfmakeraw itself selects eight data bits and turns
  // parity off.
  cfmakeraw(&tio);
  cfsetispeed(&tio, speed);
  cfsetospeed(&tio, speed);
  tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  tio.c_cflag |= SizeFlag(definition.dataBits) | CLOCAL | CREAD;
  switch (definition.parity) {
    case 'O': tio.c_cflag |= PARENB | PARODD; break;
    case 'E': tio.c_cflag |= PARENB; break;
    // CMSPAR makes the parity bit constant; PARODD then picks mark (1), and its absence space (0).
    case 'M': tio.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case 'S': tio.c_cflag |= PARENB | CMSPAR; break;
    default: break;
  }
  // One and a half stop bits is what two give with five data bits.
  if (definition.stopBitIndex != 0) tio.c_cflag |= CSTOPB;
  tio.c_iflag &= ~(IXON | IXOFF | IXANY);
  if (definition.xonXoff) tio.c_iflag |= IXON | IXOFF;
  // A read is satisfied by a single byte, with no timer between bytes.
  tio.c_cc[VMIN] = 1;
  tio.c_cc[VTIME] = 0;
  return true;
}

SerialState LineSettingsState(const termios& tio) {
  SerialState state;
  state.baudRate = BaudOfSpeed(cfgetispeed(&tio));
  switch (tio.c_cflag & CSIZE) {
    case CS5: state.dataBits = 5; break;
    case CS6: state.dataBits = 6; break;
    case CS7: state.dataBits = 7; break;
    default: state.dataBits = 8; break;
  }
  if ((tio.c_cflag & PARENB) == 0) {
    state.parityIndex = 0;
  } else if ((tio.c_cflag & CMSPAR) != 0) {
    state.parityIndex = (tio.c_cflag & PARODD) != 0 ? 3 : 4;
  } else {
    state.parityIndex = (tio.c_cflag & PARODD) != 0 ? 1 : 2;
  }
  if ((tio.c_cflag & CSTOPB) == 0) {
    state.stopBitIndex = 0;
  } else {
    // CSTOPB alone cannot tell 1.5 from 2, so the data bits decide: index 2 set with five data
    // bits reads back as 1, and index 1 set with eight reads back as 2.
    state.stopBitIndex = state.dataBits == 5 ? 1 : 2;
  }
  return state;
}

SerialDevice::~SerialDevice() { close(); }

bool SerialDevice::open(const std::string& portName) {
  // The line held so far is given up even when the new open fails.
  close();
  const std::string path = SerialDevicePath(portName);
  if (path.empty()) {
    lastError_ = ENOENT;
    return false;
  }
  // O_NOCTTY keeps the port from becoming the process's controlling terminal, and O_NONBLOCK keeps
  // the open from waiting for a carrier signal.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    lastError_ = errno;
    return false;
  }
  if (!isatty(fd)) {
    lastError_ = ENOTTY;
    ::close(fd);
    return false;
  }
  // Not shared: further opens fail while we hold the line.
  ioctl(fd, TIOCEXCL);
  fd_ = fd;
  lastError_ = 0;
  return true;
}

void SerialDevice::close() {
  if (fd_ >= 0) {
    // Exclusive mode belongs to the terminal rather than to this descriptor, so it is lifted
    // before the close.
    ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    fd_ = -1;
  }
}

bool SerialDevice::apply(const SerialDefinition& definition, std::string& failedStep) {
  termios tio{};
  if (tcgetattr(fd_, &tio) != 0) {
    lastError_ = errno;
    failedStep = "GetCommState()";
    return false;
  }
  // A rate without a termios constant is set exactly once the rest of the
  // line settings stand; until then a constant keeps its place.
  speed_t speed = B0;
  // For 14400 the settings are first written with 38400, then SetExactLineSpeed puts in 14400; in
  // the other order tcsetattr would bring 38400 back. A rate of 0 or less is not exact and fails
  // in BuildLineSettings.
  const bool exactRate = definition.baudRate > 0 && !SpeedOfBaud(definition.baudRate, speed);
  SerialDefinition settings = definition;
  if (exactRate) settings.baudRate = 38400;
  if (!BuildLineSettings(settings, tio)) {
    lastError_ = EINVAL;
    failedStep = "BuildCommDCB()";
    return false;
  }
  // The exact rate is tried only after tcsetattr succeeds, so errno belongs to the call that
  // failed.
  if (tcsetattr(fd_, TCSANOW, &tio) != 0 ||
      (exactRate && !SetExactLineSpeed(fd_, definition.baudRate))) {
    lastError_ = errno;
    failedStep = "SetCommState()";
    return false;
  }
  // The modem lines stay asserted, as the instruments expect.
  int lines = TIOCM_RTS | TIOCM_DTR;
  ioctl(fd_, TIOCMBIS, &lines);
  return true;
}

bool SerialDevice::readState(SerialState& state) {
  termios tio{};
  if (fd_ < 0 || tcgetattr(fd_, &tio) != 0) {
    lastError_ = fd_ < 0 ? EBADF : errno;
    return false;
  }
  state = LineSettingsState(tio);
  if (state.baudRate == 0) state.baudRate = ExactLineSpeed(fd_);
  return true;
}

bool SerialDevice::purgeAll() { return fd_ >= 0 && tcflush(fd_, TCIOFLUSH) == 0; }

bool SerialDevice::purgeOutput() { return fd_ >= 0 && tcflush(fd_, TCOFLUSH) == 0; }

int SerialDevice::queuedInput() {
  int count = 0;
  // The result -1 means failure, as distinct from 0 for an open line with nothing waiting.
  if (fd_ < 0 || ioctl(fd_, FIONREAD, &count) != 0) {
    lastError_ = fd_ < 0 ? EBADF : errno;
    return -1;
  }
  return count;
}

}  // namespace mirvane
