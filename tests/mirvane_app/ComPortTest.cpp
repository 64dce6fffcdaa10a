// The download's serial port over a pseudo-terminal: the line definition
// reaches the device, every byte reaches the owner in order, stopping ends
// the worker also while bytes stream in, and a port that does not open says
// why.

#include <gtest/gtest.h>

#include <fcntl.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <thread>

#include "PtyPair.h"
#include "mirvane/app/ComPort.h"
#include "mirvane/platform/LineSpeed.h"

namespace mirvane {
namespace {

// Records what the worker hands over, on whatever thread it comes.
class RecordingTarget final : public PortMessageTarget {
 public:
  // The worker calls this on its own thread while the test polls bytes() and errors(), so every
  // access to the two containers takes mutex_. Whatever is not of kind Byte is kept as an error
  // text.
  void SendPortMessage(const PortMessage& message) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (message.kind == PortMessageKind::Byte) {
      bytes_ += static_cast<char>(message.byte);
    } else {
      errors_.push_back(message.text);
    }
  }
  // The copy is made while the lock is held. A reference would let the test read the string while
  // the worker is still appending to it.
  std::string bytes() {
    std::lock_guard<std::mutex> lock(mutex_);
    return bytes_;
  }
  std::vector<std::string> errors() {
    std::lock_guard<std::mutex> lock(mutex_);
    return errors_;
  }

 private:
  std::mutex mutex_;
  std::string bytes_;
  std::vector<std::string> errors_;
};

// Parity and character size are what a pseudo-terminal cannot keep (the
// kernel forces 8 bits, no parity), so the flags are checked by themselves.
// A port opened on the converter's end of a pseudo-terminal.
struct OpenedLine {
  PtyPair pty;
  // Declared before the port and so destroyed after it: Open() hands the port this object's
  // address, and the worker may report to it until the port is gone.
  RecordingTarget target;
  CComPort port;  // closed before the pseudo-terminal goes

