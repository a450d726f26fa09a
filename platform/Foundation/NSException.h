// The native exception. Raising it is a C++ throw from the method that raises
// it; nothing of the runtime lies between that method and a C++ sender, so it
// unwinds to the sender like any C++ exception.
#pragma once

#include <exception>
#include <string>

namespace Foundation {

class NSException : public std::exception {
 public:
  NSException(std::string name, std::string reason);

  const std::string& Name() const { return name_; }
  const std::string& Reason() const { return reason_; }

  // "name: reason".
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  std::string name_;
  std::string reason_;
  std::string what_;
};

}  // namespace Foundation
