#pragma once
// The page the game writes into, the text style its styled writes carry, and the
// writer between them.
#include <functional>
#include <string_view>

#include "page/PageDocument.h"
#include "page/TextStyle.h"
#include "page/TextWriter.h"

namespace korvel {

class PageOutput {
public:
    // usefont: whether styled writes are on right now (asked at every write).
    explicit PageOutput(std::function<bool()> usefont);
    PageOutput(const PageOutput&) = delete;
    PageOutput& operator=(const PageOutput&) = delete;

    PageDocument& page() { return page_; }
    const PageDocument& page() const { return page_; }
    TextStyle& style() { return style_; }
    const TextStyle& style() const { return style_; }
    TextWriter& writer() { return writer_; }

    // A quest's own write, with usefont as the caller read it just before. The writer
    // asks whether to style before and after; no Lua runs between the two, so that
    // one reading answers both.
    void WriteOnce(std::string_view text, bool lineBreak, bool usefont) {
        struct Answered {
            int& answer;
            ~Answered() { answer = -1; }
        } answered{answer_ = usefont ? 1 : 0};
        writer_.WriteHtml(text, lineBreak);
    }

private:
    PageDocument page_;
    TextStyle style_;
    TextWriter writer_;
    std::function<bool()> usefont_;
    int answer_ = -1;  // usefont as read for the write in progress; -1: ask
};

}  // namespace korvel
