// The binding of native objects to managed objects.
//
// A native object of a registered class keeps its GC handle in its own
// instance variable, reached through -bridgeGetGCHandle, and its managed object
// follows its retain count (see GCHandle). Any other native object that is
// handed to managed code gets a wrapper, which lives as long as managed code
// holds it; the same native object gives the same wrapper meanwhile.
//
// Thread-safe: of messages that race to the same native object, exactly one
// creates its managed object.
#pragma once

#include <objc/objc.h>

#include <memory>

#include "Foundation/NSObject.h"

namespace Bridge {

using HandleFactory = std::unique_ptr<Foundation::NSObject> (*)(Foundation::NativeHandle);
using DefaultFactory = std::unique_ptr<Foundation::NSObject> (*)();

// Objects of native class `cls` and of its native subclasses are made through
// `fromHandle`, or cannot be made from a handle at all when it is null. The
// platform's own bindings are mapped from the start.
void MapClass(Class cls, HandleFactory fromHandle);

// The managed object bound to `native`, or null.
std::shared_ptr<Foundation::NSObject> Find(id native);

// The managed object of `native`: the bound one, else a new one made from its
// handle and bound. Null for nil. Throws RuntimeException when none can be made.
std::shared_ptr<Foundation::NSObject> GetOrCreate(id native);

// For `init`: makes the managed object of `native` through `construct`, a
// default constructor that binds to `native`, and binds it. Returns false, and
// makes nothing, when `native` has a managed object already.
bool CreateForInit(id native, DefaultFactory construct);

// After a retain or release that left `native` alive: the handle's strength
// follows the new count. May end the managed object, and with it `native`.
void FollowRetainCount(id native);

}  // namespace Bridge
