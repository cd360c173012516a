#include "page/KeptPage.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

#include "base/Ascii.h"
#include "page/PageIndex.h"
#include "page/TextWriter.h"

namespace korvel {
namespace {

struct AttributeSpan {
    std::size_t begin, nameEnd, end;  // the name from begin, the value up to end
};

// A complete start tag at `at` (its '<'), read as the HTML tokenizer reads it: where
// each attribute lies and where the tag ends. Only tags the index found complete are
// read, so the stream holds their '>'.
class StartTag {
public:
    // attributes: storage reused from tag to tag.
    StartTag(std::string_view s, std::size_t at, std::vector<AttributeSpan>& attributes)
        : s_(s), i_(at + 1), attributes_(attributes) {
        attributes_.clear();
        while (i_ < s_.size() && !IsAsciiSpace(s_[i_]) && s_[i_] != '/' && s_[i_] != '>') ++i_;
        while (NextAttribute()) {}
        end_ = i_;
    }
    std::size_t end() const { return end_; }  // of its '>'
    // "name=" and nothing but spaces up to the tag's end: an empty value.
    bool WaitsForValue(const AttributeSpan& a) const {
        if (a.end == a.nameEnd) return false;
        std::size_t k = a.end;
        while (k > a.nameEnd && IsAsciiSpace(s_[k - 1])) --k;
        return s_[k - 1] == '=';
    }
    const std::vector<AttributeSpan>& attributes() const { return attributes_; }
    bool Named(const AttributeSpan& a, std::string_view name) const {
        if (a.nameEnd - a.begin != name.size()) return false;
        for (std::size_t k = 0; k < name.size(); ++k)
            if (AsciiLower(s_[a.begin + k]) != name[k]) return false;
        return true;
    }

private:
    char At() const { return i_ < s_.size() ? s_[i_] : '>'; }
    void SkipSpaces() {
        while (i_ < s_.size() && IsAsciiSpace(s_[i_])) ++i_;
    }
    // False at the tag's end.
    bool NextAttribute() {
        for (;;) {
            SkipSpaces();
            if (At() == '>') return false;
            if (At() != '/') break;
            ++i_;  // a solidus not before '>' is skipped
        }
        AttributeSpan a{i_, 0, 0};
        ++i_;  // the first character belongs to the name, even '='
        while (i_ < s_.size() && !IsAsciiSpace(s_[i_]) && s_[i_] != '/' && s_[i_] != '>' && s_[i_] != '=') ++i_;
        a.nameEnd = a.end = i_;
        SkipSpaces();
        if (At() == '=') {
            ++i_;
            SkipSpaces();
            ReadValue();
            a.end = i_;
        }
        attributes_.push_back(a);
        return true;
    }
    void ReadValue() {
        const char quote = At();
        if (quote == '"' || quote == '\'') {
            const std::size_t close = s_.find(quote, i_ + 1);
            i_ = close == std::string_view::npos ? s_.size() : close + 1;
            return;
        }
        while (i_ < s_.size() && !IsAsciiSpace(s_[i_]) && s_[i_] != '>') ++i_;
    }

    std::string_view s_;
    std::size_t i_;
    std::size_t end_ = 0;
    std::vector<AttributeSpan>& attributes_;
};

void AppendAttributeText(std::string& out, std::string_view value) {
    for (std::size_t from = 0;;) {
        const std::size_t special = value.find_first_of("&\"", from);
        out.append(value.substr(from, special - from));
        if (special == std::string_view::npos) return;
        out += value[special] == '&' ? "&amp;" : "&quot;";
        from = special + 1;
    }
}

struct TagEdit {
    std::size_t offset;
    const std::string* src;  // an image's new source; null: a link loses its href
};

// The image's first src attribute (the one that counts) in its place with the new
// value, or a new one after the others, where the browser's src setter puts it.
void AppendImageSource(std::string& out, std::string_view stream, const StartTag& tag, const std::string& src,
                       std::size_t& copied) {
    const auto& attributes = tag.attributes();
    const auto first = std::find_if(attributes.begin(), attributes.end(),
                                    [&](const AttributeSpan& a) { return tag.Named(a, "src"); });
    const std::size_t from = first == attributes.end() ? tag.end() : first->begin;
    out.append(stream.substr(copied, from - copied));
    // After "name=" with no value the new attribute would be read as that value.
    if (first == attributes.end() && !attributes.empty() && tag.WaitsForValue(attributes.back())) out += "\"\"";
    out += first == attributes.end() ? " src=\"" : "src=\"";
    AppendAttributeText(out, src);
    out += '"';
    copied = first == attributes.end() ? tag.end() : first->end;
}

// Blanks for an href (as long as it was). Where an '=' follows, spaces alone would give
// a name without a value before them that '=' as its own: a solidus ends that name.
void AppendBlankedHref(std::string& out, std::string_view stream, const StartTag& tag, const AttributeSpan& a) {
    std::size_t next = a.end;
    while (next < tag.end() && IsAsciiSpace(stream[next])) ++next;
    const bool guard = next < tag.end() && stream[next] == '=';
    if (guard) out += '/';
    out.append(a.end - a.begin - (guard ? 1 : 0), ' ');
}

// A link's tag with every href blanked out (lengths kept), an image's with its new source.
void AppendEditedTag(std::string& out, std::string_view stream, const TagEdit& edit, std::size_t& copied,
                     std::vector<AttributeSpan>& attributes) {
    const StartTag tag(stream, edit.offset, attributes);
    if (edit.src) return AppendImageSource(out, stream, tag, *edit.src, copied);
    for (const AttributeSpan& a : tag.attributes()) {
        if (!tag.Named(a, "href")) continue;
        out.append(stream.substr(copied, a.begin - copied));
        AppendBlankedHref(out, stream, tag, a);
        copied = a.end;
    }
}

}  // namespace

KeptPage KeepPage(std::string_view stream, const PageIndex& index,
                  const std::optional<std::string>& hostBgColor) {
    std::vector<TagEdit> links, images, edits;
    std::size_t grows = 0;
    for (const IndexedAnchor& a : index.anchors())
        if (a.cleared) links.push_back({a.offset, nullptr});
    for (const IndexedImage& image : index.images()) {
        if (!image.hostSrc) continue;
        images.push_back({image.offset, &*image.hostSrc});
        grows += image.hostSrc->size() + 8;
    }
    // Both lists are in document order; a tag is a link or an image, never both.
    edits.reserve(links.size() + images.size());
    std::merge(links.begin(), links.end(), images.begin(), images.end(), std::back_inserter(edits),
               [](const TagEdit& x, const TagEdit& y) { return x.offset < y.offset; });
    KeptPage kept;
    kept.html.reserve(stream.size() + grows);
    std::size_t copied = 0;
    std::vector<AttributeSpan> attributes;
    for (const TagEdit& edit : edits) AppendEditedTag(kept.html, stream, edit, copied, attributes);
    kept.html.append(stream.substr(copied));
    kept.bgColor = hostBgColor;
    return kept;
}

void WriteKeptPage(TextWriter& writer, const KeptPage& kept) {
    writer.WriteHtml(kept.html, false);
    writer.page().markWrittenBack(kept);
    if (kept.bgColor) writer.page().setBgColor(*kept.bgColor);
}

}  // namespace korvel
