#pragma once
// Start tags' attributes as the page walk hands them on: values decoded, with the
// host's changes to single elements (a cleared link has no href, a repaired image the
// host's source), and the body's from every body tag with the host's background.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "page/HtmlTokenizer.h"
#include "page/PageWalk.h"

namespace korvel {

class PageIndex;

class TagAttributes {
public:
    explicit TagAttributes(const PageIndex& index);
    // Tags in stream order: each host change is found by the offset of its tag.
    std::vector<WalkAttribute> Of(const HtmlTag& tag);
    std::vector<WalkAttribute> OfBody(const std::optional<std::string>& hostBgColor) const;

private:
    struct TagEdit {
        std::size_t offset;
        const std::string* src;  // null: the link loses its href
    };
    const TagEdit* EditAt(std::size_t offset);

    const PageIndex& index_;
    std::vector<TagEdit> edits_;
    std::size_t next_ = 0;
};

}  // namespace korvel
