// The process's standard output, written a whole line at a time.
//
// Thread-safe: one thread writes at a time, so lines that threads write at the
// same time never interleave, whatever the descriptor is. Lines that come while
// a write is under way are queued and go out together in the next one; each
// caller still returns only once its own line is out.
#pragma once

#include <string_view>

namespace System::StandardOutput {

// Writes `bytes` to descriptor 1, and writes the rest again after a short
// write or EINTR, or once a non-blocking descriptor has room again. There is no
// buffer of its own: the bytes are out when this returns, most often in one
// write(2), which may carry other threads' lines too. Errors are dropped and
// what was not written is lost; a closed pipe raises SIGPIPE, which the
// platform's start-up ignores.
void Write(std::string_view bytes) noexcept;

}  // namespace System::StandardOutput
