// Sends descriptor 1 into a pipe of a chosen capacity that a reader thread
// drains while the object lives, so that a writer can fill the pipe and block
// without the test deadlocking. Restores descriptor 1 when it ends.
#pragma once

#include <string>
#include <thread>

namespace system_tests {

class PipeOnStdout {
 public:
  // REQUIRES: `capacity` is one the kernel accepts for F_SETPIPE_SZ.
  explicit PipeOnStdout(int capacity);
  ~PipeOnStdout();
  PipeOnStdout(const PipeOnStdout&) = delete;
  PipeOnStdout& operator=(const PipeOnStdout&) = delete;

  // Puts descriptor 1 back and returns every byte written to the pipe.
  std::string Finish();

 private:
  int saved_ = -1;
  int read_ = -1;
  std::string received_;
  std::thread reader_;
};

}  // namespace system_tests
