#include "System/Console.h"

#include <string>
#include <utility>

#include "System/CompositeFormat.h"
#include "System/StandardOutput.h"
#include "System/Utf8.h"

namespace System {
namespace {

// Each thread keeps its line buffer between lines, so a line costs no
// allocation. A line written while another is being formatted on the same
// thread (a text form that itself writes) finds the spare taken and uses a
// fresh buffer.
thread_local std::string spare;

}  // namespace

void Console::WriteLine(std::string_view format, const Object* arg) {
  std::string line = std::exchange(spare, {});
  line.clear();
  AppendFormatted(line, format, arg);
  line += '\n';
  if (Utf8::IsValid(line)) {
    StandardOutput::Write(line);
  } else {
    std::string replaced;
    Utf8::AppendReplacingInvalid(replaced, line);
    StandardOutput::Write(replaced);
  }
  spare = std::move(line);
}

}  // namespace System
