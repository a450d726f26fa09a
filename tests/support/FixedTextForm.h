// A managed object whose text form is whatever the test gives it, so that a
// test controls every byte the formatter takes from its argument.
#pragma once

#include <string>
#include <utility>

#include "System/Object.h"

namespace testing_support {

class FixedTextForm : public System::Object {
 public:
  explicit FixedTextForm(std::string text) : text_(std::move(text)) {}
  void AppendTextForm(std::string& out) const override { out += text_; }

 private:
  const std::string text_;
};

}  // namespace testing_support
