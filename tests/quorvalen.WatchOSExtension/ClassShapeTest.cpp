// The extension's Objective-C classes as the runtime sees them.
#include "ExtensionTest.h"
#include "Foundation/NativeNSObject.h"
#include "WatchKit/NativeClasses.h"

namespace extension_tests {
namespace {

struct Shape {
  const char* name;
  // A getter instead of a Class, so the superclass is looked up when the test runs and not when
  // the parameter is built.
  Class (*superclass)();
  std::vector<std::string> ownMethods;  // before the platform's bookkeeping
  std::vector<std::string> protocols;
};

// googletest finds this through argument-dependent lookup and shows the name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const Shape& shape, std::ostream* os) { *os << shape.name; }

class ClassShapeTest : public ExtensionTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(ClassShapeTest, ItsClassHasExactlyItsMethodsTheBookkeepingAndTheHandle) {
  const Shape& shape = GetParam();
  Class cls = objc_getClass(shape.name);
  // The runtime gives Nil for a name nobody registered, and the checks below would then say
  // nothing about the class.
  ASSERT_NE(cls, Nil);
  EXPECT_EQ(class_getSuperclass(cls), shape.superclass());
  std::vector<std::string> methods = shape.ownMethods;
  methods.insert(methods.end(), BookkeepingMethods().begin(), BookkeepingMethods().end());
  // Order counts as well as content. The delegate, for example, must list init and then the six
  // bookkeeping names, seven in all; each controller lists nine.
  EXPECT_EQ(MethodNames(cls), methods);
  EXPECT_NE(class_getInstanceVariable(cls, "__managedObjectGCHandle"), nullptr);
  EXPECT_EQ(ProtocolNames(cls), shape.protocols);
  // The class of a class object is its metaclass, and the methods listed there are the class
  // methods.
  EXPECT_EQ(MethodNames(object_getClass(reinterpret_cast<id>(cls))), std::vector<std::string>{})
      << "class methods";
}

INSTANTIATE_TEST_SUITE_P(
    EachClass, ClassShapeTest,
    ::testing::Values(Shape{"InterfaceController",
                            WatchKit::WKInterfaceControllerClass,
                            {"awakeWithContext:", "willActivate", "didDeactivate"},
                            {}},
                      Shape{"NotificationController",
                            WatchKit::WKUserNotificationInterfaceControllerClass,
                            {"init", "willActivate", "didDeactivate"},
                            {}},
                      Shape{"quorvalen_WatchOSExtension_ExtensionDelegate",
                            Foundation::NSObjectClass,
                            {"init"},
                            {"WKExtensionDelegate"}}));

}  // namespace
}  // namespace extension_tests
