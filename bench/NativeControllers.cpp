/*
 * Builds the benchmarks' native objects by plain message sends: the constructor makes and awakens
 * them, and the destructor sends each its release.
 */
#include "NativeControllers.h"

#include "Foundation/ObjCMessage.h"

namespace bench {

using Foundation::Send;

id Make(const AllocInitRelease& sel, Class cls) {
  return Send<id>(Send<id>(reinterpret_cast<id>(cls), sel.alloc), sel.init);
}

AwakeInterfaceControllers::AwakeInterfaceControllers(std::size_t count) {
  const SEL awakeWithContext = sel_registerName("awakeWithContext:");
  Class cls = objc_getClass("InterfaceController");
  natives_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    natives_.push_back(Make(sel_, cls));
    Send(natives_.back(), awakeWithContext, nil);
  }
}

AwakeInterfaceControllers::~AwakeInterfaceControllers() {
  for (id native : natives_) Send(native, sel_.release);
}

std::vector<id> AwakeInterfaceControllers::Spread(std::size_t count) const {
  std::vector<id> spread;
  // Multiplying before dividing keeps the steps even: of 100,000 objects and a count of 16, the
  // picks are 0, 6250, 12500 and so on up to 93750.
  for (std::size_t i = 0; i < count; ++i) spread.push_back(natives_[i * natives_.size() / count]);
  return spread;
}

}  // namespace bench
