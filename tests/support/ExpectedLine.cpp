#include "support/ExpectedLine.h"

#include "System/CompositeFormat.h"
#include "System/Object.h"

namespace testing_support {
namespace {

class Shown : public System::Object {
 public:
  explicit Shown(const std::string& text) : text_(text) {}
  void AppendTextForm(std::string& out) const override { out += text_; }

 private:
  const std::string& text_;
};

}  // namespace

std::string ExpectedLine(std::string_view text, const std::string& textForm) {
  std::string line;
  const Shown shown(textForm);
  System::AppendFormatted(line, text, &shown);
  return line;
}

}  // namespace testing_support
