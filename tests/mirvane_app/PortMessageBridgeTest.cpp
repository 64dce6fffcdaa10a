// The hand-over of the worker's bytes to the owner's thread: the handler runs
// on the owner's thread only, in arrival order, and a port stopped while a
// byte is on its way neither hangs nor loses it.

#include <gtest/gtest.h>

#include <poll.h>

#include <atomic>
#include <thread>

#include "PtyPair.h"
#include "mirvane/app/ComPort.h"
#include "mirvane/app/PortMessageBridge.h"

namespace mirvane {
namespace {

struct OwnerSide {
  std::thread::id owner = std::this_thread::get_id();
  std::string bytes;
  int foreignCalls = 0;
  PortMessageBridge bridge{[this](const PortMessage& message) {
    if (std::this_thread::get_id() != owner) ++foreignCalls;
    if (message.kind == PortMessageKind::Byte) bytes += static_cast<char>(message.byte);
  }};

  // One turn of the owner's event loop: wait for the wake-up, then serve.
  void Turn(int timeoutMs) {
    pollfd wake = {bridge.WakeDescriptor(), POLLIN, 0};
    if (poll(&wake, 1, timeoutMs) > 0) bridge.ServePending();
  }
};

TEST(PortMessageBridge, HandsEveryMessageToTheOwnerThreadInOrder) {
  OwnerSide side;
  std::string sent;
  for (int i = 0; i < 3000; ++i) sent += static_cast<char>((i * 7) % 256);
  std::atomic<bool> done{false};
  std::thread worker([&] {
    for (char c : sent) {
      PortMessage message;
      message.byte = static_cast<unsigned char>(c);
      side.bridge.SendPortMessage(message);
    }
    done = true;
  });
  while (!done.load() || side.bytes.size() < sent.size()) side.Turn(100);
  worker.join();
  EXPECT_EQ(side.bytes, sent);
  EXPECT_EQ(side.foreignCalls, 0);

  // From the owner's own thread a message is handled at once.
  PortMessage direct;
  direct.byte = 'Q';
  side.bridge.SendPortMessage(direct);
  EXPECT_EQ(side.bytes.back(), 'Q');
}

TEST(PortMessageBridge, APortStoppedWhileStreamingEndsAndKeepsWhatWasRead) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  OwnerSide side;
  CComPort port;
  ASSERT_EQ(port.Open(&side.bridge, pty.slavePath(), 9600, 'N', 8, 0, false, EV_RXCHAR, 512), 1);
  ASSERT_TRUE(port.StartThread());

  // A numbered stream, so that a lost or repeated byte shows.
  std::string stream;
  for (int i = 0; i < 4000; ++i) stream += static_cast<char>('a' + i % 26);
  std::thread instrument([&] { pty.send(stream); });
  while (side.bytes.size() < 500) side.Turn(100);
  port.StopThread();  // the owner's thread serves the worker meanwhile
  instrument.join();
  EXPECT_FALSE(port.IsWorkerAlive());
  ASSERT_LE(side.bytes.size(), stream.size());
  EXPECT_EQ(side.bytes, stream.substr(0, side.bytes.size()));
  EXPECT_EQ(side.foreignCalls, 0);
}

}  // namespace
}  // namespace mirvane
