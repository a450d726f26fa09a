// The Objective-C class of a test's managed class T, registered under `name`
// the first time it is asked for. The runtime cannot unregister a class, and
// one process may run every test.
//
// REQUIRES: one name for each T; the first call before threads send messages.
#pragma once

#include <objc/objc.h>

#include "Bridge/Registrar.h"
#include "Bridge/Registration.h"

namespace testing_support {

template <class T>
Class RegisterOnce(const char* name) {
  static const Class cls = Bridge::RegisterClass(Bridge::DescribeClass<T>(name));
  return cls;
}

}  // namespace testing_support
