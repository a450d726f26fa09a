/*
 * Keeps a duplicate of the original descriptor, then points the descriptor at a memory file or a
 * socket pair. Restore undoes that, while the capture stays open until the destructor, so Text and
 * Packets also work after Restore.
 */
#include "support/CapturedStdout.h"

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

namespace testing_support {
namespace {

int Check(int result, const char* what) {
  if (result < 0) throw std::runtime_error(what);
  return result;
}

}  // namespace

CapturedStdout::CapturedStdout(Kind kind, int descriptor) : descriptor_(descriptor) {
  saved_ = Check(dup(descriptor), "dup");
  int target;
  if (kind == Kind::kFile) {
    capture_ = Check(memfd_create("captured-stdout", 0), "memfd_create");
    target = capture_;
  } else {
    int pair[2];
    Check(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, pair), "socketpair");
    capture_ = pair[0];
    writer_ = pair[1];
    target = writer_;
  }
  Check(dup2(target, descriptor), "dup2");
}

CapturedStdout::~CapturedStdout() {
  Restore();
  close(capture_);
  if (writer_ >= 0) close(writer_);
}

void CapturedStdout::Restore() {
  // -1 marks an already restored descriptor, so the destructor may follow an explicit Restore.
  if (saved_ < 0) return;
  dup2(saved_, descriptor_);
  close(saved_);
  saved_ = -1;
}

std::string CapturedStdout::Text() const {
  std::string text;
  char buffer[4096];
  for (off_t at = 0;;) {
    // pread takes its own offset and leaves alone the file position that the redirected descriptor
    // writes at; 5000 bytes come as 4096, 904 and then 0.
    const ssize_t got =
        Check(static_cast<int>(pread(capture_, buffer, sizeof buffer, at)), "pread");
    if (got == 0) return text;
    text.append(buffer, static_cast<std::size_t>(got));
    at += got;
  }
}

std::vector<std::string> CapturedStdout::Packets() const {
  std::vector<std::string> packets;
  for (;;) {
    // MSG_PEEK with MSG_TRUNC gives the packet's full length and leaves it queued for the second
    // recv, which removes it.
    const ssize_t size = recv(capture_, nullptr, 0, MSG_PEEK | MSG_TRUNC | MSG_DONTWAIT);
    if (size < 0) return packets;
    std::string packet(static_cast<std::size_t>(size), '\0');
    recv(capture_, packet.data(), packet.size(), MSG_DONTWAIT);
    packets.push_back(std::move(packet));
  }
}

}  // namespace testing_support
