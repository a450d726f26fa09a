/*
 * An extension delegate that adds no behaviour to WatchKit's model class.
 */
#pragma once

#include "WatchKit/WKExtensionDelegate.h"

namespace quorvalen::WatchOSExtension {

class ExtensionDelegate : public WatchKit::WKExtensionDelegate {
 public:
  ExtensionDelegate();
};

}  // namespace quorvalen::WatchOSExtension
