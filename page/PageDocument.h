#pragma once
// The page the player sees, owned by the host. It keeps the HTML written since the
// last open as one stream, indexes what queries need while it is written, and records
// every change as an operation that the live view replays (see PageOps.h).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "page/KeptPage.h"
#include "page/PageOps.h"
#include "page/SoundElements.h"

namespace korvel {

class PageVisitor;

class PageDocument {
public:
    PageDocument();
    ~PageDocument();
    PageDocument(const PageDocument&) = delete;
    PageDocument& operator=(const PageDocument&) = delete;

    // document.write: appends to the open stream; a chunk may end inside a tag,
    // an attribute value, a comment or an entity and the next chunk continues it.
    // A write after close() starts a new, empty document first.
    void write(std::string_view html);
    // document.close: ends the stream; the next write opens a new document.
    void close();

    // Colours as the browser reports them: "#rrggbb", lower case. The body's own
    // bgcolor/text attributes and colour names count; set values win over them.
    // Defaults when nothing set them: "#ffffff" and "#000000".
    void setBgColor(std::string_view colorText);
    std::string bgColor() const;
    std::string fgColor() const;
    // Whether the body gives a text colour of its own (else fgColor() is the default).
    bool hasFgColor() const;

    // document.images in document order. src() is the address as a blank page
    // reports it: a relative source comes back as "about:blank" + source; a source
    // with a scheme or starting with "/" comes back as written.
    std::size_t imageCount() const;
    std::string imageSrc(std::size_t index) const;
    void setImageSrc(std::size_t index, std::string_view src);

    // document.links: the anchors (and areas) that still carry an href, in document
    // order. clearLinkHref removes the attribute, so the anchor leaves the collection
    // and becomes inert text. Cost does not depend on how many links were cleared before.
    std::size_t linkCount() const;
    std::string linkHref(std::size_t index) const;
    void clearLinkHref(std::size_t index);
    // Every anchor (and area) written with an href, cleared ones included, in document
    // order: a link's ordinal here stays when links before it are cleared. anchorHref
    // is empty once the link is cleared.
    // The visible text of the first link whose href is `href` (see LinkText.h); empty
    // when no link has it. Reads the anchors' index and that link's own bytes.
    std::string linkText(std::string_view href) const;
    std::size_t anchorCount() const;
    bool anchorLive(std::size_t ordinal) const;
    std::string anchorHref(std::size_t ordinal) const;

    // The page's own sound elements in document order (see SoundElements.h); an element
    // counts once its start tag is complete.
    std::size_t soundCount() const;
    const PageSound& sound(std::size_t index) const;
    // Counts the documents opened so far: when it changes, the elements of the document
    // before, its sounds among them, are gone.
    std::size_t documentNumber() const;

    // Number of elements in document.all (html, head and body included).
    std::size_t elementCount() const;

    // documentElement.innerHTML as a browser serialises it, with the host's changes
    // (cleared links, repaired images, colours) applied. Costs time in proportion to
    // the page, and by the square of its depth on deeply nested or unclosed markup
    // (the tree builder's scope checks), so the player itself never asks for it;
    // everything above costs neither.
    std::string innerHtml() const;
    // The same text (for the pages PageWalk.h follows) in one pass, linear in the page
    // whatever its depth, handed to `out` piece by piece.
    void writeHtml(const std::function<void(std::string_view)>& out) const;
    // The page's elements, text and comments in document order (see PageWalk.h).
    void walk(PageVisitor& visitor) const;
    // The page as the menu keeps it (see KeptPage.h): in time linear in the stream.
    KeptPage keptPage() const;
    // keptPage() for the menu: an open page is numbered, and the view is told (Keep).
    KeptPage keepPage();
    // After `kept` was written into a new document: when the document is exactly that
    // page and nothing recorded since it opened, its write names the page it brings back.
    void markWrittenBack(const KeptPage& kept);
    // The raw stream written since the last open.
    const std::string& stream() const;

    // View-only operations (they change nothing the queries see).
    void scrollBy(int dy);
    void setOverflowXHidden();

    // Whether changes are recorded as operations (on at first). Off while the page is
    // built where no view follows it (a replay), which then takes it whole; turning it
    // off drops what was recorded.
    void setRecording(bool on);
    // Operations recorded since the last call, in order; consecutive writes merged.
    std::vector<PageOp> takeOps();
    // Operations that rebuild the whole current page in a fresh view.
    std::vector<PageOp> snapshotOps() const;

private:
    struct Impl;
    Impl* d;
};

}  // namespace korvel
