/*
 * Decodes a start tag's attributes and lays the host's changes over them. The constructor gathers
 * cleared links and replaced image sources into one list sorted by offset, and Of walks that list
 * alongside the tags with a cursor that only moves forward. OfBody uses neither the list nor the
 * cursor, so it can be called at any point.
 */
#include "page/TagAttributes.h"

#include <algorithm>
#include <iterator>

#include "page/AttributeValue.h"
#include "page/PageIndex.h"

namespace korvel {

TagAttributes::TagAttributes(const PageIndex& index) : index_(index) {
    std::vector<TagEdit> links, images;
    for (const IndexedAnchor& a : index.anchors())
        if (a.cleared) links.push_back({a.offset, nullptr});
    // The edit points at the index's own string, so the index must outlive this object and leave
    // its images in place.
    for (const IndexedImage& image : index.images())
        if (image.hostSrc) images.push_back({image.offset, &*image.hostSrc});
    // Both are in document order; a tag is a link or an image, never both.
    std::merge(links.begin(), links.end(), images.begin(), images.end(), std::back_inserter(edits_),
               [](const TagEdit& x, const TagEdit& y) { return x.offset < y.offset; });
}

// With edits at 10 and 40, asking for 25 moves the cursor to 40, and a later request for 10 finds
// nothing.
const TagAttributes::TagEdit* TagAttributes::EditAt(std::size_t offset) {
    while (next_ < edits_.size() && edits_[next_].offset < offset) ++next_;
    return next_ < edits_.size() && edits_[next_].offset == offset ? &edits_[next_] : nullptr;
}

std::vector<WalkAttribute> TagAttributes::Of(const HtmlTag& tag) {
    const TagEdit* edit = EditAt(tag.offset);
    std::vector<WalkAttribute> attributes;
    attributes.reserve(tag.attributes.size() + 1);
    bool srcSet = false;
    for (const HtmlAttribute& a : tag.attributes) {
        if (edit && !edit->src && a.name == "href") continue;
        attributes.push_back({a.name, DecodeAttributeValue(a.rawValue)});
        if (edit && edit->src && a.name == "src" && !srcSet) attributes.back().value = *edit->src, srcSet = true;
    }
    if (edit && edit->src && !srcSet) attributes.push_back({"src", *edit->src});
    return attributes;
}

std::vector<WalkAttribute> TagAttributes::OfBody(const std::optional<std::string>& hostBgColor) const {
    std::vector<WalkAttribute> attributes;
    bool bgColorSet = false;
    for (const HtmlAttribute& a : index_.bodyAttributes()) {
        attributes.push_back({a.name, DecodeAttributeValue(a.rawValue)});
        // Each bgcolor is replaced, not just the first, since several body tags may have brought
        // one.
        if (hostBgColor && a.name == "bgcolor") attributes.back().value = *hostBgColor, bgColorSet = true;
    }
    if (hostBgColor && !bgColorSet) attributes.push_back({"bgcolor", *hostBgColor});
    return attributes;
}

}  // namespace korvel
