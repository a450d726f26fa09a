/*
 * Formats the text with the controller's managed object, which Find looks up but does not create,
 * then adds the line feed.
 */
#include "TypicalLine.h"

#include "Bridge/ObjectMap.h"
#include "MessageTexts.h"
#include "System/CompositeFormat.h"

namespace bench {

std::string WillActivateLine(id controller) {
  std::string line;
  System::AppendFormatted(line, quorvalen::WatchOSExtension::kWillActivateText,
                          Bridge::Find(controller).get());
  return line + '\n';
}

}  // namespace bench
