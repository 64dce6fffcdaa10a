#include "mirvane/app/ComPort.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace mirvane {
namespace {

// The report box holds at most this many bytes of text.
constexpr std::size_t kErrorTextLimit = 199;

// How long one write may wait for the line to take more bytes.
constexpr int kWriteTimeoutMs = 1000;

void Drain(int fd) {
  char sink[64];
  while (read(fd, sink, sizeof sink) > 0) {
  }
}

void Signal(int fd) {
  const char one = 1;
  // A full pipe already holds a pending signal.
  if (write(fd, &one, 1) < 0) {
  }
}

void CloseBoth(int (&pipeEnds)[2]) {
  for (int& fd : pipeEnds) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

std::string CutAtCharacter(const std::string& text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

CComPort::CComPort() {
  if (pipe2(shutdownPipe_, O_NONBLOCK | O_CLOEXEC) != 0) shutdownPipe_[0] = shutdownPipe_[1] = -1;
  if (pipe2(writePipe_, O_NONBLOCK | O_CLOEXEC) != 0) writePipe_[0] = writePipe_[1] = -1;
  writeBuffer_.assign(static_cast<std::size_t>(writeBufferSize_), '\0');
  // What a port starts with until one has been opened.
  state_.baudRate = 9600;
  state_.parityIndex = 0;
  state_.dataBits = 8;
  state_.stopBitIndex = 0;
}

CComPort::~CComPort() {
  EndWorker();
  device_.close();
  CloseBoth(shutdownPipe_);
  CloseBoth(writePipe_);
}

int CComPort::Open(PortMessageTarget* owner, const std::string& portName, int baudRate,
                   char parity, int dataBits, int stopBitIndex, bool xonXoff, unsigned eventMask,
                   int writeBufferSize) {
  EndWorker();
  owner_ = owner;
  portName_ = portName;
  eventMask_ = eventMask;
  // A size of zero or less would leave no room for even the terminator.
  writeBufferSize_ = writeBufferSize > 0 ? writeBufferSize : 512;

  std::string failedStep;
  int failure = 0;
  {
    std::lock_guard<std::mutex> lock(portLock_);
    writeBuffer_.assign(static_cast<std::size_t>(writeBufferSize_), '\0');
    device_.close();
    if (!device_.open(portName)) {
      openError_ = device_.lastError();
      return 0;
    }
    openError_ = 0;
    SerialDefinition definition;
    definition.baudRate = baudRate;
    definition.parity = parity;
    definition.dataBits = dataBits;
    definition.stopBitIndex = stopBitIndex;
    definition.xonXoff = xonXoff;
    if (!device_.apply(definition, failedStep)) failure = device_.lastError();
    device_.readState(state_);
    device_.purgeAll();
  }
  if (!failedStep.empty()) ShowError(failedStep.c_str(), failure);
  return 1;
}

bool CComPort::StartThread() {
  EndWorker();
  shutdown_ = false;
  Drain(shutdownPipe_[0]);
  Drain(writePipe_[0]);
  {
    std::lock_guard<std::mutex> lock(portLock_);
    device_.purgeAll();
  }
  threadAlive_ = 1;
  try {
    workerThread_ = std::thread(&CComPort::ThreadMain, this);
  } catch (const std::system_error&) {
    threadAlive_ = 0;
    return false;
  }
  return true;
}

int CComPort::StopThread() {
  EndWorker();
  std::lock_guard<std::mutex> lock(portLock_);
  device_.close();
  return 1;
}

void CComPort::EndWorker() {
  if (!workerThread_.joinable()) return;
  shutdown_ = true;
  Signal(shutdownPipe_[1]);
  // The worker may be handing a byte over right now; serve it, or it never
  // gets back to its wait to see the shutdown.
  while (threadAlive_.load() != 0) {
    if (owner_ != nullptr) owner_->ServePending();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  workerThread_.join();
  Drain(shutdownPipe_[0]);
}

bool CComPort::Write(const std::string& text) {
  if (!IsWorkerAlive() || text.size() + 1 > writeBuffer_.size() ||
      text.find('\0') != std::string::npos) {
    return false;
  }
  {
    std::lock_guard<std::mutex> lock(portLock_);
    std::memcpy(writeBuffer_.data(), text.c_str(), text.size() + 1);
  }
  Signal(writePipe_[1]);
  return true;
}

void CComPort::ShowError(const char* operation, int error) {
  const std::string text = std::string("WARNING:  ") + operation +
                           " Failed with the following error: \n" + SystemErrorText(error) +
                           "\nPort: " + portName_ + "\n";
  if (owner_ == nullptr) return;
  PortMessage message;
  message.kind = PortMessageKind::Error;
  message.text = CutAtCharacter(text, kErrorTextLimit);
  owner_->SendPortMessage(message);
}

void CComPort::ThreadMain() {
  bool watchPort = device_.isOpen() && (eventMask_ & EV_RXCHAR) != 0;
  if (!device_.isOpen()) ShowError("WaitCommEvent()", EBADF);
  for (;;) {
    pollfd fds[3] = {
        {shutdownPipe_[0], POLLIN, 0},
        {writePipe_[0], POLLIN, 0},
        {watchPort ? device_.fd() : -1, POLLIN, 0},
    };
    const int ready = poll(fds, 3, -1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      ShowError("WaitCommEvent()", errno);
      // Nothing more to wait for than the shutdown.
      while (!shutdown_.load()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (shutdown_.load() || (fds[0].revents & POLLIN) != 0) break;
    const bool hungUp = (fds[2].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0;
    if ((fds[2].revents & POLLIN) != 0 || hungUp) {
      // A line that went away (a cable pulled, a USB adapter removed) is
      // reported once, and not watched any more, instead of waking up for
      // ever.
      if (!ReceivePending()) {
        watchPort = false;
      } else if (hungUp) {
        ShowError("WaitCommEvent()", EIO);
        watchPort = false;
      }
    }
    if ((fds[1].revents & POLLIN) != 0) {
      Drain(writePipe_[0]);
      SendBuffer();
    }
  }
  threadAlive_ = 0;
}

bool CComPort::ReceivePending() {
  while (!shutdown_.load()) {
    unsigned char byte = 0;
    ssize_t got = 0;
    int error = 0;
    {
      std::lock_guard<std::mutex> lock(portLock_);
      got = read(device_.fd(), &byte, 1);
      error = errno;
    }
    if (got == 1) {
      PortMessage message;
      message.kind = PortMessageKind::Byte;
      message.byte = byte;
      if (owner_ != nullptr) owner_->SendPortMessage(message);
      continue;
    }
    if (got < 0 && (error == EAGAIN || error == EINTR)) return true;
    // End of input or a failed read: the line is gone (a hung-up line
    // reads EIO or nothing).
    ShowError("ReadFile()", got < 0 ? error : EIO);
    return false;
  }
  return true;
}

void CComPort::SendBuffer() {
  std::string text;
  {
    std::lock_guard<std::mutex> lock(portLock_);
    text = writeBuffer_.data();
    // Only what still waited to be sent is dropped; received input stays.
    device_.purgeOutput();
  }
  std::size_t done = 0;
  while (done < text.size() && !shutdown_.load()) {
    ssize_t wrote = 0;
    int error = 0;
    {
      std::lock_guard<std::mutex> lock(portLock_);
      wrote = write(device_.fd(), text.data() + done, text.size() - done);
      error = errno;
    }
    if (wrote > 0) {
      done += static_cast<std::size_t>(wrote);
      continue;
    }
    if (wrote < 0 && error != EAGAIN && error != EINTR) {
      ShowError("WriteFile()", error);
      return;
    }
    pollfd out = {device_.fd(), POLLOUT, 0};
    if (poll(&out, 1, kWriteTimeoutMs) <= 0) {
      ShowError("GetOverlappedResults() in WriteFile()", ETIMEDOUT);
      return;
    }
  }
}

std::string FormatPortText(const std::string& portName, const SerialState& state) {
  char numbers[64];
  std::snprintf(numbers, sizeof numbers, ", %d, %d, %d, %d", state.baudRate, state.parityIndex,
                state.dataBits, state.stopBitIndex);
  return portName + numbers;
}

}  // namespace mirvane
