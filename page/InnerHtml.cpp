/*
 * Rebuilds the page's inner HTML by parsing the stream again with Gumbo and serializing the
 * children of the root with the host's changes applied. The index speaks in stream offsets but the
 * parser sees UTF-8, so the offsets needed are translated during the conversion and the edits are
 * keyed by the results. From then on the text may be overwritten but must keep its length.
 */
#include "page/InnerHtml.h"

#include "page/GumboOptions.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

#include "base/Codec.h"
#include "page/AttributeValue.h"
#include "page/HtmlSerializer.h"

namespace korvel {

namespace {

// Each byte of the quest code page as UTF-8, computed once.
const std::array<std::string, 256>& ByteTable() {
    // Converting byte by byte relies on a code page where one byte is one character.
    static const std::array<std::string, 256> table = [] {
        std::array<std::string, 256> t;
        for (int b = 0; b < 256; ++b) t[b] = QuestCodec().toUtf8(std::string(1, static_cast<char>(b)));
        return t;
    }();
    return table;
}

// The stream in UTF-8, and where the given stream offsets (sorted) landed.
std::string ToUtf8(std::string_view stream, const std::vector<std::size_t>& offsets,
                   std::unordered_map<std::size_t, std::size_t>& moved) {
    const auto& table = ByteTable();
    std::string out;
    out.reserve(stream.size() + stream.size() / 2);
    std::size_t next = 0;
    // Runs one past the last byte so that an offset equal to the stream's size is recorded too.
    // The inner loop takes duplicates, such as the two ends of an empty noscript. If one earlier
    // byte grew to two, offset 5 lands on 6.
    for (std::size_t i = 0; i <= stream.size(); ++i) {
        while (next < offsets.size() && offsets[next] == i) moved[offsets[next++]] = out.size();
        if (i == stream.size()) break;
        const unsigned char b = stream[i];
        if (b < 0x80) out += static_cast<char>(b);
        else out += table[b];
    }
    return out;
}

// Must list each offset later looked up with moved.at(), which throws for a missing one; hence the
// same conditions and the same clipping of r.end.
std::vector<std::size_t> OffsetsToTranslate(const PageIndex& index, std::size_t streamSize) {
    std::vector<std::size_t> offsets;
    for (const auto& a : index.anchors())
        if (a.cleared) offsets.push_back(a.offset);
    for (const auto& img : index.images())
        if (img.hostSrc) offsets.push_back(img.offset);
    for (const auto& r : index.noscriptContents()) {
        offsets.push_back(r.begin);
        offsets.push_back(std::min(r.end, streamSize));
    }
    // ToUtf8() goes through the list with a single cursor, and an offset out of order would block
    // those after it.
    std::sort(offsets.begin(), offsets.end());
    return offsets;
}

// The view's parser runs with scripting on, so a noscript holds one text. The
// host's parser would read markup there; it gets blanks and the text is kept aside.
void SetNoscriptsAside(std::string& html, const PageIndex& index, std::size_t streamSize,
                       const std::unordered_map<std::size_t, std::size_t>& moved, SerializerEdits& edits) {
    for (const auto& r : index.noscriptContents()) {
        std::size_t begin = moved.at(r.begin), end = moved.at(std::min(r.end, streamSize));
        // Copied before the fill below destroys it. Blanks of equal length leave the other
        // translated offsets valid.
        edits.noscriptTexts[begin] = NormalizeLineEnds(std::string_view(html).substr(begin, end - begin));
        std::fill(html.begin() + begin, html.begin() + end, ' ');
    }
}

// Keys are offsets in the UTF-8 text, and values are converted to UTF-8 to match it.
SerializerEdits HostEdits(const PageIndex& index, const std::optional<std::string>& hostBgColor,
                          const std::unordered_map<std::size_t, std::size_t>& moved) {
    SerializerEdits edits;
    for (const auto& a : index.anchors())
        if (a.cleared) edits.elements[moved.at(a.offset)].removeHref = true;
    for (const auto& img : index.images())
        if (img.hostSrc) edits.elements[moved.at(img.offset)].src = QuestCodec().toUtf8(*img.hostSrc);
    if (hostBgColor) edits.bodyBgColor = QuestCodec().toUtf8(*hostBgColor);
    return edits;
}

}  // namespace

std::string InnerHtml(std::string_view stream, const PageIndex& index,
                      const std::optional<std::string>& hostBgColor) {
    std::unordered_map<std::size_t, std::size_t> moved;
    std::string html = ToUtf8(stream, OffsetsToTranslate(index, stream.size()), moved);
    SerializerEdits edits = HostEdits(index, hostBgColor, moved);
    // Has to come before the parse, and after HostEdits(), whose result it adds to.
    SetNoscriptsAside(html, index, stream.size(), moved, edits);
    // Gumbo's tree points into html, which must stay alive and unmodified until the output is
    // destroyed.
    GumboOutput* parsed = gumbo_parse_with_options(&QuietGumboOptions(), html.data(), html.size());
    std::string inner = SerializeChildren(parsed->root, edits);
    gumbo_destroy_output(&QuietGumboOptions(), parsed);
    return QuestCodec().fromUtf8(inner);
}

}  // namespace korvel
