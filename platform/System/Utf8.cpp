#include "System/Utf8.h"

#include <cstdint>
#include <cstring>

namespace System::Utf8 {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct Sequence {
  std::size_t length;  // of the well-formed sequence, or of the ill-formed subpart
  bool valid;
};

// The sequence at the start of a non-empty `text`, by the table of well-formed
// byte sequences: the lead byte fixes the length and the range of the second byte.
Sequence First(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {1, true};
  std::size_t continuations = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    continuations = 1;
  } else if (lead == 0xE0) {
    continuations = 2;
    low = 0xA0;
  } else if (lead == 0xED) {
    continuations = 2;
    high = 0x9F;
  } else if (lead >= 0xE1 && lead <= 0xEF) {
    continuations = 2;
  } else if (lead == 0xF0) {
    continuations = 3;
    low = 0x90;
  } else if (lead == 0xF4) {
    continuations = 3;
    high = 0x8F;
  } else if (lead >= 0xF1 && lead <= 0xF3) {
    continuations = 3;
  } else {
    return {1, false};
  }
  for (std::size_t i = 1; i <= continuations; ++i) {
    if (i == text.size()) return {i, false};
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < low || byte > high) return {i, false};
    low = 0x80;
    high = 0xBF;
  }
  return {continuations + 1, true};
}

// Length of the ASCII prefix, eight bytes at a time: lines are mostly ASCII.
std::size_t AsciiPrefix(std::string_view text) {
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    if (word & 0x8080808080808080u) break;
  }
  while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
  return at;
}

}  // namespace

bool IsValid(std::string_view text) {
  for (std::size_t at = AsciiPrefix(text); at < text.size();) {
    const Sequence sequence = First(text.substr(at));
    if (!sequence.valid) return false;
    at += sequence.length;
    at += AsciiPrefix(text.substr(at));
  }
  return true;
}

void AppendReplacingInvalid(std::string& out, std::string_view text) {
  while (!text.empty()) {
    const Sequence sequence = First(text);
    out += sequence.valid ? text.substr(0, sequence.length) : kReplacement;
    text.remove_prefix(sequence.length);
  }
}

std::size_t CodePointCount(std::string_view text) {
  std::size_t count = 0;
  for (; !text.empty(); ++count) text.remove_prefix(First(text).length);
  return count;
}

}  // namespace System::Utf8
