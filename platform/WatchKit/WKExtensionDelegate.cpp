/*
 * Gives the model class the one native protocol that NativeClasses holds.
 */
#include "WatchKit/WKExtensionDelegate.h"

#include "WatchKit/NativeClasses.h"

namespace WatchKit {

Protocol* WKExtensionDelegate::AdoptedProtocol() { return WKExtensionDelegateProtocol(); }

}  // namespace WatchKit
