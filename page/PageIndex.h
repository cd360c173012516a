#pragma once
// What the page's queries need, kept up to date while the stream is written:
// the anchors, images and sound elements in document order, the body's colour
// attributes, the number of elements and where raw-text noscript contents lie. It follows the
// tree builder only as far as these need (template contents and svg/math are
// told apart, row groups and rows that tables imply are counted; misnested
// markup that the parser repairs is not modelled).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <deque>
#include <vector>

#include "page/HtmlTokenizer.h"
#include "page/SoundElements.h"
#include "page/TableSections.h"

namespace korvel {

struct IndexedAnchor {
    std::size_t offset;  // of the start tag in the stream
    std::string href;    // decoded; emptied once cleared
    bool cleared = false;
};

struct IndexedImage {
    std::size_t offset;
    std::optional<std::string> src;      // decoded, as written in the page
    std::optional<std::string> hostSrc;  // set by the host, wins over src
};

struct StreamRange {
    std::size_t begin;
    std::size_t end;  // npos while the element is still open
};

class PageIndex : private HtmlTokenizer::Sink {
public:
    PageIndex();
    // Indexes the bytes appended to `stream` since the last call.
    void update(std::string_view stream) { tokenizer_.feed(stream); }
    void reset();

    std::size_t elementCount() const { return 3 + elements_; }  // html, head, body
    std::deque<IndexedAnchor>& anchors() { return anchors_; }
    const std::deque<IndexedAnchor>& anchors() const { return anchors_; }
    // Deques: growing them never moves what the page already holds.
    // Positions in anchors() of the links that still carry an href, in order.
    std::deque<std::size_t>& liveLinks() { return live_; }
    const std::deque<std::size_t>& liveLinks() const { return live_; }
    std::deque<IndexedImage>& images() { return images_; }
    const std::deque<IndexedImage>& images() const { return images_; }
    const std::deque<PageSound>& sounds() const { return sounds_; }
    const std::optional<std::string>& bodyBgColor() const { return bodyBgColor_; }
    const std::optional<std::string>& bodyText() const { return bodyText_; }
    // The body's attributes as the parser gives them: the first body tag's, then what
    // later ones add, values as written.
    const std::vector<HtmlAttribute>& bodyAttributes() const { return bodyAttributes_; }
    const std::vector<StreamRange>& noscriptContents() const { return noscripts_; }

private:
    bool wantsAttributes(std::string_view tagName) override;
    void onTag(const HtmlTag& tag) override;
    void onStartTag(const HtmlTag& tag);
    void onEndTag(const HtmlTag& tag);
    void indexElement(const HtmlTag& tag);
    void mergeBodyAttributes(const HtmlTag& tag);
    bool inDocument() const { return templateDepth_ == 0 && foreignDepth_ == 0; }

    HtmlTokenizer tokenizer_;
    TableSections tables_;
    std::size_t elements_ = 0;
    std::deque<IndexedAnchor> anchors_;
    std::deque<std::size_t> live_;
    std::deque<IndexedImage> images_;
    std::deque<PageSound> sounds_;
    std::optional<std::string> bodyBgColor_, bodyText_;
    std::vector<HtmlAttribute> bodyAttributes_;
    std::vector<StreamRange> noscripts_;
    int templateDepth_ = 0;
    int foreignDepth_ = 0;
};

}  // namespace korvel
