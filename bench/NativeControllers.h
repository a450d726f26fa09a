// Native controllers made, sent to and released as WatchKit does, for the
// benchmarks.
#pragma once

#include <objc/runtime.h>

#include <cstddef>
#include <vector>

namespace bench {

// The selectors that make and end a native object. Name them before the timed
// loop, as every benchmark names the selectors it sends: naming a selector
// takes the runtime's lock, sending one does not.
struct AllocInitRelease {
  SEL alloc = sel_registerName("alloc");
  SEL init = sel_registerName("init");
  SEL release = sel_registerName("release");
};

// alloc and then init of a native object of `cls`.
id Make(const AllocInitRelease& sel, Class cls);

// Native InterfaceControllers that each have their controller object already:
// WatchKit's first message, awakeWithContext: with nil, has made it (and written
// its line). Each is released when this ends, which ends both objects.
//
// Not thread-safe; a thread that needs controllers of its own makes its own.
class AwakeInterfaceControllers {
 public:
  explicit AwakeInterfaceControllers(std::size_t count);
  ~AwakeInterfaceControllers();
  AwakeInterfaceControllers(const AwakeInterfaceControllers&) = delete;
  AwakeInterfaceControllers& operator=(const AwakeInterfaceControllers&) = delete;

  // `count` of them, spread evenly over all of them, so that a loop going round
  // the same number touches the same memory whatever the total is.
  // REQUIRES: 0 < count <= size().
  std::vector<id> Spread(std::size_t count) const;

  id front() const { return natives_.front(); }
  std::size_t size() const { return natives_.size(); }

 private:
  const AllocInitRelease sel_;
  std::vector<id> natives_;
};

}  // namespace bench
