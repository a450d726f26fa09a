/*
 * Logs its own handler calls for tests. Awake, WillActivate and DidDeactivate all go through
 * Record, which appends an entry to the object's list and then runs the fault a test has
 * installed, if one is set. One mutex per object guards the list and the fault, while the two
 * lifetime counters are atomics shared by the whole process. SendAnswered drives such objects from
 * the native side, by selector name.
 */
#include "platform/Bridge/RecordingController.h"

#include <atomic>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "Bridge/ObjectMap.h"
#include "Foundation/ObjCMessage.h"
#include "System/TypeName.h"
#include "WatchKit/NativeClasses.h"
#include "platform/Bridge/RegisterOnce.h"

namespace testing_support {
namespace {

std::atomic<std::size_t> constructions{0};
std::atomic<std::size_t> destructions{0};

}  // namespace

RecordingController::RecordingController(Foundation::NativeHandle handle)
    : WKInterfaceController(handle) {
  constructions.fetch_add(1, std::memory_order_relaxed);
}

RecordingController::~RecordingController() {
  destructions.fetch_add(1, std::memory_order_relaxed);
}

void RecordingController::Awake(Foundation::NSObject* context) { Record("Awake", context); }

void RecordingController::WillActivate() { Record("WillActivate", nullptr); }

void RecordingController::DidDeactivate() { Record("DidDeactivate", nullptr); }

void RecordingController::FailWith(std::function<void()> fault) {
  const std::lock_guard hold(lock_);
  fault_ = std::move(fault);
}

std::vector<RecordingController::Run> RecordingController::Runs() const {
  const std::lock_guard hold(lock_);
  return runs_;
}

std::vector<std::string> RecordingController::HandlersRun() const {
  std::vector<std::string> handlers;
  // Runs() hands back a copy, so the lock is free again before the loop starts.
  for (const Run& run : Runs()) handlers.push_back(run.handler);
  return handlers;
}

void RecordingController::Record(std::string handler, const Foundation::NSObject* context) {
  Run run{std::move(handler), context, "", nullptr};
  if (context != nullptr) {
    // typeid on a dereferenced null pointer would throw, hence the check above. The type name and
    // native pointer are stored now because the run keeps a raw context pointer, which does not
    // keep the object alive.
    run.contextType = System::FullTypeName(typeid(*context));
    run.contextNative = context->Handle().pointer;
  }
  // The fault is copied under the lock but called after it is released: it may call Runs or
  // FailWith on this object, which would lock the same non-recursive mutex again. The run is
  // stored by then, so a handler that throws still appears in the list.
  std::function<void()> fault;
  {
    const std::lock_guard hold(lock_);
    runs_.push_back(std::move(run));
    fault = fault_;
  }
  if (fault) fault();
}

std::size_t RecordingController::Constructions() {
  return constructions.load(std::memory_order_relaxed);
}

std::size_t RecordingController::Destructions() {
  return destructions.load(std::memory_order_relaxed);
}

Class RecordingController::RegisteredClass() {
  return RegisterOnce<RecordingController>(kObjectiveCName);
}

std::shared_ptr<RecordingController> RecordingController::BoundTo(id native) {
  // The cast also yields null when the object bound to `native` is of another managed type.
  return std::dynamic_pointer_cast<RecordingController>(Bridge::Find(native));
}

void SendAnswered(id native, std::string_view selector) {
  // A string_view need not end in a null character, so the selector is copied into a string first.
  const SEL sel = sel_registerName(std::string(selector).c_str());
  if (selector == "awakeWithContext:") {
    Foundation::Send(native, sel, nil);
  } else if (selector == "conformsToProtocol:") {
    Foundation::Send<BOOL>(native, sel, WatchKit::WKExtensionDelegateProtocol());
  } else if (selector == "willActivate" || selector == "didDeactivate") {
    Foundation::Send(native, sel);
  } else {
    throw std::invalid_argument("not a message the bridge answers: " + std::string(selector));
  }
}

}  // namespace testing_support
