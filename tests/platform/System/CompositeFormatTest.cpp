/*
 * Runs System::AppendFormatted over a table of formats that succeed and a table of formats that
 * throw FormatException. In both tables the output string starts with text of its own, so a
 * success must append after that text and a failure must leave it untouched. The last test works
 * at the upper end of the accepted numbers, where the same digits pass as a width but fail as an
 * index.
 */
#include "System/CompositeFormat.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "System/Exception.h"
#include "support/FixedTextForm.h"

namespace {

using testing_support::FixedTextForm;

struct Formatted {
  const char* format;
  const char* textForm;  // nullptr: the argument is null
  const char* expected;
};

// GoogleTest finds this by argument-dependent lookup when it reports a case; without it the struct
// would be shown as raw bytes.
void PrintTo(const Formatted& c, std::ostream* os) { *os << testing::PrintToString(c.format); }

class CompositeFormatValid : public testing::TestWithParam<Formatted> {};

TEST_P(CompositeFormatValid, AppendsTheFormattedTextAfterWhatOutHeld) {
  const Formatted& c = GetParam();
  // The argument object is built even for a null case, where the call below passes nullptr instead
  // of its address. The empty text only keeps a null pointer from reaching the constructor.
  const FixedTextForm arg(c.textForm == nullptr ? "" : c.textForm);
  std::string out = "before|";
  System::AppendFormatted(out, c.format, c.textForm == nullptr ? nullptr : &arg);
  EXPECT_EQ(out, std::string("before|") + c.expected);
}

// Doubled braces pair up from the left: in "{{{0}}}" the first two give a literal '{', then {0}
// gives "arg", then the last two give '}'. A width is a minimum and never cuts: {0,5} puts three
// spaces before "ab", {0,-5} puts them after it, and {0,2} leaves "abcd" whole. What follows a
// colon is accepted but changes nothing, so {0,4:yyyy-MM ,x} pads "ab" just as {0,4} would.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompositeFormatValid,
    testing::Values(
        Formatted{"", "arg", ""}, Formatted{"no item at all", "arg", "no item at all"},
        Formatted{"{0} first", "arg", "arg first"},
        Formatted{"in {0} middle", "arg", "in arg middle"},
        Formatted{"at end {0}", "arg", "at end arg"}, Formatted{"{0}", "arg", "arg"},
        Formatted{"{0}{0} and {0}", "ab", "abab and ab"},
        Formatted{"{{0}} {{ }}", "arg", "{0} { }"}, Formatted{"{{{0}}}", "arg", "{arg}"},
        Formatted{"[{0,5}]", "ab", "[   ab]"}, Formatted{"[{0,-5}]", "ab", "[ab   ]"},
        Formatted{"[{0 , 5 }]", "ab", "[   ab]"}, Formatted{"[{0, -5}]", "ab", "[ab   ]"},
        Formatted{"[{0,2}]", "abcd", "[abcd]"}, Formatted{"[{0,-2}]", "abcd", "[abcd]"},
        Formatted{"[{0,4}]", "abcd", "[abcd]"}, Formatted{"[{0,0}]", "ab", "[ab]"},
        Formatted{"[{0,000003}]", "a", "[  a]"}, Formatted{"[{000}]", "a", "[a]"},
        Formatted{"[{0:X}]", "ab", "[ab]"}, Formatted{"[{0:}]", "ab", "[ab]"},
        Formatted{"[{0,4:yyyy-MM ,x}]", "ab", "[  ab]"},
        // Two code points in five bytes: padding counts code points, not bytes.
        Formatted{"[{0,4}]", "\xC3\xA9\xF0\x9F\x98\x80", "[  \xC3\xA9\xF0\x9F\x98\x80]"},
        Formatted{"[{0,-3}]", "\xE2\x82\xAC", "[\xE2\x82\xAC  ]"},
        Formatted{"\xC3\xA9 {0} \xE2\x82\xAC", "x", "\xC3\xA9 x \xE2\x82\xAC"},
        Formatted{"[{0}]", nullptr, "[]"}, Formatted{"[{0,3}]", nullptr, "[   ]"},
        Formatted{"line\n{0}\n", "a\nb", "line\na\nb\n"}));

