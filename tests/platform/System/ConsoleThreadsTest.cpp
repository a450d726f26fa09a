#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "System/Console.h"
#include "platform/System/PipeOnStdout.h"
#include "support/CapturedStdout.h"
#include "support/FixedTextForm.h"

namespace {

using testing_support::FixedTextForm;

constexpr int kThreads = 16;
constexpr int kLinesEach = 300;

// Lengths run from a few bytes to past a 4096-byte pipe's capacity, so that a
// line that is not written under the lock can be split by another thread's.
std::string TextForm(int thread, int line) {
  char head[32];
  std::snprintf(head, sizeof head, "%02d %04d ", thread, line);
  const auto padding = static_cast<std::size_t>((line * 211 + thread * 17) % 6000);
  return head + std::string(padding, static_cast<char>('a' + thread));
}

std::string Line(int thread, int line) { return "<" + TextForm(thread, line) + ">\n"; }

void WriteFromAllThreads() {
  std::vector<std::jthread> writers;
  for (int thread = 0; thread < kThreads; ++thread) {
    writers.emplace_back([thread] {
      for (int line = 0; line < kLinesEach; ++line) {
        const FixedTextForm arg(TextForm(thread, line));
        System::Console::WriteLine("<{0}>", &arg);
      }
    });
  }
}

// Every line must be one thread's next line, whole; none may be missing.
void ExpectEveryLineWholeAndInThreadOrder(std::string_view written) {
  std::vector<int> next(kThreads, 0);
  while (!written.empty()) {
    const std::size_t end = written.find('\n');
    ASSERT_NE(end, std::string_view::npos) << "unterminated tail";
    const std::string_view line = written.substr(0, end + 1);
    written.remove_prefix(end + 1);
    const int thread = line.size() > 3 ? (line[1] - '0') * 10 + (line[2] - '0') : -1;
    ASSERT_TRUE(thread >= 0 && thread < kThreads) << "not a line of any thread: " << line;
    ASSERT_LT(next[thread], kLinesEach) << "thread " << thread << " wrote too many lines";
    ASSERT_EQ(line, Line(thread, next[thread])) << "thread " << thread << " line " << next[thread];
    ++next[thread];
  }
  EXPECT_EQ(next, std::vector<int>(kThreads, kLinesEach));
}

TEST(ConsoleThreads, LinesToAFileStayWholeAndNoneIsLost) {
  testing_support::CapturedStdout captured;
  WriteFromAllThreads();
  captured.Restore();
  ExpectEveryLineWholeAndInThreadOrder(captured.Text());
}

// A full pipe takes part of a long line and blocks its writer: another thread's
// write in that gap would land inside the line.
TEST(ConsoleThreads, LinesToASmallPipeStayWholeAndNoneIsLost) {
  system_tests::PipeOnStdout pipe(4096);
  WriteFromAllThreads();
  ExpectEveryLineWholeAndInThreadOrder(pipe.Finish());
}

}  // namespace