  // Parity and data bits stay at 'N' and 8, the one setting a pseudo-terminal can keep. Gives 1
  // when the port opened, 0 when it did not.
  int Open(int baud = 9600, int stopIndex = 0, unsigned mask = EV_RXCHAR, int bufferSize = 512) {
    return port.Open(&target, pty.slavePath(), baud, 'N', 8, stopIndex, false, mask, bufferSize);
  }
};

// Each test gets a fresh pseudo-terminal, target and unopened port, usable by their bare names. A
// failed assertion in SetUp() keeps the test body from running on a broken pair.
class ComPortLine : public ::testing::Test, protected OpenedLine {
 protected:
  void SetUp() override { ASSERT_TRUE(pty.ok()); }
};

TEST(SerialLine, DefinitionsBecomeLineSettingsAndBack) {
  struct Case {
    SerialDefinition definition;
    tcflag_t size;
    tcflag_t parityFlags;
    bool twoStop;
    // Parity comes back as an index and not as the letter that went in: N is 0, O is 1, E is 2, M
    // is 3 and S is 4.
    SerialState readBack;
  };
  // Stop indexes 1 and 2 both set CSTOPB, so that flag alone cannot tell them apart when read
  // back: the line with 5 data bits must return 1, those with 7 and 8 bits must return 2. Mark and
  // space parity both need CMSPAR and differ only in PARODD.
  const Case cases[] = {
      {{9600, 'N', 8, 0, false}, CS8, 0, false, {9600, 0, 8, 0}},
      {{19200, 'E', 7, 2, false}, CS7, PARENB, true, {19200, 2, 7, 2}},
      {{4800, 'O', 7, 0, false}, CS7, PARENB | PARODD, false, {4800, 1, 7, 0}},
      {{2400, 'M', 6, 0, false}, CS6, PARENB | PARODD | CMSPAR, false, {2400, 3, 6, 0}},
      {{1200, 'S', 8, 2, false}, CS8, PARENB | CMSPAR, true, {1200, 4, 8, 2}},
      {{110, 'N', 5, 1, false}, CS5, 0, true, {110, 0, 5, 1}},
  };
  for (const Case& c : cases) {
    termios tio{};
    ASSERT_TRUE(BuildLineSettings(c.definition, tio)) << c.definition.baudRate;
    EXPECT_EQ(tio.c_cflag & CSIZE, c.size);
    EXPECT_EQ(tio.c_cflag & (PARENB | PARODD | CMSPAR), c.parityFlags);
    EXPECT_EQ((tio.c_cflag & CSTOPB) != 0, c.twoStop);
    // CLOCAL ignores the modem control lines and CREAD enables the receiver; without CREAD no byte
    // would come in.
    EXPECT_EQ(tio.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
    EXPECT_EQ(tio.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF), 0u);
    const SerialState state = LineSettingsState(tio);
    EXPECT_EQ(state.baudRate, c.readBack.baudRate);
    EXPECT_EQ(state.parityIndex, c.readBack.parityIndex);
    EXPECT_EQ(state.dataBits, c.readBack.dataBits);
    EXPECT_EQ(state.stopBitIndex, c.readBack.stopBitIndex);
  }
  termios tio{};
  // The last field turns on software flow control, in both directions at once. In the cases above
  // it is false and both flags must stay clear.
  SerialDefinition xon{9600, 'N', 8, 0, true};
  ASSERT_TRUE(BuildLineSettings(xon, tio));
  EXPECT_EQ(tio.c_iflag & (IXON | IXOFF), static_cast<tcflag_t>(IXON | IXOFF));
  // Each entry has a single bad field, so each refusal has one cause. 14400 is refused here
  // because termios has no constant for it, although an open port does take that rate.
  const SerialDefinition invalid[] = {
      {14400, 'N', 8, 0, false}, {0, 'N', 8, 0, false}, {9600, 'X', 8, 0, false},
      {9600, '\0', 8, 0, false}, {9600, 'N', 9, 0, false}, {9600, 'N', 4, 0, false},
      {9600, 'N', 8, 3, false},
  };
  for (const SerialDefinition& d : invalid) {
    EXPECT_FALSE(BuildLineSettings(d, tio)) << d.baudRate << d.parity << d.dataBits;
  }
  EXPECT_EQ(ParityLetter(0), 'N');
  EXPECT_EQ(ParityLetter(2), 'E');
  EXPECT_EQ(ParityLetter(4), 'S');
  // An index past the last parity falls back to 'N'.
  EXPECT_EQ(ParityLetter(7), 'N');
}

TEST(ComPort, AppliesTheLineDefinitionToTheDevice) {
  struct Case {
    int baud;
    int stopIndex;
  };
  for (const Case& c : {Case{9600, 0}, Case{19200, 2}, Case{115200, 0}}) {
    OpenedLine line;
    ASSERT_TRUE(line.pty.ok());
    ASSERT_EQ(line.Open(c.baud, c.stopIndex), 1);
    const SerialState state = line.port.GetDcb();
    EXPECT_EQ(state.baudRate, c.baud);
    EXPECT_EQ(state.stopBitIndex, c.stopIndex);
    // The device itself, seen from the test's own descriptor.
    termios tio{};
    ASSERT_EQ(tcgetattr(line.pty.slave(), &tio), 0);
    // cfgetispeed() gives a speed code and not a number of bauds, hence the mapping from the
    // case's rate to its constant.
    EXPECT_EQ(cfgetispeed(&tio), c.baud == 9600 ? B9600 : c.baud == 19200 ? B19200 : B115200);
    EXPECT_EQ((tio.c_cflag & CSTOPB) != 0, c.stopIndex != 0);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO), 0u) << "raw mode";
    EXPECT_TRUE(line.target.errors().empty());
    // The text lists name, rate, parity index, data bits and stop index, so the second case gives
    // "ttyX, 19200, 0, 8, 2". The 0 is the index of 'N'.
    EXPECT_EQ(FormatPortText("ttyX", state),
              "ttyX, " + std::to_string(c.baud) + ", 0, 8, " + std::to_string(c.stopIndex));
  }
}

