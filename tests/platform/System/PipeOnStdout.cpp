#include "platform/System/PipeOnStdout.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace system_tests {

PipeOnStdout::PipeOnStdout(int capacity) {
  int ends[2];
  if (pipe(ends) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
  read_ = ends[0];
  saved_ = dup(STDOUT_FILENO);
  if (saved_ < 0 || fcntl(ends[1], F_SETPIPE_SZ, capacity) < 0 ||
      dup2(ends[1], STDOUT_FILENO) < 0) {
    throw std::system_error(errno, std::generic_category(), "pipe on descriptor 1");
  }
  // Descriptor 1 is now the only write end, so the reader sees the end of the
  // pipe as soon as Finish() restores it.
  close(ends[1]);
  reader_ = std::thread([this] {
    char buffer[65536];
    for (;;) {
      const ssize_t got = read(read_, buffer, sizeof buffer);
      if (got > 0) {
        received_.append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        return;
      }
    }
  });
}

PipeOnStdout::~PipeOnStdout() {
  Finish();
  close(read_);
}

std::string PipeOnStdout::Finish() {
  if (saved_ >= 0) {
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
    saved_ = -1;
    reader_.join();
  }
  return received_;
}

}  // namespace system_tests
