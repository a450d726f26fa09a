// The process's standard output, written a whole line at a time.
//
// Thread-safe: writers take one lock, so lines that threads write at the same
// time never interleave, whatever the descriptor is.
#pragma once

#include <string_view>

namespace System::StandardOutput {

// Writes `bytes` to descriptor 1 with one write(2) when the descriptor takes
// them all, and writes the rest again after a short write or EINTR, or once a
// non-blocking descriptor has room again. There is no
// buffer: the bytes are out when this returns. Errors are dropped and what was
// not written is lost; a closed pipe raises SIGPIPE, which the platform's
// start-up ignores.
void Write(std::string_view bytes) noexcept;

}  // namespace System::StandardOutput
