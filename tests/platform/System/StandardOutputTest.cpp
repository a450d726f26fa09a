#include "System/StandardOutput.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>

#include "System/Console.h"
#include "support/CapturedStdout.h"
#include "support/FixedTextForm.h"

namespace {

using testing_support::CapturedStdout;

// Points descriptor 1 at `target`, or closes it for a negative one, while it lives.
class RedirectedStdout {
 public:
  explicit RedirectedStdout(int target) : saved_(dup(STDOUT_FILENO)) {
    if (target < 0) {
      close(STDOUT_FILENO);
    } else {
      dup2(target, STDOUT_FILENO);
    }
  }
  ~RedirectedStdout() {
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }
  RedirectedStdout(const RedirectedStdout&) = delete;
  RedirectedStdout& operator=(const RedirectedStdout&) = delete;

 private:
  const int saved_;
};

int PipeWithoutReader() {
  int ends[2];
  if (pipe(ends) != 0) return -1;
  close(ends[0]);
  return ends[1];
}

int DevFull() { return open("/dev/full", O_WRONLY); }

int Closed() { return -1; }

struct Failing {
  const char* name;
  int (*open)();  // the descriptor to write to, -1 for a closed descriptor 1
};

void PrintTo(const Failing& c, std::ostream* os) { *os << c.name; }

class WriteThatFails : public testing::TestWithParam<Failing> {};

TEST_P(WriteThatFails, ReturnsAndLeavesTheWriterWorking) {
  const int target = GetParam().open();
  ASSERT_TRUE(target >= 0 || GetParam().open == Closed);
  // The platform's start-up ignores SIGPIPE for the whole process; without
  // that, the write to a pipe without a reader would end the test process.
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  const testing_support::FixedTextForm arg("lost");
  {
    const RedirectedStdout redirected(target);
    EXPECT_NO_THROW(System::Console::WriteLine("{0} line", &arg));
  }
  if (target >= 0) close(target);
  std::signal(SIGPIPE, previous);

  CapturedStdout captured;
  System::Console::WriteLine("{0} no more", &arg);
  captured.Restore();
  EXPECT_EQ(captured.Text(), "lost no more\n");
}

INSTANTIATE_TEST_SUITE_P(Descriptors, WriteThatFails,
                         testing::Values(Failing{"PipeWithoutReader", PipeWithoutReader},
                                         Failing{"DevFull", DevFull}, Failing{"Closed", Closed}),
                         [](const testing::TestParamInfo<Failing>& info) {
                           return std::string(info.param.name);
                         });

std::atomic<int> interruptions = 0;

void Interrupted(int) { ++interruptions; }

// True while the thread sleeps inside write(2) (syscall 1 on x86-64).
bool BlockedInWrite(pid_t thread) {
  std::ifstream state("/proc/self/task/" + std::to_string(thread) + "/syscall");
  std::string number;
  return state >> number && number == "1";
}

// The writing thread, with its id once it runs and whether Write has returned.
struct Writer {
  std::atomic<pid_t> id = 0;
  std::atomic<bool> done = false;
  std::thread thread;
};

// Reads the pipe until the writer is done, interrupting the writer each time it
// waits in a full pipe. The pipe is drained only once the handler has run, that
// is once the interrupted write has returned: room made earlier would let that
// write take more before it looks at the signal.
std::string ReadInterruptingEachWait(int readEnd, int capacity, Writer& writer) {
  std::string received;
  char buffer[65536];
  for (;;) {
    const bool done = writer.done;
    int queued = 0;
    ioctl(readEnd, FIONREAD, &queued);
    if (done && queued == 0) return received;
    if (!done) {
      if (queued < capacity || !BlockedInWrite(writer.id)) {
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        continue;
      }
      const int handled = interruptions;
      pthread_kill(writer.thread.native_handle(), SIGUSR1);
      while (interruptions == handled) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    const ssize_t got = read(readEnd, buffer, static_cast<std::size_t>(queued));
    if (got > 0) received.append(buffer, static_cast<std::size_t>(got));
  }
}

// A signal whose handler asks for no restart ends a write(2) that waits for
// room in a full pipe: with EINTR when it has taken nothing yet, with a short
// count when it has taken part. The writer must go on with the rest each time.
TEST(StandardOutputWrite, WritesTheRestAfterEintrAndAfterAShortWrite) {
  struct sigaction interrupt = {};
  interrupt.sa_handler = Interrupted;
  struct sigaction previous;
  ASSERT_EQ(sigaction(SIGUSR1, &interrupt, &previous), 0);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const int capacity = fcntl(ends[1], F_SETPIPE_SZ, 4096);
  ASSERT_GT(capacity, 0);
  // Filled before the writer starts, so that its first write takes nothing.
  const std::string filled(static_cast<std::size_t>(capacity), '-');
  ASSERT_EQ(write(ends[1], filled.data(), filled.size()), capacity);
  std::string line;
  for (int i = 0; line.size() < 100 * 1024; ++i) line += std::to_string(i) + ' ';
  line += '\n';

  interruptions = 0;
  std::string received;
  {
    const RedirectedStdout redirected(ends[1]);
    Writer writer;
    writer.thread = std::thread([&] {
      writer.id = gettid();
      System::StandardOutput::Write(line);
      writer.done = true;
    });
    received = ReadInterruptingEachWait(ends[0], capacity, writer);
    writer.thread.join();
  }
  close(ends[0]);
  close(ends[1]);
  sigaction(SIGUSR1, &previous, nullptr);

  EXPECT_GT(interruptions, 1);
  EXPECT_EQ(received.size(), filled.size() + line.size());
  EXPECT_TRUE(received == filled + line) << "the line arrived changed";
}

}  // namespace
