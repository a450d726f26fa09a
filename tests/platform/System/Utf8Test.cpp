/*
 * Feeds well-formed and ill-formed byte strings to the three functions of System::Utf8 and checks
 * that they agree with each other. One parameterized test serves both tables: text is valid
 * exactly when replacement leaves it unchanged, and the count must be the same before and after
 * replacement.
 */
#include "System/Utf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// The three-byte UTF-8 form of U+FFFD, the replacement character.
constexpr const char* kFFFD = "\xEF\xBF\xBD";

struct Text {
  std::string bytes;
  std::string replaced;  // what AppendReplacingInvalid gives
  std::size_t codePoints;
};

void PrintTo(const Text& c, std::ostream* os) { *os << testing::PrintToString(c.bytes); }

// Well-formed text comes out unchanged; every ill-formed case names the
// maximal ill-formed subparts it holds, one U+FFFD for each.
Text Valid(std::string bytes, std::size_t codePoints) { return {bytes, bytes, codePoints}; }

class Utf8Cases : public testing::TestWithParam<Text> {};

TEST_P(Utf8Cases, ValidityReplacementAndCount) {
  const Text& c = GetParam();
  // The expected validity is derived, not stored: a row whose two strings differ is an ill-formed
  // one.
  EXPECT_EQ(System::Utf8::IsValid(c.bytes), c.bytes == c.replaced);
  std::string out = "kept|";
  System::Utf8::AppendReplacingInvalid(out, c.bytes);
  EXPECT_EQ(out, "kept|" + c.replaced);
  EXPECT_EQ(System::Utf8::CodePointCount(c.replaced), c.codePoints);
  EXPECT_EQ(System::Utf8::CodePointCount(c.bytes), c.codePoints);
}

// Many rows sit at the edges of the valid ranges: \xDF\xBF is U+07FF and \xE0\xA0\x80 is U+0800,
// \xED\x9F\xBF and \xEE\x80\x80 lie on either side of the surrogates, and \xF4\x8F\xBF\xBF is
// U+10FFFF, the last code point.
INSTANTIATE_TEST_SUITE_P(
    WellFormed, Utf8Cases,
    testing::Values(Valid("", 0), Valid("plain ASCII text, longer than a word", 36),
                    Valid(std::string("nul \0 inside", 12), 12), Valid("\x7F", 1),
                    Valid("\xC2\x80", 1), Valid("\xC3\xA9", 1), Valid("\xDF\xBF", 1),
                    Valid("\xE0\xA0\x80", 1), Valid("\xE2\x82\xAC", 1), Valid("\xED\x9F\xBF", 1),
                    Valid("\xEE\x80\x80", 1), Valid("\xEF\xBF\xBF", 1),
                    Valid("\xF0\x90\x80\x80", 1), Valid("\xF0\x9F\x98\x80", 1),
                    Valid("\xF3\xBF\xBF\xBF", 1), Valid("\xF4\x8F\xBF\xBF", 1),
                    Valid("eight by\xC3\xA9tes and then \xF0\x9F\x98\x80!", 24)));

std::string Times(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += kFFFD;
  return out;
}

// A cut-off sequence that began correctly counts once, however many bytes it has: \xF0\x9F\x98
// before 'z' gives one U+FFFD. A second byte that the lead byte does not allow ends the subpart at
// once, so \xE0\x80\x80 gives three. The byte that breaks a sequence is read afresh: in
// \xE2\x82\xE2\x82\xAC the second \xE2 starts a whole character, for a count of 2.
INSTANTIATE_TEST_SUITE_P(
    IllFormed, Utf8Cases,
    testing::Values(Text{"\x80", Times(1), 1}, Text{"\xBF", Times(1), 1},
                    Text{"a\x80\x80z", "a" + Times(2) + "z", 4}, Text{"\xC0\x80", Times(2), 2},
                    Text{"\xC1\xBF", Times(2), 2}, Text{"\xE0\x80\x80", Times(3), 3},
                    Text{"\xE0\x9F\xBF", Times(3), 3}, Text{"\xF0\x80\x80\x80", Times(4), 4},
                    Text{"\xF0\x8F\xBF\xBF", Times(4), 4}, Text{"\xED\xA0\x80", Times(3), 3},
                    Text{"\xED\xBF\xBF", Times(3), 3}, Text{"\xF4\x90\x80\x80", Times(4), 4},
                    Text{"\xF5\x80\x80\x80", Times(4), 4}, Text{"\xFE", Times(1), 1},
                    Text{"\xFF", Times(1), 1}, Text{"end \xC3", "end " + Times(1), 5},
                    Text{"end \xE2\x82", "end " + Times(1), 5},
                    Text{"end \xF0\x9F\x98", "end " + Times(1), 5},
                    Text{"\xC3z", Times(1) + "z", 2}, Text{"\xE2\x82z", Times(1) + "z", 2},
                    Text{"\xF0\x9F\x98z", Times(1) + "z", 2}, Text{"\xE2zz", Times(1) + "zz", 3},
                    Text{"\xE2\x82\xE2\x82\xAC", Times(1) + "\xE2\x82\xAC", 2},
                    Text{"\xF0\x9F\xC3\xA9", Times(1) + "\xC3\xA9", 2},
                    Text{"\xE2\x82\xAC\xAC", "\xE2\x82\xAC" + Times(1), 2},
                    Text{"ascii run of more than eight\xFF then ascii",
                         "ascii run of more than eight" + Times(1) + " then ascii", 40}));

TEST(Utf8, CodePointCountCountsWhatTheReplacedTextShows) {
  // Characters of one, two, three and four bytes: ten bytes, four code points.
  EXPECT_EQ(System::Utf8::CodePointCount("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), 4u);
  // Each ill-formed subpart stands for one U+FFFD.
  EXPECT_EQ(System::Utf8::CodePointCount("\x80\x80\xC3"), 3u);
}

}  // namespace
