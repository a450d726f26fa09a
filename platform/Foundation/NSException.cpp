/*
 * Joins name and reason once, at construction, so what() only returns stored text.
 */
#include "Foundation/NSException.h"

#include <utility>

namespace Foundation {

// Reads the members, since the parameters are already moved from; what_ must stay declared last.
NSException::NSException(std::string name, std::string reason)
    : name_(std::move(name)), reason_(std::move(reason)), what_(name_ + ": " + reason_) {}

}  // namespace Foundation
