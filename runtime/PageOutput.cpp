/*
 * Answers the writer's style gate from WriteOnce's stored reading, or usefont_ when there is none.
 */
#include "runtime/PageOutput.h"

#include <utility>

namespace korvel {

PageOutput::PageOutput(std::function<bool()> usefont)
    : writer_(page_, style_), usefont_(std::move(usefont)) {
    writer_.setStyleGate([this] { return answer_ >= 0 ? answer_ == 1 : usefont_(); });
}

}  // namespace korvel
