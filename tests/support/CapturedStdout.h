// Sends descriptor 1 (or another, such as 2) somewhere a test can read back
// while the object lives: a memory file that keeps every byte, or a
// SOCK_SEQPACKET socket pair that keeps each write(2) as one packet. Restores
// the descriptor when it ends.
//
// gtest prints to descriptor 1 too: check what was captured after Restore()
// or at the end of the scope, so that a failure message is not captured.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

class CapturedStdout {
 public:
  enum class Kind { kFile, kPackets };

  explicit CapturedStdout(Kind kind = Kind::kFile, int descriptor = 1);
  ~CapturedStdout();
  CapturedStdout(const CapturedStdout&) = delete;
  CapturedStdout& operator=(const CapturedStdout&) = delete;

  // Puts the descriptor back; later writes are no longer captured.
  void Restore();

  // Every byte written so far (kFile).
  std::string Text() const;
  // Each write so far, one packet each (kPackets).
  std::vector<std::string> Packets() const;

 private:
  int descriptor_;
  int saved_ = -1;
  int capture_ = -1;  // the memory file, or the reading end of the socket pair
  int writer_ = -1;   // the socket pair's writing end, kept so reads end in EAGAIN, not EOF
};

}  // namespace testing_support
