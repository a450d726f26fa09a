// UTF-8 checks for text on its way out of the process.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace System::Utf8 {

// True when `text` is well-formed UTF-8.
bool IsValid(std::string_view text);

// Appends `text` to `out` with each maximal ill-formed subpart replaced by
// U+FFFD, the replacement that decoders of the Unicode standard agree on.
void AppendReplacingInvalid(std::string& out, std::string_view text);

// The number of code points in `text` once each maximal ill-formed subpart is
// replaced by U+FFFD: what a reader of the written text sees.
std::size_t CodePointCount(std::string_view text);

}  // namespace System::Utf8
