/*
 * Holds one page as a stream of bytes, an index over it and the host's own changes, and logs each
 * change for the view. A write appends to the stream, updates the index and only marks where
 * unlogged text begins; any other recorded change first turns that text into a Write op, so the
 * log keeps the order of the calls. Queries about colours, images and links read the index and the
 * host's values. takeOps hands over the log since the last call, while snapshotOps builds a fresh
 * list from the present state.
 */
#include "page/PageDocument.h"

#include <optional>

#include "base/PathNames.h"
#include "page/Color.h"
#include "page/InnerHtml.h"
#include "page/LinkText.h"
#include "page/PageHtml.h"
#include "page/PageIndex.h"
#include "page/PageWalk.h"

namespace korvel {

namespace {

const char kDefaultBgColor[] = "#ffffff";
const char kDefaultFgColor[] = "#000000";

// The fallback serves both for a missing value and for one that NormalizeHtmlColor returns as
// empty.
std::string ColorOrDefault(const std::optional<std::string>& value, const char* fallback) {
    if (!value) return fallback;
    std::string color = NormalizeHtmlColor(*value);
    return color.empty() ? fallback : color;
}

}  // namespace

struct PageDocument::Impl {
    std::string stream;
    bool open = false;  // closed: the next write starts a new document
    std::size_t documentNumber = 0;
    PageIndex index;
    std::optional<std::string> hostBgColor;
    bool overflowXHidden = false;
    std::vector<PageOp> ops;
    // Consecutive writes form one op, kept as a range of the stream until needed.
    std::size_t pendingWriteFrom = std::string::npos;

    bool recording = true;

