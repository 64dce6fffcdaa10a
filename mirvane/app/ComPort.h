#pragma once
// The serial port of a download: a termios device, configured from a line
// definition, and one worker thread that waits for input and hands every
// received byte, in arrival order, to the owner of the port.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "mirvane/app/PortMessages.h"
#include "mirvane/platform/SerialDevice.h"

namespace mirvane {

// Kinds of port events, with the values the port settings keep.
enum PortEvent : unsigned {
  EV_RXCHAR = 0x0001,
  EV_RXFLAG = 0x0002,
  EV_TXEMPTY = 0x0004,
  EV_CTS = 0x0008,
  EV_DSR = 0x0010,
  EV_RLSD = 0x0020,
  EV_BREAK = 0x0040,
  EV_ERR = 0x0080,
  EV_RING = 0x0100,
};

class CComPort {
 public:
  CComPort();
  virtual ~CComPort();
  CComPort(const CComPort&) = delete;
  CComPort& operator=(const CComPort&) = delete;

  // Ends a running worker, closes a port still open and opens `portName`
  // with the definition. 1 when the port opened (also when a configuration
  // step then failed, which is reported to the owner), 0 when it cannot be
  // opened (GetOpenError() gives the reason; nothing is reported).
  int Open(PortMessageTarget* owner, const std::string& portName, int baudRate, char parity,
           int dataBits, int stopBitIndex, bool xonXoff, unsigned eventMask, int writeBufferSize);

  // Starts the worker; input queued before the start is dropped.
  bool StartThread();
  // Ends the worker and closes the port; always 1.
  int StopThread();

  // Text for the worker to send; false when no worker runs or the text does
  // not fit the write buffer (its size less the terminator).
  bool Write(const std::string& text);

  SerialState GetDcb() const { return state_; }
  unsigned GetEventMask() const { return eventMask_; }
  int GetBufferSize() const { return writeBufferSize_; }
  const std::string& GetPortName() const { return portName_; }
  bool IsOpen() const { return device_.isOpen(); }
  bool IsWorkerAlive() const { return threadAlive_.load() != 0; }
  int GetOpenError() const { return openError_; }

  // "WARNING:  <operation> Failed with the following error: ..." to the owner.
  void ShowError(const char* operation, int error);

 private:
  void EndWorker();
  void ThreadMain();
  // Hands over the queued bytes; false (reported) when the line cannot be
  // read any more.
  bool ReceivePending();
  void SendBuffer();

  std::thread workerThread_;
  std::mutex portLock_;
  std::atomic<int> threadAlive_{0};
  std::atomic<bool> shutdown_{false};
  int shutdownPipe_[2] = {-1, -1};
  int writePipe_[2] = {-1, -1};
  SerialDevice device_;
  SerialState state_;
  PortMessageTarget* owner_ = nullptr;
  std::string portName_;
  std::vector<char> writeBuffer_;
  unsigned eventMask_ = EV_RXCHAR | EV_CTS;
  int writeBufferSize_ = 512;
  int openError_ = 0;
};

// The port settings line of the main dialog: "<port>, <baud>, <parity index>,
// <data bits>, <stop-bit index>".
std::string FormatPortText(const std::string& portName, const SerialState& state);

}  // namespace mirvane