TEST(ComPort, TakesTheRatesWithoutATermiosConstant) {
  // The port settings offer them; the kernel sets them exactly.
  for (int baud : {14400, 128000, 256000}) {
    // A new pseudo-terminal for each rate, so that a speed left over from the round before cannot
    // pass for the new one.
    OpenedLine line;
    ASSERT_TRUE(line.pty.ok());
    ASSERT_EQ(line.Open(baud), 1);
    EXPECT_TRUE(line.target.errors().empty()) << baud;
    EXPECT_EQ(ExactLineSpeed(line.pty.slave()), baud);
    EXPECT_EQ(line.port.GetDcb().baudRate, baud);
    EXPECT_EQ(FormatPortText("ttyX", line.port.GetDcb()), "ttyX, " + std::to_string(baud) + ", 0, 8, 0");
  }
}

TEST_F(ComPortLine, ARateTheLineCannotTakeIsReportedAndThePortStaysOpen) {
  // A refused line setting is not a failed open: the result is still 1 and the reason goes to the
  // target as a warning.
  EXPECT_EQ(Open(0), 1);
  EXPECT_TRUE(port.IsOpen());
  ASSERT_EQ(target.errors().size(), 1u);
  // rfind with position 0 matches only at the start, so a result of 0 means the text begins with
  // this prefix.
  EXPECT_EQ(target.errors()[0].rfind("WARNING:  BuildCommDCB() Failed with the following error: \n", 0),
            0u)
      << target.errors()[0];
  EXPECT_NE(target.errors()[0].find("\nPort: " + pty.slavePath() + "\n"), std::string::npos);
}

TEST_F(ComPortLine, DeliversEveryByteInOrderAndWritesTheBuffer) {
  ASSERT_EQ(Open(9600, 0, EV_RXCHAR | EV_CTS, 16), 1);
  ASSERT_TRUE(port.StartThread());
  EXPECT_TRUE(port.IsWorkerAlive());

  std::string sent;
  // The bytes run through all 256 values, among them zero, CR, Ctrl-C and the XON and XOFF
  // characters. A line that was not fully raw would swallow or change some of them.
  for (int i = 0; i < 2000; ++i) sent += static_cast<char>(i % 256);
  ASSERT_TRUE(pty.send(sent.substr(0, 1000)));
  ASSERT_TRUE(pty.send(sent.substr(1000)));
  ASSERT_TRUE(WaitFor([&] { return target.bytes().size() >= sent.size(); }, 5000));
  EXPECT_EQ(target.bytes(), sent);

  // The CR LF pair must arrive as written; output processing on the line would turn the LF into
  // another CR LF.
  EXPECT_TRUE(port.Write("ABC\r\n"));
  EXPECT_EQ(pty.receive(5, 2000), "ABC\r\n");
  // The buffer holds 15 characters and the terminator.
  EXPECT_FALSE(port.Write(std::string(16, 'x')));
  EXPECT_TRUE(port.Write(std::string(15, 'y')));
  EXPECT_EQ(pty.receive(15, 2000), std::string(15, 'y'));

  // Stopping the worker also closes the port, which is why IsOpen() is false below and a later
  // Write() is refused.
  EXPECT_EQ(port.StopThread(), 1);
  EXPECT_FALSE(port.IsWorkerAlive());
  EXPECT_FALSE(port.IsOpen());
  EXPECT_FALSE(port.Write("late")) << "no worker to send it";
  EXPECT_TRUE(target.errors().empty());
}

TEST_F(ComPortLine, StoppingWhileBytesStreamInEndsTheWorker) {
  ASSERT_EQ(Open(), 1);
  ASSERT_TRUE(port.StartThread());

  std::atomic<bool> streaming{true};
  std::thread instrument([&] {
    // A blocking write would hang once the port stops reading and the queue is full, and join()
    // would then never return. With O_NONBLOCK the write fails instead and the loop gets to test
    // the flag again.
    fcntl(pty.master(), F_SETFL, fcntl(pty.master(), F_GETFL) | O_NONBLOCK);
    const std::string block(64, 'z');
    while (streaming.load()) {
      if (write(pty.master(), block.data(), block.size()) < 0) std::this_thread::yield();
    }
  });
  ASSERT_TRUE(WaitFor([&] { return target.bytes().size() > 1000; }, 5000));
  const auto started = std::chrono::steady_clock::now();
  // The stream is still running here and ends only after the time is taken, so the stop cannot
  // depend on the input running dry.
  port.StopThread();
  const auto took = std::chrono::steady_clock::now() - started;
  streaming = false;
  instrument.join();
  EXPECT_FALSE(port.IsWorkerAlive());
  EXPECT_LT(took, std::chrono::seconds(2));
  // Nothing arrives after the stop.
  const std::size_t atStop = target.bytes().size();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(target.bytes().size(), atStop);
}

