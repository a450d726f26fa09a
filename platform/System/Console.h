// The managed runtime's console: the one way the system writes a line.
#pragma once

#include <string_view>

#include "System/Object.h"

namespace System {

class Console {
 public:
  // Formats `format` with `arg` as argument 0 (see AppendFormatted), appends
  // one line feed and writes the line to standard output as UTF-8, ill-formed
  // sequences replaced by U+FFFD. When this returns, the whole line is out.
  //
  // Throws FormatException, before any byte is written, for a format that is
  // not valid for one argument. Write errors are never reported.
  static void WriteLine(std::string_view format, const Object* arg);
};

}  // namespace System
