// Composite formatting with a single argument, in the managed runtime's syntax.
#pragma once

#include <string>
#include <string_view>

#include "System/Object.h"

namespace System {

// Appends `format` to `out` with every format item replaced by the text form of
// `arg` (empty for null). A format item is {0[,alignment][:formatString]}: a
// positive alignment pads the text with spaces on the left to that many code
// points, a negative one on the right; the format string is ignored, since no
// object formats itself. "{{" and "}}" stand for single braces; all else is
// copied unchanged.
//
// Throws FormatException, with `out` left as it was, for an item whose index is
// not 0, an unmatched brace or a malformed item.
void AppendFormatted(std::string& out, std::string_view format, const Object* arg);

}  // namespace System
