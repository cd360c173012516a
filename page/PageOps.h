#pragma once
// Operations on the page, in the order the host made them; the live view replays them.
#include <cstddef>
#include <string>

namespace korvel {

struct PageOp {
    enum class Kind {
        Write,          // text: HTML appended to the open document
        Close,          // document.close(); the next Write opens a new document
        SetBgColor,     // text: colour text as given
        SetImageSrc,    // index: position in document.images; text: new source
        ClearLinkHref,  // index: position in document.links at the time of the change
        ScrollBy,       // index: pixels down
        OverflowXHidden // body.style.overflowX = "hidden"
    };
    Kind kind;
    std::string text;
    std::size_t index = 0;

    bool operator==(const PageOp&) const = default;
};

}  // namespace korvel