    // npos means nothing is pending. With 10 bytes already logged, writes of 5 and 3 bytes leave
    // the mark at 10 and become one op of 8 bytes. The mark is cleared even when recording is off.
    void flushWrite() {
        if (pendingWriteFrom == std::string::npos) return;
        if (recording) ops.push_back({PageOp::Kind::Write, stream.substr(pendingWriteFrom)});
        pendingWriteFrom = std::string::npos;
    }
    void record(PageOp op) {
        flushWrite();
        if (recording) ops.push_back(std::move(op));
    }
    void startNewDocument() {
        // The pending text is a range of the stream, so it must be copied out before the stream is
        // cleared.
        flushWrite();
        stream.clear();
        index.reset();
        hostBgColor.reset();
        open = true;
        ++documentNumber;
        pendingWriteFrom = 0;  // even an empty write opens the new document in the view
    }
};

PageDocument::PageDocument() : d(new Impl) {}
PageDocument::~PageDocument() { delete d; }

void PageDocument::write(std::string_view html) {
    if (!d->open) d->startNewDocument();
    if (html.empty()) return;
    if (d->pendingWriteFrom == std::string::npos) d->pendingWriteFrom = d->stream.size();
    d->stream.append(html);
    d->index.update(d->stream);
}

void PageDocument::close() {
    if (!d->open) return;  // closing a closed document does nothing in a browser either
    d->record({PageOp::Kind::Close, {}});
    d->open = false;
}

void PageDocument::setBgColor(std::string_view colorText) {
    d->hostBgColor = std::string(colorText);
    d->record({PageOp::Kind::SetBgColor, std::string(colorText)});
}

// A value the host set that gives no colour leaves the page on its default white,
// as the view shows it.
std::string PageDocument::bgColor() const {
    if (d->hostBgColor) return ColorOrDefault(d->hostBgColor, kDefaultBgColor);
    return ColorOrDefault(d->index.bodyBgColor(), kDefaultBgColor);
}

std::string PageDocument::fgColor() const { return ColorOrDefault(d->index.bodyText(), kDefaultFgColor); }

bool PageDocument::hasFgColor() const {
    return d->index.bodyText() && !NormalizeHtmlColor(*d->index.bodyText()).empty();
}

std::size_t PageDocument::imageCount() const { return d->index.images().size(); }

// A source set by the host wins and comes back as given. Otherwise "pic.gif" gives
// "about:blankpic.gif", while "/pic.gif" comes back unchanged; an index out of range or an image
// without a source gives an empty string.
std::string PageDocument::imageSrc(std::size_t index) const {
    if (index >= imageCount()) return {};
    const IndexedImage& image = d->index.images()[index];
    if (image.hostSrc) return *image.hostSrc;
    if (!image.src) return {};
    if (!UrlScheme(*image.src).empty() || image.src->starts_with("/")) return *image.src;
    return "about:blank" + *image.src;
}

void PageDocument::setImageSrc(std::size_t index, std::string_view src) {
    if (index >= imageCount()) return;
    d->index.images()[index].hostSrc = std::string(src);
    d->record({PageOp::Kind::SetImageSrc, std::string(src), index});
}

std::size_t PageDocument::linkCount() const { return d->index.liveLinks().size(); }

std::string PageDocument::linkHref(std::size_t index) const {
    if (index >= linkCount()) return {};
    return d->index.anchors()[d->index.liveLinks()[index]].href;
}

std::string PageDocument::linkText(std::string_view href) const {
    for (std::size_t position : d->index.liveLinks()) {
        const IndexedAnchor& anchor = d->index.anchors()[position];
        if (anchor.href == href) return LinkTextAt(d->stream, anchor.offset);
    }
    return {};
}

std::size_t PageDocument::anchorCount() const { return d->index.anchors().size(); }

bool PageDocument::anchorLive(std::size_t ordinal) const {
    return ordinal < anchorCount() && !d->index.anchors()[ordinal].cleared;
}

std::string PageDocument::anchorHref(std::size_t ordinal) const {
    return ordinal < anchorCount() ? d->index.anchors()[ordinal].href : std::string();
}

// The live list holds positions among the anchors, and erasing one shifts the links after it: with
// 0, 1, 2 live, clearing index 0 makes anchor 1 the new index 0. The anchor's own entry stays,
// which keeps the ordinals steady. The op carries the index from before the erase, which is the
// one that counts when the op is replayed in order.
void PageDocument::clearLinkHref(std::size_t index) {
    auto& live = d->index.liveLinks();
    if (index >= live.size()) return;
    IndexedAnchor& anchor = d->index.anchors()[live[index]];
    anchor.cleared = true;
    std::string().swap(anchor.href);
    live.erase(live.begin() + static_cast<std::ptrdiff_t>(index));
    d->record({PageOp::Kind::ClearLinkHref, {}, index});
}

std::size_t PageDocument::soundCount() const { return d->index.sounds().size(); }

// Unlike the other indexed queries, this one throws std::out_of_range on a bad index.
const PageSound& PageDocument::sound(std::size_t index) const { return d->index.sounds().at(index); }

std::size_t PageDocument::documentNumber() const { return d->documentNumber; }

std::size_t PageDocument::elementCount() const { return d->index.elementCount(); }

std::string PageDocument::innerHtml() const { return InnerHtml(d->stream, d->index, d->hostBgColor); }

void PageDocument::writeHtml(const std::function<void(std::string_view)>& out) const {
    WritePageHtml(d->stream, d->index, d->hostBgColor, out);
}

void PageDocument::walk(PageVisitor& visitor) const { WalkPage(d->stream, d->index, d->hostBgColor, visitor); }

KeptPage PageDocument::keptPage() const { return KeepPage(d->stream, d->index, d->hostBgColor); }

KeptPage PageDocument::keepPage() {
    KeptPage kept = keptPage();
    if (d->open) {
        kept.document = d->documentNumber;
        // Recording flushes pending text first, so the view has the whole page before it is told
        // to keep it.
        d->record({PageOp::Kind::Keep, {}, d->documentNumber});
    }
    return kept;
}

// A mark of 0 means the whole stream is still unlogged, since any other recorded change would have
// flushed it. The op is pushed directly, with the kept page's number, and the mark is cleared so
// that flushWrite does not log the same text again.
void PageDocument::markWrittenBack(const KeptPage& kept) {
    if (!d->recording || kept.document == 0 || !d->open || d->pendingWriteFrom != 0 || d->stream != kept.html) return;
    d->ops.push_back({PageOp::Kind::Write, d->stream, kept.document});
    d->pendingWriteFrom = std::string::npos;
}

const std::string& PageDocument::stream() const { return d->stream; }

void PageDocument::scrollBy(int dy) {
    // Widening through ptrdiff_t keeps the sign, so a negative dy can be had back by the reverse
    // casts.
    d->record({PageOp::Kind::ScrollBy, {}, static_cast<std::size_t>(static_cast<std::ptrdiff_t>(dy))});
}

void PageDocument::setOverflowXHidden() {
    d->overflowXHidden = true;
    d->record({PageOp::Kind::OverflowXHidden, {}});
}

void PageDocument::setRecording(bool on) {
    if (!on) {
        d->pendingWriteFrom = std::string::npos;
        std::vector<PageOp>().swap(d->ops);
    }
    d->recording = on;
}

std::vector<PageOp> PageDocument::takeOps() {
    d->flushWrite();
    std::vector<PageOp> ops;
    ops.swap(d->ops);
    return ops;
}

std::vector<PageOp> PageDocument::snapshotOps() const {
    std::vector<PageOp> ops;
    // An open document is written even when its stream is empty, because the write is what opens
    // it in the view.
    if (d->open || !d->stream.empty()) ops.push_back({PageOp::Kind::Write, d->stream});
    if (!d->open && !d->stream.empty()) ops.push_back({PageOp::Kind::Close, {}});
    if (d->overflowXHidden) ops.push_back({PageOp::Kind::OverflowXHidden, {}});
    if (d->hostBgColor) ops.push_back({PageOp::Kind::SetBgColor, *d->hostBgColor});
    const auto& images = d->index.images();
    for (std::size_t i = 0; i < images.size(); ++i)
        if (images[i].hostSrc) ops.push_back({PageOp::Kind::SetImageSrc, *images[i].hostSrc, i});
    // From the last anchor back, every anchor before a cleared one is still live,
    // so its position in document.links is its position among all anchors.
    const auto& anchors = d->index.anchors();
    // With anchors 0 and 2 of three cleared, the ops name 2 and then 0; clearing 0 first would
    // move anchor 2 to index 1.
    for (std::size_t i = anchors.size(); i-- > 0;)
        if (anchors[i].cleared) ops.push_back({PageOp::Kind::ClearLinkHref, {}, i});
    return ops;
}

}  // namespace korvel
