#pragma once
// Helpers shared by the page document tests.
#include <string>
#include <vector>

#include "page/PageDocument.h"

namespace korvel::test {

// Everything the page's queries answer, in one comparable value.
struct PageSummary {
    std::vector<std::string> links;
    std::vector<std::string> images;
    std::string bgColor, fgColor;
    std::size_t elements;
    bool operator==(const PageSummary&) const = default;
};

inline PageSummary Summarize(const PageDocument& page) {
    PageSummary s{{}, {}, page.bgColor(), page.fgColor(), page.elementCount()};
    for (std::size_t i = 0; i < page.linkCount(); ++i) s.links.push_back(page.linkHref(i));
    for (std::size_t i = 0; i < page.imageCount(); ++i) s.images.push_back(page.imageSrc(i));
    return s;
}

// What the live view does with the ops, done to a page document instead.
inline void Replay(PageDocument& page, const std::vector<PageOp>& ops) {
    for (const PageOp& op : ops) {
        switch (op.kind) {
        case PageOp::Kind::Write: page.write(op.text); break;
        case PageOp::Kind::Close: page.close(); break;
        case PageOp::Kind::SetBgColor: page.setBgColor(op.text); break;
        case PageOp::Kind::SetImageSrc: page.setImageSrc(op.index, op.text); break;
        case PageOp::Kind::ClearLinkHref: page.clearLinkHref(op.index); break;
        case PageOp::Kind::ScrollBy: page.scrollBy(static_cast<int>(op.index)); break;
        case PageOp::Kind::OverflowXHidden: page.setOverflowXHidden(); break;
        case PageOp::Kind::Keep: break;  // a Write brings the page back whole anyway
        }
    }
}

}  // namespace korvel::test
