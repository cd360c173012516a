#include "runtime/PageOutput.h"

#include <utility>

namespace korvel {

PageOutput::PageOutput(std::function<bool()> usefont)
    : writer_(page_, style_), usefont_(std::move(usefont)) {
    writer_.setStyleGate([this] { return answer_ >= 0 ? answer_ == 1 : usefont_(); });
}

void PageOutput::WriteOnce(std::string_view text, bool lineBreak, bool usefont) {
    struct Answered {
        int& answer;
        ~Answered() { answer = -1; }
    } answered{answer_ = usefont ? 1 : 0};
    writer_.WriteHtml(text, lineBreak);
}

}  // namespace korvel
