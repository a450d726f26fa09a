#include "System/StandardOutput.h"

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
      return;  // Output is best effort: nobody upstream could do better with the error.
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace System::StandardOutput
