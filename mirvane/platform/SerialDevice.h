#pragma once
// A serial device through termios: opening it by name, applying a line
// definition, reading the line settings back, the count of queued input and
// purging. The converter's port object builds its worker on top of this.

#include <string>

#include <termios.h>

namespace mirvane {

// The line definition the converter asks for.
struct SerialDefinition {
  int baudRate = 9600;
  char parity = 'N';      // 'N', 'O', 'E', 'M' or 'S'
  int dataBits = 8;       // 5 to 8
  int stopBitIndex = 0;   // 0 one, 1 one and a half, 2 two
  bool xonXoff = false;
};

// The line settings as the device reports them.
struct SerialState {
  int baudRate = 0;
  int parityIndex = 0;    // 0 none, 1 odd, 2 even, 3 mark, 4 space
  int dataBits = 0;
  int stopBitIndex = 0;   // 0 one, 1 one and a half (5 data bits), 2 two
};

// A port name as the user sees it ("ttyS0", "ttyUSB1") or a full device path.
std::string SerialDevicePath(const std::string& portName);

// The parity letter of a parity index (1 'O', 2 'E', 3 'M', 4 'S', else 'N').
char ParityLetter(int parityIndex);

// Raw-mode line settings for the definition; false when termios cannot
// express it (a rate without a constant, an unknown parity letter, data bits
// outside 5..8, a stop-bit index outside 0..2).
bool BuildLineSettings(const SerialDefinition& definition, termios& tio);
// The definition that line settings stand for.
SerialState LineSettingsState(const termios& tio);

// The system's text for an errno value.
std::string SystemErrorText(int error);

class SerialDevice {
 public:
  SerialDevice() = default;
  ~SerialDevice();
  SerialDevice(const SerialDevice&) = delete;
  SerialDevice& operator=(const SerialDevice&) = delete;

  // Opens the device for reading and writing, non-blocking and for this
  // process alone. False with errno in lastError() when it does not open.
  bool open(const std::string& portName);
  void close();
  bool isOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  int lastError() const { return lastError_; }

  // Raw mode with the definition applied; any positive rate is taken, those
  // without a termios constant through termios2. On failure `failedStep` names the
  // step ("GetCommState()", "BuildCommDCB()", "SetCommState()") and
  // lastError() holds the reason.
  bool apply(const SerialDefinition& definition, std::string& failedStep);
  bool readState(SerialState& state);
  // Drops what is queued in both directions.
  bool purgeAll();
  // Drops what waits to be sent.
  bool purgeOutput();
  // Bytes waiting to be read; -1 on failure.
  int queuedInput();

 private:
  int fd_ = -1;
  int lastError_ = 0;
};

}  // namespace mirvane
