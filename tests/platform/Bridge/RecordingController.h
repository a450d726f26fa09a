// A controller of the tests' making, registered as BridgeTest_RecordingController
// with a constructor from a handle and all three handlers. Each object records
// the handlers that ran on it, in order, and can be told to fail; the class
// counts its constructions and destructions over the process.
//
// Thread-safe: handlers on several threads may run on one object at once.
#pragma once

#include <objc/objc.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "Foundation/NSObject.h"
#include "WatchKit/WKInterfaceController.h"

namespace testing_support {

class RecordingController : public WatchKit::WKInterfaceController {
 public:
  static constexpr const char* kObjectiveCName = "BridgeTest_RecordingController";

  // One handler that ran, and for Awake the context it was given, as it was
  // during the call.
  struct Run {
    std::string handler;
    const Foundation::NSObject* context = nullptr;
    std::string contextType;  // its full managed type name
    void* contextNative = nullptr;
  };

  explicit RecordingController(Foundation::NativeHandle handle);
  ~RecordingController() override;

  void Awake(Foundation::NSObject* context) override;
  void WillActivate() override;
  void DidDeactivate() override;

  // Every later handler records its run and then calls `fault`, which may
  // throw; an empty one makes them succeed again.
  void FailWith(std::function<void()> fault);
  std::vector<Run> Runs() const;
  std::vector<std::string> HandlersRun() const;

  // Over the process: objects constructed, and objects destroyed.
  static std::size_t Constructions();
  static std::size_t Destructions();

  static Class RegisteredClass();
  // The managed object bound to `native`, or null.
  static std::shared_ptr<RecordingController> BoundTo(id native);

 private:
  void Record(std::string handler, const Foundation::NSObject* context);

  mutable std::mutex lock_;
  std::vector<Run> runs_;
  std::function<void()> fault_;
};

// Sends `selector`, one of the messages that the bridge answers for a
// registered class, to `native`: nil for an object argument, the
// WKExtensionDelegate protocol for conformsToProtocol:.
void SendAnswered(id native, std::string_view selector);

}  // namespace testing_support
