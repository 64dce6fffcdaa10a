#pragma once
// Hands the port worker's messages to the thread that owns the widgets. The
// worker queues a message, wakes the owner's thread through a pipe (which the
// toolkit watches) and waits until that thread has handled it; so the
// handler runs on the owner's thread only, one message at a time, in order.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "mirvane/app/PortMessages.h"

namespace mirvane {

class PortMessageBridge final : public PortMessageTarget {
 public:
  using Handler = std::function<void(const PortMessage&)>;

  // The constructing thread is the owner's thread.
  explicit PortMessageBridge(Handler handler);
  ~PortMessageBridge() override;
  PortMessageBridge(const PortMessageBridge&) = delete;
  PortMessageBridge& operator=(const PortMessageBridge&) = delete;

  void SendPortMessage(const PortMessage& message) override;
  // Handles every queued message (owner's thread).
  void ServePending() override;

  // Becomes readable when messages wait; watch it on the owner's thread.
  int WakeDescriptor() const { return wakePipe_[0]; }

 private:
  struct Queued {
    std::uint64_t number;
    PortMessage message;
  };

  Handler handler_;
  std::thread::id ownerThread_;
  std::mutex mutex_;
  std::condition_variable handled_;
  std::deque<Queued> queue_;
  std::uint64_t lastQueued_ = 0;
  std::uint64_t lastHandled_ = 0;
  bool closing_ = false;
  bool serving_ = false;
  int wakePipe_[2] = {-1, -1};
};

}  // namespace mirvane
