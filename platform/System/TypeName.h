// Names of C++ types as the managed runtime writes them: namespaces and class
// joined by dots.
#pragma once

#include <string>
#include <typeinfo>

namespace System {

// "quorvalen::WatchOSExtension::ExtensionDelegate" ->
// "quorvalen.WatchOSExtension.ExtensionDelegate".
std::string FullTypeName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
  return FullTypeName(typeid(T));
}

}  // namespace System
