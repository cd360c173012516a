// Chunks written into the page document, with the host's changes between them, then
// every query, innerHtml() and the page's walk as korvel-cli prints it (writeHtml). The
// input is pieces split at '\x01'; a piece's first byte says what it is (see Apply). A
// document rebuilt from snapshotOps() must read back as the same page, and so must a page
// the menu kept and wrote back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "page/PageDocument.h"

namespace {

using korvel::PageDocument;
using korvel::PageOp;

std::size_t IndexOf(std::string_view text) {
    return text.empty() ? 0 : static_cast<unsigned char>(text[0]);
}

// The host sets sources to paths in a folder it knows (absolute ones), which hold no
// control characters (gumbo, which reads the page written back, takes those apart).
std::string PathPart(std::string_view text) {
    std::size_t end = 0;
    while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x20 && text[end] != 0x7f) ++end;
    return "/" + std::string(text.substr(0, end));
}

std::string ReadQueries(const PageDocument& page);

// The menu's way there and back: the page written back answers every query as the page
// kept did. (innerHtml() is gumbo's reading, which parts from the host's own on markup
// broken in ways no browser agrees on.)
void KeepAndWriteBack(PageDocument& page) {
    const std::string before = ReadQueries(page);
    const korvel::KeptPage kept = page.keepPage();
    page.close();
    page.write(kept.html);
    page.markWrittenBack(kept);
    if (kept.bgColor) page.setBgColor(*kept.bgColor);
    if (ReadQueries(page) != before) std::abort();
}

void Apply(PageDocument& page, std::string_view piece) {
    if (piece.empty()) return page.close();
    const char op = piece[0];
    const std::string_view rest = piece.substr(1);
    switch (op) {
        case 'C': return page.close();
        case 'B': return page.setBgColor(rest);
        case 'I': return page.setImageSrc(IndexOf(rest), PathPart(rest.empty() ? rest : rest.substr(1)));
        case 'L': return page.clearLinkHref(IndexOf(rest));
        case 'S': return page.scrollBy(static_cast<int>(IndexOf(rest)) - 128);
        case 'O': return page.setOverflowXHidden();
        case 'K': return KeepAndWriteBack(page);
        default: return page.write(piece);
    }
}

void Replay(PageDocument& page, const PageOp& op) {
    switch (op.kind) {
        case PageOp::Kind::Write: return page.write(op.text);
        case PageOp::Kind::Close: return page.close();
        case PageOp::Kind::SetBgColor: return page.setBgColor(op.text);
        case PageOp::Kind::SetImageSrc: return page.setImageSrc(op.index, op.text);
        case PageOp::Kind::ClearLinkHref: return page.clearLinkHref(op.index);
        case PageOp::Kind::ScrollBy: return page.scrollBy(static_cast<int>(op.index));
        case PageOp::Kind::OverflowXHidden: return page.setOverflowXHidden();
        case PageOp::Kind::Keep: return;  // a Write brings the page back whole anyway
    }
}

// Every query the host makes, for every index there is.
std::string ReadQueries(const PageDocument& page) {
    std::string all = page.bgColor() + "|" + page.fgColor() + "|";
    for (std::size_t i = 0; i < page.imageCount(); ++i) all += page.imageSrc(i) + "|";
    for (std::size_t i = 0; i < page.linkCount(); ++i) all += page.linkHref(i) + "|";
    for (std::size_t i = 0; i < page.soundCount(); ++i) all += page.sound(i).src + "|";
    return all + std::to_string(page.elementCount()) + "|";
}

std::string ReadAll(const PageDocument& page) {
    std::string all = ReadQueries(page) + page.innerHtml() + "|";
    page.writeHtml([&](std::string_view piece) { all.append(piece); });
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    PageDocument page;
    while (!input.empty()) {
        const std::size_t at = input.find('\x01');
        Apply(page, input.substr(0, at));
        input = at == std::string_view::npos ? std::string_view() : input.substr(at + 1);
    }
    const std::string read = ReadAll(page);
    page.takeOps();

    PageDocument copy;
    for (const PageOp& op : page.snapshotOps()) Replay(copy, op);
    if (ReadAll(copy) != read) std::abort();
    return 0;
}
