// Native objects and classes for the tests, made and owned the way
// native code does it: every step is a message or a runtime call.
//
// The runtime cannot unregister a class, and one process may run every test:
// call MakeNativeClass once per name, from a function-local static.
#pragma once

#include <objc/runtime.h>

#include <initializer_list>
#include <string>

#include "Foundation/ObjCMessage.h"

namespace testing_support {

// +alloc alone: a native object that no -init has reached yet.
inline id Alloc(Class cls) {
  return Foundation::Send<id>(reinterpret_cast<id>(cls), sel_registerName("alloc"));
}
inline id Alloc(const char* className) { return Alloc(objc_getClass(className)); }

// +alloc then -init, as WatchKit makes its objects.
inline id New(Class cls) { return Foundation::Send<id>(Alloc(cls), sel_registerName("init")); }
inline id New(const char* className) { return New(objc_getClass(className)); }

inline void Retain(id object) { Foundation::Send<id>(object, sel_registerName("retain")); }

inline void Release(id object) { Foundation::Send(object, sel_registerName("release")); }

inline unsigned long RetainCount(id object) {
  return Foundation::Send<unsigned long>(object, sel_registerName("retainCount"));
}

inline std::string Description(id object) {
  return Foundation::Send<const char*>(object, sel_registerName("description"));
}

struct NativeMethod {
  const char* selector;
  IMP implementation;
  const char* types;
};

// Registers `name`, a subclass of `superclass` with `methods` of its own and,
// unless it is null, the protocol `adopted`.
inline Class MakeNativeClass(const char* name, Class superclass,
                             std::initializer_list<NativeMethod> methods,
                             Protocol* adopted = nullptr) {
  Class cls = objc_allocateClassPair(superclass, name, 0);
  for (const NativeMethod& method : methods) {
    class_addMethod(cls, sel_registerName(method.selector), method.implementation, method.types);
  }
  if (adopted != nullptr) class_addProtocol(cls, adopted);
  objc_registerClassPair(cls);
  return cls;
}

}  // namespace testing_support
