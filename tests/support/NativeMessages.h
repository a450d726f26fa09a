// Messages a test sends to native objects, as WatchKit would send them.
#pragma once

#include <objc/runtime.h>

#include <string>

namespace testing_support {

id Alloc(const char* className);
// alloc and then init: WatchKit's own init for a class that has none.
id New(const char* className);
void Release(id object);
unsigned long RetainCount(id object);
std::string Description(id object);

}  // namespace testing_support
