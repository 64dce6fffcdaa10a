#pragma once
// What the serial port's worker hands to the window that owns the port: each
// received byte, and the error reports of the port calls. Delivery is
// synchronous: SendPortMessage returns once the owner has handled the message.

#include <string>

namespace mirvane {

enum class PortMessageKind { Byte, Error };

struct PortMessage {
  PortMessageKind kind = PortMessageKind::Byte;
  unsigned char byte = 0;
  std::string text;  // Error: the report, UTF-8
};

class PortMessageTarget {
 public:
  virtual ~PortMessageTarget() = default;
  // Called from the worker thread, or from the owner's thread for errors met
  // while configuring the port.
  virtual void SendPortMessage(const PortMessage& message) = 0;
  // Called on the owner's thread while it waits for the worker to end, so
  // that a worker in the middle of a delivery can finish it.
  virtual void ServePending() {}
};

}  // namespace mirvane
