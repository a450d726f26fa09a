// The managed binding of the native NSObject, root of every object that passes
// between the platform and the extension. A managed object stands for one
// native object, whose handle it keeps, and holds one native retain of it for
// as long as it lives.
//
// Thread-safe: the handle never changes; the text form asks the native object.
#pragma once

#include <objc/objc.h>

#include <cstddef>
#include <memory>
#include <string>

#include "Foundation/NativeHandle.h"
#include "System/Object.h"

namespace Foundation {

class NSObject : public System::Object, public std::enable_shared_from_this<NSObject> {
 public:
  // Wraps the existing native object `handle`.
  explicit NSObject(NativeHandle handle);
  ~NSObject() override;

  NativeHandle Handle() const { return handle_; }

  // Managed NSObjects constructed and not yet destroyed.
  static std::size_t LiveObjects();

  // The native object's description; where it gives none, the managed type's
  // full name.
  void AppendTextForm(std::string& out) const override;

  // The native class that the Objective-C class of a managed subclass derives
  // from, and the protocol it adopts (none here).
  static Class NativeClass();
  static Protocol* AdoptedProtocol() { return nullptr; }

  // While it lives, the default constructor on this thread binds to
  // `receiver`: the platform creates the managed object for an `init` this way.
  class InitScope {
   public:
    explicit InitScope(id receiver);
    ~InitScope();
    InitScope(const InitScope&) = delete;
    InitScope& operator=(const InitScope&) = delete;

   private:
    id previous_;
  };

 protected:
  // Binds to the receiver of the `init` that is creating this object.
  // Throws System::Exception when no `init` is (see InitScope).
  NSObject();

 private:
  const NativeHandle handle_;
};

}  // namespace Foundation
