#include "System/StandardOutput.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace System::StandardOutput {

void Write(std::string_view bytes) noexcept {
  static std::mutex lock;
  const std::lock_guard hold(lock);
  while (!bytes.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      // A descriptor that a parent left non-blocking is full, not broken: the
      // line waits for room rather than losing its end.
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        pollfd ready{STDOUT_FILENO, POLLOUT, 0};
        if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
      }
      return;  // Output is best effort: nobody upstream could do better with the error.
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace System::StandardOutput
