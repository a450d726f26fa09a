// The root of every managed object. Its text form is what formatting shows for
// it: by default the object's full type name, dotted as the managed runtime
// writes it ("quorvalen.WatchOSExtension.InterfaceController").
//
// Thread-safe: the text form reads no mutable state.
#pragma once

#include <string>

namespace System {

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // Appends the object's text form to `out`; the only way an object becomes text.
  virtual void AppendTextForm(std::string& out) const;
};

}  // namespace System
