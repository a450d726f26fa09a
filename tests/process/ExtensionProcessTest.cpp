// The executable as its users see it: what it writes, where, and its status.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "MessageTexts.h"
#include "support/ExpectedLine.h"

extern char** environ;

namespace {

using quorvalen::WatchOSExtension::kAwakeText;
using quorvalen::WatchOSExtension::kDidDeactivateText;
using quorvalen::WatchOSExtension::kWillActivateText;
using testing_support::ExpectedLine;

// Where the child's standard output leads: a pipe the test reads, a pipe with its read end already
// closed, a device that answers each write with "no space left", or no open descriptor.
enum class Stdout { kPipe, kPipeWithoutReader, kDevFull, kClosed };

struct Finished {
  // The raw value from waitpid, to be taken apart with the W macros; it is not the exit code
  // itself.
  int status;
  std::string out;
  std::string err;
};

// Takes over fd and closes it. The loop ends at end of file, which a pipe reports only once no
// process holds its write end, or at a read error.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  return text;
}

// Runs the program at the path args[0] with the test's own environment and returns after it has
// ended. The arguments are taken by value because posix_spawn wants pointers to mutable strings,
// which must stay alive until it returns.
Finished RunProgram(std::vector<std::string> args, Stdout destination) {
  int out[2];
  int err[2];
  if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  switch (destination) {
    case Stdout::kPipe:
    case Stdout::kPipeWithoutReader:
      posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
      break;
    case Stdout::kDevFull:
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
      break;
    case Stdout::kClosed:
      posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
      break;
  }
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, err[0]);
  // The child drops its copy of this end through the action above, so from its first write on
  // there is no reader and the kernel answers with SIGPIPE or EPIPE.
  if (destination == Stdout::kPipeWithoutReader) close(out[0]);

  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  // The argument list has no count; a null pointer marks its end.
  argv.push_back(nullptr);
  pid_t pid;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write ends must be closed before the reads below: while one is open, ReadAll
  // would wait for an end of file that cannot come.
  close(out[1]);
  close(err[1]);
  if (spawned != 0) throw std::runtime_error("posix_spawn");

  Finished run{};
  // Without a reader, out[0] is closed already and must not be read or closed again.
  run.out = destination == Stdout::kPipeWithoutReader ? "" : ReadAll(out[0]);
  run.err = ReadAll(err[0]);
  // Collects the status and reaps the child, so that no zombie is left behind.
  waitpid(pid, &run.status, 0);
  return run;
}

Finished RunExtension(Stdout destination = Stdout::kPipe) {
  return RunProgram({EXTENSION_EXECUTABLE}, destination);
}

// Splits at line feeds. A final line feed adds no empty line: "a\nb\n" gives two lines, and so
// does "a\nb", so the result does not tell whether the last line was ended.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Cuts the controller's text form out of a line, such as <InterfaceController: 0x1f>, or gives an
// empty string if the line has none. Only lower-case hexadecimal digits match.
std::string TextFormIn(const std::string& line, const char* className) {
  std::smatch found;
  const std::regex form(std::string("<") + className + ": 0x[0-9a-f]+>");
  return std::regex_search(line, found, form) ? found.str() : "";
}

// A child ended by a signal, SIGPIPE for one, fails the first half, whatever code is asked for.
bool ExitedWith(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

TEST(ExtensionProcess, WritesTheSessionsFiveLinesAndNothingElse) {
  const Finished run = RunExtension();

  EXPECT_TRUE(ExitedWith(run.status, 0)) << run.status;
  EXPECT_EQ(run.err, "");
  ASSERT_EQ(run.out.back(), '\n');
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 5u) << run.out;
  const std::string interface = TextFormIn(lines[0], "InterfaceController");
  const std::string notification = TextFormIn(lines[3], "NotificationController");
  ASSERT_NE(interface, "") << lines[0];
  ASSERT_NE(notification, "") << lines[3];
  EXPECT_NE(interface, notification);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       ExpectedLine(kAwakeText, interface),
                       ExpectedLine(kWillActivateText, interface),
                       ExpectedLine(kDidDeactivateText, interface),
                       ExpectedLine(kWillActivateText, notification),
                       ExpectedLine(kDidDeactivateText, notification),
                   }));
}

TEST(ExtensionProcess, TheTwoControllersLinesDifferOnlyInTheControllersTextForm) {
  const std::vector<std::string> lines = Lines(RunExtension().out);
  ASSERT_EQ(lines.size(), 5u);
  const std::string interface = TextFormIn(lines[0], "InterfaceController");
  const std::string notification = TextFormIn(lines[3], "NotificationController");
  for (const auto& [fromInterface, fromNotification] :
       {std::pair{lines[1], lines[3]}, std::pair{lines[2], lines[4]}}) {
    std::string swapped = fromInterface;
    // If the line lacks the text form, find gives npos and replace throws std::out_of_range, which
    // fails the test.
    swapped.replace(swapped.find(interface), interface.size(), notification);
    EXPECT_EQ(swapped, fromNotification);
  }
}

TEST(ExtensionProcess, OutputThatCannotBeWrittenEndsNothing) {
  for (const Stdout destination : {Stdout::kPipeWithoutReader, Stdout::kDevFull, Stdout::kClosed}) {
    SCOPED_TRACE(static_cast<int>(destination));
    const Finished run = RunExtension(destination);
    // Status 0 rules out both a death by SIGPIPE and an error code from a failed write.
    EXPECT_TRUE(ExitedWith(run.status, 0)) << run.status;
    EXPECT_EQ(run.err, "");
  }
}

TEST(ExtensionProcess, APipeClosedAfterTheFirstLineEndsNothing) {
  // Bash passes the executable as $0, and head leaves after one line, so the later writes may find
  // no reader. With pipefail the pipeline reports the program's failure, which head's own 0 would
  // hide: a death by SIGPIPE would show as 128 + 13 = 141. The 2>&1 sends complaints into the same
  // pipe.
  const Finished run = RunProgram(
      {"/bin/bash", "-c", "set -o pipefail; \"$0\" 2>&1 | head -n 1", EXTENSION_EXECUTABLE},
      Stdout::kPipe);

  EXPECT_TRUE(ExitedWith(run.status, 0)) << run.status;
  EXPECT_EQ(Lines(run.out).size(), 1u) << run.out;
  EXPECT_EQ(run.err, "");
}

}  // namespace
