#include "mirvane/app/PortMessageBridge.h"

#include <fcntl.h>
#include <unistd.h>

namespace mirvane {

PortMessageBridge::PortMessageBridge(Handler handler)
    : handler_(std::move(handler)), ownerThread_(std::this_thread::get_id()) {
  if (pipe2(wakePipe_, O_NONBLOCK | O_CLOEXEC) != 0) wakePipe_[0] = wakePipe_[1] = -1;
}

PortMessageBridge::~PortMessageBridge() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closing_ = true;
  }
  handled_.notify_all();
  for (int fd : wakePipe_) {
    if (fd >= 0) close(fd);
  }
}

void PortMessageBridge::SendPortMessage(const PortMessage& message) {
  if (std::this_thread::get_id() == ownerThread_) {
    handler_(message);
    return;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  if (closing_) return;
  const std::uint64_t number = ++lastQueued_;
  queue_.push_back({number, message});
  const char one = 1;
  if (write(wakePipe_[1], &one, 1) < 0) {
    // The pipe is full of wake-ups already; the owner will come.
  }
  handled_.wait(lock, [&] { return closing_ || lastHandled_ >= number; });
}

void PortMessageBridge::ServePending() {
  char sink[64];
  while (read(wakePipe_[0], sink, sizeof sink) > 0) {
  }
  std::unique_lock<std::mutex> lock(mutex_);
  // A handler that runs a modal loop (an error box) may bring us back here;
  // the outer call goes on with the queue when it returns.
  if (serving_) return;
  serving_ = true;
  while (!queue_.empty()) {
    Queued next = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    handler_(next.message);
    lock.lock();
    lastHandled_ = next.number;
    handled_.notify_all();
  }
  serving_ = false;
}

}  // namespace mirvane
