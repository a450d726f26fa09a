// The managed binding of WatchKit's WKInterfaceController. A subclass takes the
// place of Awake, WillActivate and DidDeactivate to handle those messages; the
// members here hand the message to WatchKit's own implementation.
#pragma once

#include "Foundation/NSObject.h"

namespace WatchKit {

class WKInterfaceController : public Foundation::NSObject {
 public:
  // Binds to the existing native object `handle`; allocates nothing.
  explicit WKInterfaceController(Foundation::NativeHandle handle);

  // -awakeWithContext: of WatchKit's own class, with the context's native
  // object, or nil for a null context.
  virtual void Awake(Foundation::NSObject* context);
  // -willActivate of WatchKit's own class.
  virtual void WillActivate();
  // -didDeactivate of WatchKit's own class.
  virtual void DidDeactivate();

  static Class NativeClass();

 protected:
  WKInterfaceController() = default;
};

}  // namespace WatchKit