TEST_F(ComPortLine, InputQueuedBeforeTheStartIsDropped) {
  ASSERT_EQ(Open(), 1);
  ASSERT_TRUE(pty.send("old"));
  // Waits until all three bytes lie in the input queue. Without this they could arrive after the
  // start and be delivered rightly, and the test would fail by chance.
  ASSERT_TRUE(WaitFor([&] {
    int queued = 0;
    ioctl(pty.slave(), FIONREAD, &queued);
    return queued == 3;
  }, 2000));
  ASSERT_TRUE(port.StartThread());
  // Sent as soon as StartThread() returns, so the old input must be dropped before that point or
  // these bytes could be lost with it.
  ASSERT_TRUE(pty.send("new"));
  ASSERT_TRUE(WaitFor([&] { return target.bytes().size() >= 3; }, 2000));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(target.bytes(), "new");
}

TEST(ComPort, APortThatCannotBeOpenedGivesZeroAndItsReason) {
  RecordingTarget target;
  CComPort port;
  EXPECT_EQ(port.Open(&target, "/nonexistent/ttyNone", 9600, 'N', 8, 0, false, EV_RXCHAR, 512), 0);
  EXPECT_FALSE(port.IsOpen());
  EXPECT_EQ(port.GetOpenError(), ENOENT);
  EXPECT_TRUE(target.errors().empty()) << "a failed open is left to the caller to report";
  // The port opened nothing, yet it still knows the target and the path from the failed Open() and
  // puts both to use here.
  port.ShowError("open()", port.GetOpenError());
  ASSERT_EQ(target.errors().size(), 1u);
  EXPECT_EQ(target.errors()[0],
            "WARNING:  open() Failed with the following error: \nNo such file or directory\n"
            "Port: /nonexistent/ttyNone\n");

  // A file that is no terminal is no serial line either.
  char name[] = "/tmp/mirvane-notty-XXXXXX";
  // mkstemp() creates an ordinary file that opens without trouble, so the refusal has to come from
  // the terminal check, with ENOTTY as its reason.
  const int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  close(fd);
  EXPECT_EQ(port.Open(&target, name, 9600, 'N', 8, 0, false, EV_RXCHAR, 512), 0);
  EXPECT_EQ(port.GetOpenError(), ENOTTY);
  unlink(name);
}

TEST(ComPort, ALineThatGoesAwayIsReportedOnce) {
  // Held by pointer so that the test can close the pseudo-terminal while the port is still open on
  // it.
  auto pty = std::make_unique<PtyPair>();
  ASSERT_TRUE(pty->ok());
  const std::string path = pty->slavePath();
  RecordingTarget target;
  CComPort port;
  ASSERT_EQ(port.Open(&target, path, 9600, 'N', 8, 0, false, EV_RXCHAR, 512), 1);
  ASSERT_TRUE(port.StartThread());
  pty.reset();  // the instrument end hangs up
  ASSERT_TRUE(WaitFor([&] { return !target.errors().empty(); }, 2000));
  // Leaves time for a second report: a worker that went on polling the dead line would repeat the
  // error.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(target.errors().size(), 1u);
  EXPECT_EQ(target.errors()[0].rfind("WARNING:  ", 0), 0u);
  EXPECT_NE(target.errors()[0].find("Input/output error"), std::string::npos) << target.errors()[0];
  // Stopping must also work when the line is already gone.
  port.StopThread();
  EXPECT_FALSE(port.IsWorkerAlive());
}

}  // namespace
}  // namespace mirvane