struct Malformed {
  const char* format;
  const char* message;
};

void PrintTo(const Malformed& c, std::ostream* os) { *os << testing::PrintToString(c.format); }

class CompositeFormatInvalid : public testing::TestWithParam<Malformed> {};

TEST_P(CompositeFormatInvalid, ThrowsItsMessageAndLeavesOutAsItWas) {
  const Malformed& c = GetParam();
  const FixedTextForm arg("arg");
  std::string out = "held before";
  // A plain try block is used because the message is compared too. If nothing is thrown,
  // ADD_FAILURE records that and the test still goes on to check `out`.
  try {
    System::AppendFormatted(out, c.format, &arg);
    ADD_FAILURE() << "no exception for \"" << c.format << '"';
  } catch (const System::FormatException& e) {
    EXPECT_STREQ(e.what(), c.message);
  }
  // Matters most for formats such as "text {0} then {1}", where valid text and a valid item come
  // before the error: none of it may stay in `out`.
  EXPECT_EQ(out, "held before");
}

// These are compared in full with what(), so a change of wording in the formatter has to be
// repeated here.
constexpr const char* kIndex = "format item index must be 0";
constexpr const char* kNoNumber = "format item must start with an argument number";
constexpr const char* kOpen = "unmatched '{' in format text";
constexpr const char* kClose = "unmatched '}' in format text";
constexpr const char* kAlignment = "format item alignment must be a number";
constexpr const char* kTooLarge = "format item number is too large";

// Which message applies depends on where the parse stops. A '{' with no digit right after it lacks
// a number, even at the end of the text, while "{0" has its number and is unmatched. In "{0}}" the
// first '}' closes the item and the second stands alone; in "{{0}" the doubled brace is literal,
// so the '}' has nothing to close.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompositeFormatInvalid,
    testing::Values(
        Malformed{"{1}", kIndex}, Malformed{"{10}", kIndex}, Malformed{"text {0} then {1}", kIndex},
        Malformed{"{", kNoNumber}, Malformed{"text {", kNoNumber}, Malformed{"}", kClose},
        Malformed{"text } more", kClose}, Malformed{"{0", kOpen}, Malformed{"{0,5", kOpen},
        Malformed{"{0:X", kOpen}, Malformed{"{}", kNoNumber}, Malformed{"{a}", kNoNumber},
        Malformed{"{ 0}", kNoNumber}, Malformed{"{-1}", kNoNumber}, Malformed{"{0 0}", kOpen},
        Malformed{"{0,}", kAlignment}, Malformed{"{0,-}", kAlignment},
        Malformed{"{0,+5}", kAlignment}, Malformed{"{0,5 5}", kOpen}, Malformed{"{0:{}", kOpen},
        Malformed{"{0:a{b}", kOpen}, Malformed{"{1000000}", kTooLarge},
        Malformed{"{0,1000000}", kTooLarge}, Malformed{"{0,-1000000}", kTooLarge},
        Malformed{"{99999999999999999999999}", kTooLarge}, Malformed{"{0}}", kClose},
        Malformed{"{0} }", kClose}, Malformed{"{0}{", kNoNumber}, Malformed{"{{0}", kClose}));

TEST(CompositeFormat, TheLargestNumberIsStillAnIndexOrAWidth) {
  const FixedTextForm arg("a");
  std::string out;
  System::AppendFormatted(out, "{0,999999}", &arg);
  // The width of 999,999 less the one character of "a" leaves 999,998 spaces.
  EXPECT_EQ(out, std::string(999'998, ' ') + "a");
  try {
    System::AppendFormatted(out, "{999999}", &arg);
    ADD_FAILURE() << "no exception";
  } catch (const System::FormatException& e) {
    EXPECT_STREQ(e.what(), kIndex);
  }
  // Still the length from the first call, since the one that threw added nothing.
  EXPECT_EQ(out.size(), 999'999u);
}

}  // namespace
