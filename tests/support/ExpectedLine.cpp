/*
 * Wraps the given text form in a FixedTextForm and has System::AppendFormatted put it into the
 * message text.
 */
#include "support/ExpectedLine.h"

#include "System/CompositeFormat.h"
#include "support/FixedTextForm.h"

namespace testing_support {

std::string ExpectedLine(std::string_view text, const std::string& textForm) {
  std::string line;
  const FixedTextForm shown(textForm);
  System::AppendFormatted(line, text, &shown);
  return line;
}

}  // namespace testing_support
