// Fuzzes the line path: composite formatting with one argument, then the UTF-8
// line writer. The input is a format text and the argument's text form, split at
// the first NUL byte (no NUL: the text form is empty). A WriteLine must either
// throw FormatException having written nothing, or write the formatted text,
// ill-formed UTF-8 replaced, and one line feed; anything else traps.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "System/CompositeFormat.h"
#include "System/Console.h"
#include "System/Exception.h"
#include "System/Utf8.h"

namespace {

class FixedTextForm : public System::Object {
 public:
  explicit FixedTextForm(std::string_view text) : text_(text) {}
  void AppendTextForm(std::string& out) const override { out.append(text_); }

 private:
  const std::string_view text_;
};

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// Decodes each sequence and checks the code point, on purpose not the way
// Utf8.cpp does it (a table of lead bytes and second-byte ranges).
bool WellFormed(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80             ? 1
                               : (lead & 0xE0) == 0xC0 ? 2
                               : (lead & 0xF0) == 0xE0 ? 3
                               : (lead & 0xF8) == 0xF0 ? 4
                                                       : 0;
    if (length == 0 || at + length > text.size()) return false;
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(text[at + i]);
      if ((next & 0xC0) != 0x80) return false;
      point = point << 6 | (next & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
      return false;
    }
    at += length;
  }
  return true;
}

// Standard output is a memory file for the whole run, emptied before each input.
int CapturedStdout() {
  static const int file = [] {
    const int created = memfd_create("fuzzed-stdout", 0);
    Require(created >= 0 && dup2(created, STDOUT_FILENO) == STDOUT_FILENO);
    return created;
  }();
  Require(ftruncate(file, 0) == 0 && lseek(file, 0, SEEK_SET) == 0);
  return file;
}

std::string Written(int file) {
  std::string bytes(static_cast<std::size_t>(lseek(file, 0, SEEK_END)), '\0');
  Require(pread(file, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()));
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = input.find('\0');
  const std::string_view format = input.substr(0, nul);
  const FixedTextForm arg(nul == std::string_view::npos ? "" : input.substr(nul + 1));

  const std::string before = "held\xFF";
  std::string out = before;
  bool valid = true;
  try {
    System::AppendFormatted(out, format, &arg);
  } catch (const System::FormatException&) {
    valid = false;
    Require(out == before);
  }
  Require(!valid || out.starts_with(before));
  const std::string_view formatted = std::string_view(out).substr(before.size());
  Require(!valid || format.find_first_of("{}") != std::string_view::npos || formatted == format);

  const int file = CapturedStdout();
  bool thrown = false;
  try {
    System::Console::WriteLine(format, &arg);
  } catch (const System::FormatException&) {
    thrown = true;
  }
  const std::string written = Written(file);
  Require(thrown == !valid);
  if (thrown) {
    Require(written.empty());
    return 0;
  }
  Require(WellFormed(written));
  std::string expected;
  System::Utf8::AppendReplacingInvalid(expected, formatted);
  Require(!WellFormed(formatted) || expected == formatted);
  Require(written == expected + "\n");
  return 0;
}
