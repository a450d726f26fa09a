#include "System/StandardOutput.h"

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace System::StandardOutput {
namespace {

// Waiters spin this many times before they yield: what they wait for is over in
// about the time of one write(2), less than a futex sleep and wake-up costs.
constexpr int kSpins = 4096;

void WriteAll(std::string_view bytes) {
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

class SpinLock {
 public:
  void lock() noexcept {
    for (int tries = 0; held_.exchange(true, std::memory_order_acquire);) {
      while (held_.load(std::memory_order_relaxed)) {
        if (++tries > kSpins) std::this_thread::yield();
      }
    }
  }
  void unlock() noexcept { held_.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> held_{false};
};

// One thread writes at a time, which keeps lines whole whatever the descriptor
// is. Lines that come meanwhile wait in a queue, and the writer sends all of
// them with its next write(2), so that one write serves many threads.
class Writer {
 public:
  void Write(std::string_view bytes) {
    std::uint64_t mine;
    {
      const std::lock_guard hold(queueLock_);
      queued_.append(bytes);
      mine = ++linesQueued_;
    }
    for (int tries = 0; linesWritten_.load(std::memory_order_acquire) < mine; ++tries) {
      if (!writing_.load(std::memory_order_relaxed) &&
          !writing_.exchange(true, std::memory_order_acquire)) {
        WriteThrough(mine);
        writing_.store(false, std::memory_order_release);
      } else if (tries > kSpins) {
        std::this_thread::yield();
      }
    }
  }

 private:
  // Until line `line` is out, and no longer: under steady traffic the queue is
  // never empty, and the writer's own caller waits for this to return. Swapped,
  // not moved: both buffers keep their room, so a line allocates nothing.
  void WriteThrough(std::uint64_t line) {
    while (linesWritten_.load(std::memory_order_relaxed) < line) {
      std::uint64_t through;
      {
        const std::lock_guard hold(queueLock_);
        std::swap(queued_, inWrite_);
        through = linesQueued_;
      }
      WriteAll(inWrite_);
      inWrite_.clear();
      linesWritten_.store(through, std::memory_order_release);
    }
  }

  SpinLock queueLock_;
  std::string queued_;             // guarded by queueLock_
  std::uint64_t linesQueued_ = 0;  // guarded by queueLock_
  std::atomic<bool> writing_{false};
  std::string inWrite_;  // the writer's alone
  std::atomic<std::uint64_t> linesWritten_{0};
};

}  // namespace

void Write(std::string_view bytes) noexcept {
  static Writer writer;
  writer.Write(bytes);
}

}  // namespace System::StandardOutput
