// What the registrar needs to make one Objective-C class for a managed class:
// a plain record, filled by DescribeClass (Registration.h).
#pragma once

#include <objc/objc.h>

#include <cstddef>
#include <string>
#include <vector>

#include "Bridge/ObjectMap.h"

namespace Bridge {

struct MethodRecord {
  const char* selector;
  IMP implementation;
  const char* types;
};

struct ClassRecord {
  std::string name;
  Class (*superclass)();
  Protocol* (*protocol)();  // returns null for none
  // In the order of the class's method list.
  std::vector<MethodRecord> methods;
  HandleFactory fromHandle;  // null when objects come from init alone
  // Filled in when the class is registered, for the class's own methods.
  Class* registeredClass;
  Class* registeredSuperclass;
  std::ptrdiff_t* handleOffset;
};

}  // namespace Bridge
