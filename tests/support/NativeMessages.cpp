/*
 * Turns runtime calls and message sends into plain functions; an object from Alloc or New belongs
 * to the caller until Release.
 */
#include "support/NativeMessages.h"

#include <stdexcept>

#include "Foundation/ObjCMessage.h"

namespace testing_support {

using Foundation::Send;

id Alloc(const char* className) {
  Class cls = objc_getClass(className);
  // A message to Nil would just return nil, so a wrong name is reported here.
  if (cls == Nil) throw std::invalid_argument(std::string("no class ") + className);
  return Send<id>(reinterpret_cast<id>(cls), sel_registerName("alloc"));
}

id New(const char* className) { return Send<id>(Alloc(className), sel_registerName("init")); }

void Release(id object) { Send(object, sel_registerName("release")); }

unsigned long RetainCount(id object) {
  return Send<unsigned long>(object, sel_registerName("retainCount"));
}

std::string Description(id object) {
  return Send<const char*>(object, sel_registerName("description"));
}

}  // namespace testing_support
