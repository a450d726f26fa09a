/*
 * Demangles the type's name through the C++ ABI, then writes each "::" as one dot; if demangling
 * fails, the mangled name goes through the same rewrite.
 */
#include "System/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace System {

std::string FullTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  const std::string_view scoped = status == 0 ? demangled.get() : type.name();
  std::string dotted;
  for (std::size_t at = 0; at < scoped.size(); ++at) {
    if (scoped.substr(at, 2) == "::") {
      dotted += '.';
      // Steps over the second colon, so "a::b" becomes "a.b".
      ++at;
    } else {
      dotted += scoped[at];
    }
  }
  return dotted;
}

}  // namespace System
