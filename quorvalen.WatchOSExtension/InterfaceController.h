/*
 * An interface controller that reports its life cycle in lines of text; having no default
 * constructor, it is made from a native handle.
 */
#pragma once

#include "WatchKit/WKInterfaceController.h"

namespace quorvalen::WatchOSExtension {

class InterfaceController : public WatchKit::WKInterfaceController {
 public:
  explicit InterfaceController(Foundation::NativeHandle handle);

  void Awake(Foundation::NSObject* context) override;
  void WillActivate() override;
  void DidDeactivate() override;
  void ReleaseDesignerOutlets();
};

}  // namespace quorvalen::WatchOSExtension
