/*
 * Checks what startup does to the process before the extension's main takes over. RunExtension is
 * given FakeMain, which leaves the arguments it saw in file-level variables for the test to read
 * after the call. The fixture saves and restores SIGPIPE's disposition, because startup changes
 * it.
 */
#include "Bridge/Startup.h"

#include <signal.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_support {
namespace {

// What the fake WatchKit main was given, and what it answers.
std::vector<std::string> mainArguments;
bool mainArgumentsEndWithNull = false;
int mainResult = 0;

int FakeMain(int argc, char** argv) {
  mainArguments.assign(argv, argv + argc);
  // By C convention argv has argc + 1 entries and the last is null, so index argc may be read.
  mainArgumentsEndWithNull = argv[argc] == nullptr;
  return mainResult;
}

// SIGPIPE's disposition is the process's: restored after each test.
class StartupTest : public ::testing::Test {
 protected:
  // A null new action makes sigaction a pure query, so this saves the disposition without changing
  // it.
  void SetUp() override { sigaction(SIGPIPE, nullptr, &saved_); }

  void TearDown() override { sigaction(SIGPIPE, &saved_, nullptr); }

  static void DefaultSigpipe() {
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigaction(SIGPIPE, &byDefault, nullptr);
  }

  static bool SigpipeIgnored() {
    struct sigaction current = {};
    sigaction(SIGPIPE, nullptr, &current);
    return current.sa_handler == SIG_IGN;
  }

 private:
  struct sigaction saved_ = {};
};

TEST_F(StartupTest, RunExtensionNamesTheProcessIgnoresSigpipeAndReturnsMainsResult) {
  const struct {
    const char* what;
    std::vector<std::string> arguments;
    int result;
    std::vector<std::string> expected;
  } cases[] = {
      {"arguments",
       {"/var/containers/Bundle/watch", "--launch"},
       42,
       {"quorvalenWatchOSExtension", "--launch"}},
      {"no arguments at all", {}, 7, {"quorvalenWatchOSExtension"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // argv points into these strings' own buffers, so the copy must outlive the call and must not
    // grow once the pointers are taken. With no arguments argc is 0 and argv holds just the null,
    // yet main must still see one argument, the process name.
    std::vector<std::string> storage = c.arguments;
    std::vector<char*> argv;
    for (std::string& argument : storage) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The pass before left SIGPIPE ignored; without this reset the check below could succeed even
    // if RunExtension did nothing.
    DefaultSigpipe();
    mainResult = c.result;

    EXPECT_EQ(Bridge::RunExtension(static_cast<int>(storage.size()), argv.data(), FakeMain),
              c.result);
    EXPECT_EQ(mainArguments, c.expected);
    EXPECT_TRUE(mainArgumentsEndWithNull);
    EXPECT_TRUE(SigpipeIgnored());
  }
}

TEST_F(StartupTest, ExtensionLaunchModeIgnoresSigpipe) {
  DefaultSigpipe();
  Bridge::StartExtensionLaunchMode();
  EXPECT_TRUE(SigpipeIgnored());
}

}  // namespace
}  // namespace testing_support
