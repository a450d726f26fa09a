/*
 * Expands a format in one pass from left to right. Run copies plain text up to the next brace,
 * then either writes a doubled brace as one or lets Item parse a format item, which ends in
 * Argument appending the text and its padding. They share the reading position at_, which moves
 * past whatever has been consumed. Malformed input goes to Fail, which cuts the output back to its
 * starting length and throws.
 */
#include "System/CompositeFormat.h"

#include <algorithm>

#include "System/Exception.h"
#include "System/Utf8.h"

namespace System {
namespace {

// Indexes and widths past this are malformed, as in the managed runtime; it also
// keeps a hostile width from asking for unbounded padding.
constexpr std::size_t kMaxNumber = 999'999;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// string_view::find_first_of calls memchr on the set for every character.
std::size_t NextBrace(std::string_view text, std::size_t from) {
  const auto brace = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                                  [](char c) { return c == '{' || c == '}'; });
  return brace == text.end() ? std::string_view::npos
                             : static_cast<std::size_t>(brace - text.begin());
}

class Formatter {
 public:
  Formatter(std::string& out, std::string_view format, const Object* arg)
      : out_(out), start_(out.size()), format_(format), arg_(arg) {}

  void Run() {
    while (at_ < format_.size()) {
      const std::size_t brace = NextBrace(format_, at_);
      if (brace == std::string_view::npos) {
        out_.append(format_.substr(at_));
        return;
      }
      out_.append(format_.substr(at_, brace - at_));
      at_ = brace + 1;
      const char c = format_[brace];
      // Doubled braces are tested before items, so {{0}} comes out as {0} and never reaches Item.
      if (Peek() == c) {
        out_ += c;
        ++at_;
      } else if (c == '{') {
        Item();
      } else {
        Fail("unmatched '}' in format text");
      }
    }
  }

 private:
  // One item, with `at_` just past its opening brace.
  void Item() {
    if (!IsDigit(Peek())) Fail("format item must start with an argument number");
    const std::size_t index = Number();
    SkipSpaces();
    long alignment = 0;
    if (Peek() == ',') {
      ++at_;
      SkipSpaces();
      const bool left = Peek() == '-';
      if (left) ++at_;
      if (!IsDigit(Peek())) Fail("format item alignment must be a number");
      const auto width = static_cast<long>(Number());
      alignment = left ? -width : width;
      SkipSpaces();
    }
    if (Peek() == ':') {
      // The format string is skipped, not interpreted: in {0:x} the position jumps from the colon
      // to the closing brace. An opening brace on the way is an error.
      const std::size_t end = NextBrace(format_, at_);
      if (end == std::string_view::npos || format_[end] == '{') {
        Fail("unmatched '{' in format text");
      }
      at_ = end;
    }
    if (Peek() != '}') Fail("unmatched '{' in format text");
    ++at_;
    if (index != 0) Fail("format item index must be 0");
    Argument(alignment);
  }

  // Width counts code points, not bytes. A text of 3 code points with alignment 5 gets two spaces
  // before it, with -5 two after it; text already as wide as asked is never cut.
  void Argument(long alignment) {
    const std::size_t begin = out_.size();
    if (arg_ != nullptr) arg_->AppendTextForm(out_);
    if (alignment == 0) return;
    const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    const std::size_t length = Utf8::CodePointCount(std::string_view(out_).substr(begin));
    if (length >= width) return;
    if (alignment > 0) {
      out_.insert(begin, width - length, ' ');
    } else {
      out_.append(width - length, ' ');
    }
  }

  // Callers check for a digit first, since without one this returns 0. Testing the limit after
  // each digit keeps the value from overflowing: 999999 passes, 1000000 throws.
  std::size_t Number() {
    std::size_t value = 0;
    while (IsDigit(Peek())) {
      value = value * 10 + static_cast<std::size_t>(format_[at_++] - '0');
      if (value > kMaxNumber) Fail("format item number is too large");
    }
    return value;
  }

  void SkipSpaces() {
    while (Peek() == ' ') ++at_;
  }

  // Gives a null character at the end of the format, so the parsers need no bounds checks and an
  // unfinished item such as {0 fails the test for its closing brace.
  char Peek() const { return at_ < format_.size() ? format_[at_] : '\0'; }

  [[noreturn]] void Fail(const char* message) {
    out_.resize(start_);
    throw FormatException(message);
  }

  std::string& out_;
  const std::size_t start_;
  const std::string_view format_;
  const Object* const arg_;
  std::size_t at_ = 0;
};

}  // namespace

void AppendFormatted(std::string& out, std::string_view format, const Object* arg) {
  Formatter(out, format, arg).Run();
}

}  // namespace System
