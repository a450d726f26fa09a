/*
 * Makes the delegate's bridge registration as a static object, with no name argument.
 */
#include "ExtensionDelegate.h"

#include "Bridge/Registration.h"

namespace quorvalen::WatchOSExtension {

static const Bridge::Registration<ExtensionDelegate> registration;

ExtensionDelegate::ExtensionDelegate() : WKExtensionDelegate() {}

}  // namespace quorvalen::WatchOSExtension
