/*
 * Sends lines through System::Console::WriteLine while standard output is captured, and compares
 * the exact bytes that arrive. Tests that capture packets also check how the bytes were divided
 * into writes. Other cases cover formats that throw, which must write nothing and not disturb the
 * next line, and a text form that calls WriteLine itself. Each test restores standard output
 * before it compares the captured bytes, so a failure report does not end up in the capture.
 */
#include "System/Console.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "System/Exception.h"
#include "support/CapturedStdout.h"
#include "support/FixedTextForm.h"

namespace {

using testing_support::CapturedStdout;
using testing_support::FixedTextForm;

// The texts are std::string rather than const char* so that a case can hold a NUL byte, as
// NulInText does.
struct Line {
  const char* name;
  std::string format;
  std::string textForm;
  std::string written;
};

// Shows the case by name, as its bytes may be ill-formed UTF-8.
void PrintTo(const Line& c, std::ostream* os) { *os << c.name; }

class ConsoleWriteLine : public testing::TestWithParam<Line> {};

// Each case also shows that the whole line, line feed included, is one write(2):
// the socket pair keeps every write as one packet.
TEST_P(ConsoleWriteLine, WritesTheLineAsOneWrite) {
  const Line& c = GetParam();
  const FixedTextForm arg(c.textForm);
  CapturedStdout captured(CapturedStdout::Kind::kPackets);
  System::Console::WriteLine(c.format, &arg);
  captured.Restore();
  EXPECT_EQ(captured.Packets(), std::vector<std::string>{c.written});
}

// WriteLine adds its line feed even when the format already ends in one, so "text {0}\n" gives
// two. Ill-formed bytes do not throw but turn into U+FFFD: \xE2\x82 at the end of the text is one
// cut-off sequence and gives one, while \xED\xA0\x80 gives three, because \xA0 may not follow
// \xED. NulInText passes explicit lengths, since a plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleWriteLine,
    testing::Values(
        Line{"Empty", "", "arg", "\n"}, Line{"Item", "<{0}>", "arg", "<arg>\n"},
        Line{"NoItem", "no item, {{ and }}", "arg", "no item, { and }\n"},
        Line{"EndsInLineFeed", "text {0}\n", "arg", "text arg\n\n"},
        Line{"LoneLineFeed", "\n", "arg", "\n\n"},
        Line{"LineFeedInText", "one\ntwo {0}", "arg", "one\ntwo arg\n"},
        Line{"LineFeedInTextForm", "[{0}]", "a\nb\n", "[a\nb\n]\n"},
        Line{"EmptyTextForm", "[{0}]", "", "[]\n"},
        Line{"MultiByte", "\xC3\xA9 {0}", "\xE2\x82\xAC", "\xC3\xA9 \xE2\x82\xAC\n"},
        Line{"InvalidInText", "bad \xC0\x80 {0}", "arg", "bad \xEF\xBF\xBD\xEF\xBF\xBD arg\n"},
        Line{"TruncatedAtTextEnd", "{0} \xE2\x82", "arg", "arg \xEF\xBF\xBD\n"},
        Line{"InvalidInTextForm", "[{0}]", "\xFFok\xED\xA0\x80",
             "[\xEF\xBF\xBDok\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD]\n"},
        // A lead byte at the end of the text form is cut off by what follows.
        Line{"TruncatedInTextForm", "{0}]", "\xF0\x9F\x98", "\xEF\xBF\xBD]\n"},
        Line{"NulInText", std::string("a\0{0}", 5), "b", std::string("a\0b\n", 4)},
        // Padding counts what the line shows: one U+FFFD per ill-formed subpart.
        Line{"PaddedInvalidTextForm", "[{0,3}]", "\xC0\x80", "[ \xEF\xBF\xBD\xEF\xBF\xBD]\n"}),
    [](const testing::TestParamInfo<Line>& info) { return info.param.name; });

TEST(ConsoleWriteLine, ANullArgumentShowsAsEmptyText) {
  CapturedStdout captured;
  System::Console::WriteLine("[{0}]", nullptr);
  captured.Restore();
  EXPECT_EQ(captured.Text(), "[]\n");
}

class ConsoleInvalidFormat : public testing::TestWithParam<const char*> {};

TEST_P(ConsoleInvalidFormat, ThrowsAndWritesNothing) {
  const FixedTextForm arg("arg");
  CapturedStdout captured;
  EXPECT_THROW(System::Console::WriteLine(GetParam(), &arg), System::FormatException);
  // Read between the two calls, so that output from the failed one cannot be mistaken for part of
  // the next line.
  const std::string afterFailure = captured.Text();
  // The line after a failed one starts from nothing left over.
  System::Console::WriteLine("next {0}", &arg);
  captured.Restore();
  EXPECT_EQ(afterFailure, "");
  EXPECT_EQ(captured.Text(), "next arg\n");
}

// Several formats have valid text or a valid item ahead of the error, which would expose a
// WriteLine that sends out pieces as it formats.
INSTANTIATE_TEST_SUITE_P(Cases, ConsoleInvalidFormat,
                         testing::Values("{1}", "}", "{", "{0", "a long valid prefix {0} then }",
                                         "{0} and {1}", "\xFF {0} {2}"));

TEST(ConsoleWriteLine, ALongLineIsStillOneWrite) {
  const std::string text(100 * 1024, 'x');
  const FixedTextForm arg(text);
  CapturedStdout captured(CapturedStdout::Kind::kPackets);
  System::Console::WriteLine("{0}", &arg);
  const std::vector<std::string> packets = captured.Packets();
  captured.Restore();
  // The 102,400 characters and the line feed must arrive as a single packet of 102,401 bytes.
  EXPECT_EQ(packets, std::vector<std::string>{text + "\n"});
}

// A text form that writes a line of its own while the outer line is formatted.
class WritingTextForm : public System::Object {
 public:
  // Runs in the middle of the outer WriteLine. A non-recursive lock held during formatting would
  // deadlock here, and a buffer shared by both calls would mix the two lines.
  void AppendTextForm(std::string& out) const override {
    const FixedTextForm inner("inner");
    System::Console::WriteLine("nested {0}", &inner);
    out += "outer";
  }
};

TEST(ConsoleWriteLine, ATextFormThatWritesALineLeavesBothLinesWhole) {
  const WritingTextForm arg;
  CapturedStdout captured(CapturedStdout::Kind::kPackets);
  System::Console::WriteLine("first {0} last", &arg);
  System::Console::WriteLine("again {0}", &arg);
  const std::vector<std::string> packets = captured.Packets();
  captured.Restore();
  // The nested line comes first because the outer one is written only after its argument has given
  // its text. The second pair shows that nesting leaves nothing behind for later calls.
  EXPECT_EQ(packets, (std::vector<std::string>{"nested inner\n", "first outer last\n",
                                               "nested inner\n", "again outer\n"}));
}

}  // namespace
