#include "page/PageWalk.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <unordered_map>
#include <utility>

#include "page/AttributeValue.h"
#include "page/ElementKinds.h"
#include "page/HtmlTokenizer.h"
#include "page/PageIndex.h"

namespace korvel {
namespace {

enum class Ns { Html, Svg, Math };
enum class Mode { BeforeHead, InHead, AfterHead, InBody };

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

bool OneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

std::string WithLfLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
            continue;
        }
        out += '\n';
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return out;
}

const std::initializer_list<std::string_view> kScope = {"applet", "caption", "table", "td", "th", "marquee",
                                                          "object", "template"};
const std::initializer_list<std::string_view> kButtonScope = {"button"};
const std::initializer_list<std::string_view> kListScope = {"ol", "ul"};
const std::initializer_list<std::string_view> kTableParts = {"caption", "col", "colgroup", "tbody", "td",
                                                               "tfoot", "th", "thead", "tr"};

// A host change to one start tag: a cleared link loses its href, a repaired image
// gets the host's source.
struct TagEdit {
    std::size_t offset;
    const std::string* src;
};

struct OpenElement {
    std::string name;  // as the visitor gets it
    Ns ns;
    bool special;
    std::vector<std::size_t>* positions;  // of the open elements of its name and namespace
    std::size_t formatting = kNone;       // its entry among the formatting elements
};

// Looks names up without making a string of them.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct FormattingEntry {
    std::string name;
    std::vector<WalkAttribute> attributes;
    std::size_t open = kNone;  // its place on the stack while it is open
    bool marker = false;       // a cell, caption, object or template began here
    bool removed = false;
};

class TreeWalk final : private HtmlTokenizer::Sink {
public:
    TreeWalk(std::string_view stream, const PageIndex& index, const std::optional<std::string>& hostBgColor,
             PageVisitor& visitor)
        : stream_(stream), index_(index), hostBgColor_(hostBgColor), visitor_(visitor), tokenizer_(*this, true) {
        CollectEdits();
        std::size_t first = 0;
        while (first < stream.size() && IsBlank(stream[first])) ++first;
        quirks_ = !StartsWithDoctype(stream.substr(first));
    }

    void Run() {
        tokenizer_.finish(stream_);
        EnterBody();
        PopTo(0);
        for (const std::string& data : trailingComments_) visitor_.comment(data);
    }

private:
    // --- tokens ---
    bool wantsAttributes(std::string_view) override { return true; }

    void onText(std::size_t begin, std::size_t end) override {
        std::string_view raw = stream_.substr(begin, end - begin);
        if (std::exchange(dropLineFeed_, false)) {
            if (raw.starts_with("\r\n")) raw.remove_prefix(2);
            else if (raw.starts_with("\n") || raw.starts_with("\r")) raw.remove_prefix(1);
        }
        if (raw.empty()) return;
        const OpenElement* current = stack_.empty() ? nullptr : &stack_.back();
        if (current && current->ns == Ns::Html && HasRawText(current->name))
            return visitor_.text(WithLfLineEnds(raw), true);
        if (current && current->ns == Ns::Html && OneOf(current->name, {"title", "textarea"}))
            return visitor_.text(DecodeText(raw, current->name), false);
        InsertText(DecodeText(raw, {}));
    }

    void onComment(std::size_t begin, std::size_t end) override {
        dropLineFeed_ = false;
        if (documentLevel_ || afterBody_ == 2) return;  // the document's own, outside its element
        std::string data = WithLfLineEnds(stream_.substr(begin, end - begin));
        if (afterBody_ == 1) return trailingComments_.push_back(std::move(data));
        visitor_.comment(data);
    }

    void onTag(const HtmlTag& tag) override {
        dropLineFeed_ = false;
        if (!tag.endTag || OneOf(tag.name, {"head", "body", "html", "br"})) documentLevel_ = false;
        if (tag.endTag) EndTag(tag);
        else StartTag(tag);
        tokenizer_.setForeignContent(ForeignCurrent());
    }

    // --- before the body ---
    void StartTag(const HtmlTag& tag) {
        while (mode_ != Mode::InBody && !InTemplate()) {
            if (HeadStart(tag)) return;
        }
        BodyStart(tag);
    }

    // False when the tag ended the mode and is to be read again in the next.
    bool HeadStart(const HtmlTag& tag) {
        const std::string& n = tag.name;
        if (n == "html" || (n == "head" && mode_ != Mode::BeforeHead)) return true;
        if (mode_ == Mode::BeforeHead) {
            Insert("head", n == "head" ? AttributesOf(tag) : std::vector<WalkAttribute>{}, Ns::Html);
            mode_ = Mode::InHead;
            return n == "head";
        }
        if (IsHeadContent(n)) {
            InsertHtml(tag);
            if (n == "template") PushMarker();
            return true;
        }
        if (mode_ == Mode::InHead) {
            PopHead();
            return false;
        }
        OpenBody();
        return n == "body";
    }

    void EndTag(const HtmlTag& tag) {
        const std::string& n = tag.name;
        while (mode_ != Mode::InBody && !InTemplate()) {
            const bool leaves = OneOf(n, {"body", "html", "br"});
            if (mode_ == Mode::BeforeHead) {
                if (!leaves && n != "head") return;
                Insert("head", {}, Ns::Html);
                mode_ = Mode::InHead;
                continue;
            }
            // What the head or the page after it holds (a style, a title) ends here.
            if (!leaves && (n != "head" || mode_ == Mode::AfterHead)) {
                if (!stack_.empty() && stack_.back().name == n && n != "head") Pop();
                return;
            }
            if (mode_ == Mode::InHead) {
                PopHead();
                if (n == "head") return;
            } else {
                OpenBody();
            }
        }
        BodyEnd(tag);
    }

    void PopHead() {
        PopTo(Top("head"));
        mode_ = Mode::AfterHead;
    }

    void OpenBody() {
        std::vector<WalkAttribute> attributes;
        bool bgColorSet = false;
        for (const HtmlAttribute& a : index_.bodyAttributes()) {
            attributes.push_back({a.name, DecodeAttributeValue(a.rawValue)});
            if (hostBgColor_ && a.name == "bgcolor") attributes.back().value = *hostBgColor_, bgColorSet = true;
        }
        if (hostBgColor_ && !bgColorSet) attributes.push_back({"bgcolor", *hostBgColor_});
        Insert("body", attributes, Ns::Html);
        mode_ = Mode::InBody;
    }

    // From wherever the page is before the body into the body.
    void EnterBody() {
        if (mode_ == Mode::BeforeHead) {
            Insert("head", {}, Ns::Html);
            mode_ = Mode::InHead;
        }
        if (mode_ == Mode::InHead) PopHead();
        if (mode_ == Mode::AfterHead) OpenBody();
    }

    void InsertText(std::string_view text) {
        while (mode_ != Mode::InBody && !InTemplate() && !text.empty()) {
            std::size_t blanks = 0;
            while (blanks < text.size() && IsBlank(text[blanks])) ++blanks;
            if (mode_ != Mode::BeforeHead && blanks > 0) visitor_.text(text.substr(0, blanks), false);
            text.remove_prefix(blanks);
            if (text.empty()) return;
            documentLevel_ = false;
            EnterBody();
        }
        if (text.empty()) return;
        if (afterBody_ && std::any_of(text.begin(), text.end(), [](char c) { return !IsBlank(c); })) afterBody_ = 0;
        Reconstruct();
        visitor_.text(text, false);
    }

    // --- the body ---
    void BodyStart(const HtmlTag& tag) {
        afterBody_ = 0;
        if (ForeignCurrent() && !AtIntegrationPoint()) {
            if (!BreaksOutOfForeignContent(tag.name)) return InsertForeign(tag, stack_.back().ns);
            while (ForeignCurrent() && !AtIntegrationPoint()) Pop();
        }
        while (!TableStart(tag)) {}
    }

    // The rules of the table that is open, if any; false when the tag is to be read again.
    bool TableStart(const HtmlTag& tag) {
        const std::string& n = tag.name;
        const std::string_view part = TablePart();
        const bool tablePart = OneOf(n, kTableParts);
        if (part.empty()) {
            if (!tablePart && n != "frame" && n != "head") InBodyStart(tag);
            return true;
        }
        if (part == "td" || part == "th" || part == "caption") {
            if (!tablePart) return InBodyStart(tag), true;
            PopTo(Top(part));
            return false;
        }
        if (part == "tr") {
            if (n == "td" || n == "th") return InsertHtml(tag), PushMarker(), true;
            if (!tablePart) return InBodyStart(tag), true;
            PopTo(Top("tr"));
            return false;
        }
        if (part == "colgroup") {
            if (n == "col") return InsertHtml(tag), true;
            PopTo(Top("colgroup"));
            return false;
        }
        if (part != "table") return RowGroupStart(tag, part);
        return TableOwnStart(tag);
    }

    bool RowGroupStart(const HtmlTag& tag, std::string_view group) {
        const std::string& n = tag.name;
        if (n == "tr") return InsertHtml(tag), true;
        if (n == "td" || n == "th") return Insert("tr", {}, Ns::Html), false;
        if (!OneOf(n, kTableParts)) return InBodyStart(tag), true;
        PopTo(Top(group));
        return false;
    }

    bool TableOwnStart(const HtmlTag& tag) {
        const std::string& n = tag.name;
        if (n == "caption") return InsertHtml(tag), PushMarker(), true;
        if (n == "colgroup" || n == "tbody" || n == "thead" || n == "tfoot") return InsertHtml(tag), true;
        if (n == "col") return Insert("colgroup", {}, Ns::Html), false;
        if (n == "td" || n == "th" || n == "tr") return Insert("tbody", {}, Ns::Html), false;
        if (n == "table") return PopTo(Top("table")), false;
        InBodyStart(tag);
        return true;
    }

    void InBodyStart(const HtmlTag& tag) {
        const std::string& n = tag.name;
        if (OneOf(n, {"html", "body", "frameset", "head"}) || (n == "form" && form_ != kNone && !InTemplate()))
            return;
        if (IsHeadContent(n)) {
            InsertHtml(tag);
            if (n == "template") PushMarker();
            return;
        }
        if (ClosesParagraph(n)) return BlockStart(tag);
        if (n == "table") {
            if (!quirks_) CloseParagraph();
            return InsertHtml(tag);
        }
        if (n == "svg" || n == "math") {
            Reconstruct();
            return InsertForeign(tag, n == "svg" ? Ns::Svg : Ns::Math);
        }
        if (IsFormattingElement(n)) return FormattingStart(tag);
        OtherStart(tag);
    }

    void BlockStart(const HtmlTag& tag) {
        const std::string& n = tag.name;
        if (n == "li") CloseListItem({"li"});
        if (n == "dd" || n == "dt") CloseListItem({"dd", "dt"});
        CloseParagraph();
        if (IsHeading(n) && !stack_.empty() && IsHeading(stack_.back().name)) Pop();
        if (n == "xmp") Reconstruct();
        InsertHtml(tag);
        if (n == "form") form_ = stack_.size() - 1;
        if (n == "pre" || n == "listing") dropLineFeed_ = true;
    }

    void FormattingStart(const HtmlTag& tag) {
        const std::string& n = tag.name;
        if (n == "a" || n == "nobr") {
            const std::size_t open = FindFormatting(n);
            if (open != kNone && (n == "a" || formatting_[open].open != kNone)) FormattingEnd(n);
        }
        Reconstruct();
        InsertHtml(tag);
        formatting_.push_back({stack_.back().name, lastAttributes_, stack_.size() - 1});
        stack_.back().formatting = formatting_.size() - 1;
    }

    void OtherStart(const HtmlTag& tag) {
        const std::string& n = tag.name;
        if (n == "button" && InScope(Top("button"), {})) PopTo(Top("button"));
        if ((n == "option" || n == "optgroup") && !stack_.empty() && stack_.back().name == "option") Pop();
        if (n != "textarea" && !OneOf(n, {"param", "source", "track", "iframe", "noembed", "noscript"}))
            Reconstruct();
        InsertHtml(tag);
        if (n == "applet" || n == "marquee" || n == "object") PushMarker();
        if (n == "textarea") dropLineFeed_ = true;
    }

    void BodyEnd(const HtmlTag& tag) {
        const std::string& n = tag.name;
        if (ForeignCurrent() && ForeignEnd(n)) return;
        if (n == "body" || n == "html") {
            if (Top("body") != kNone) afterBody_ = n == "body" ? 1 : 2;
            return;
        }
        if (n == "br") return Reconstruct(), InsertVoid("br", {});
        if (n == "p") {
            if (!InScope(Top("p"), kButtonScope)) Insert("p", {}, Ns::Html);
            return PopTo(Top("p"));
        }
        if (n == "form") return FormEnd();
        afterBody_ = 0;
        if (IsFormattingElement(n) && FormattingEnd(n)) return;
        if (OneOf(n, kTableParts) || n == "table") return TablePartEnd(n);
        if (IsHeading(n)) return HeadingEnd();
        BlockEnd(n);
    }

    void BlockEnd(const std::string& n) {
        const bool list = n == "li";
        if (list || n == "dd" || n == "dt" || (ClosesParagraph(n) && n != "p") ||
            OneOf(n, {"applet", "marquee", "object", "template", "button"})) {
            const std::size_t at = Top(n);
            if (!InScope(at, list ? kListScope : std::initializer_list<std::string_view>{})) return;
            PopTo(at);
            return;
        }
        // Any other end tag closes its element unless a special element lies above it.
        const std::size_t at = Top(n);
        if (at == kNone || (!special_.empty() && special_.back() > at)) return;
        PopTo(at);
    }

    void TablePartEnd(const std::string& n) {
        const std::size_t at = Top(n);
        if (!InScope(at, {}, true)) return;
        PopTo(at);
    }

    void HeadingEnd() {
        std::size_t at = kNone;
        for (std::string_view h : {"h1", "h2", "h3", "h4", "h5", "h6"}) {
            const std::size_t top = Top(h);
            if (top != kNone && (at == kNone || top > at)) at = top;
        }
        if (InScope(at, {})) PopTo(at);
    }

    void FormEnd() {
        const std::size_t at = std::exchange(form_, kNone);
        if (at != kNone && at == stack_.size() - 1) Pop();
    }

    // The adoption of a formatting element, as far as properly nested pages need it:
    // false when no such element is open or waiting to be opened again.
    bool FormattingEnd(const std::string& n) {
        const std::size_t entry = FindFormatting(n);
        if (entry == kNone) return false;
        const std::size_t at = formatting_[entry].open;
        if (at != kNone) {
            if (!InScope(at, {})) return true;
            PopTo(at);
        }
        RemoveFormatting(entry);
        return true;
    }

    // --- svg and math ---
    bool ForeignCurrent() const { return !stack_.empty() && stack_.back().ns != Ns::Html; }

    bool AtIntegrationPoint() const {
        const OpenElement& e = stack_.back();
        if (e.ns == Ns::Svg) return OneOf(e.name, {"foreignObject", "desc", "title"});
        return e.ns == Ns::Math && OneOf(e.name, {"mi", "mo", "mn", "ms", "mtext"});
    }

    void InsertForeign(const HtmlTag& tag, Ns ns) {
        if (tag.name == "svg") ns = Ns::Svg;
        if (tag.name == "math") ns = Ns::Math;
        std::vector<WalkAttribute> attributes = AttributesOf(tag);
        for (WalkAttribute& a : attributes) {
            if (ns == Ns::Svg) a.name = SvgAttributeName(a.name);
            else if (a.name == "definitionurl") a.name = "definitionURL";
        }
        Insert(ns == Ns::Svg ? SvgElementName(tag.name) : tag.name, attributes, ns);
        if (tag.selfClosing) Pop();
    }

    // An end tag closes the svg or math element of its name above every HTML element.
    bool ForeignEnd(const std::string& n) {
        const std::size_t svg = TopKey("svg:" + n), math = TopKey("math:" + n);
        const std::size_t at = svg == kNone ? math : (math == kNone ? svg : std::max(svg, math));
        if (at == kNone || (!html_.empty() && html_.back() > at)) return false;
        PopTo(at);
        return true;
    }

    // --- the stack of open elements ---
    void InsertHtml(const HtmlTag& tag) {
        lastAttributes_ = AttributesOf(tag);
        if (tag.name == "image") return InsertVoid("img", lastAttributes_);
        if (IsVoidElement(tag.name)) return InsertVoid(tag.name, lastAttributes_);
        Insert(tag.name, lastAttributes_, Ns::Html);
    }

    void InsertVoid(std::string_view name, const std::vector<WalkAttribute>& attributes) {
        visitor_.startElement(name, attributes, true);
    }

    void Insert(std::string name, const std::vector<WalkAttribute>& attributes, Ns ns) {
        visitor_.startElement(name, attributes, false);
        const std::string key = ns == Ns::Html ? name : (ns == Ns::Svg ? "svg:" : "math:") + Lower(name);
        const bool special = ns == Ns::Html && IsSpecialElement(name);
        std::vector<std::size_t>* positions = &positions_[key];  // map nodes stay where they are
        positions->push_back(stack_.size());
        if (ns == Ns::Html && OneOf(name, kTableParts)) ++tableParts_;
        if (special) special_.push_back(stack_.size());
        if (special && !OneOf(name, {"address", "div", "p"})) listBarrier_.push_back(stack_.size());
        if (ns == Ns::Html) html_.push_back(stack_.size());
        if (ns == Ns::Html)
            if (auto mode = TextModeOf(name)) tokenizer_.switchTo(*mode, name);
        stack_.push_back({std::move(name), ns, special, positions});
    }

    void Pop() {
        OpenElement& e = stack_.back();
        const std::size_t at = stack_.size() - 1;
        visitor_.endElement(e.name);
        e.positions->pop_back();
        if (e.ns == Ns::Html && OneOf(e.name, kTableParts)) --tableParts_;
        if (!special_.empty() && special_.back() == at) special_.pop_back();
        if (!listBarrier_.empty() && listBarrier_.back() == at) listBarrier_.pop_back();
        if (!html_.empty() && html_.back() == at) html_.pop_back();
        if (e.formatting != kNone) formatting_[e.formatting].open = kNone;
        if (form_ == at) form_ = kNone;
        const bool marked = e.ns == Ns::Html && OneOf(e.name, {"td", "th", "caption", "applet", "marquee",
                                                              "object", "template"});
        stack_.pop_back();
        if (marked) ClearToMarker();
    }

    void PopTo(std::size_t at) {
        if (at == kNone) return;
        while (stack_.size() > at) Pop();
    }

    std::size_t TopKey(std::string_view key) const {
        auto it = positions_.find(key);
        return it == positions_.end() || it->second.empty() ? kNone : it->second.back();
    }
    std::size_t Top(std::string_view name) const { return TopKey(name); }

    // Whether the element at `at` is in scope: no boundary element lies above it.
    bool InScope(std::size_t at, std::initializer_list<std::string_view> more, bool tableScope = false) const {
        if (at == kNone) return false;
        auto above = [&](std::string_view b) { const std::size_t p = Top(b); return p != kNone && p > at; };
        if (tableScope) return !above("table") && !above("template");
        return std::none_of(kScope.begin(), kScope.end(), above) && std::none_of(more.begin(), more.end(), above);
    }

    bool InTemplate() const { return Top("template") != kNone; }

    // The innermost table part that is open, which decides how table tags are read.
    std::string_view TablePart() const {
        std::string_view part;
        if (tableParts_ == 0 && Top("table") == kNone) return part;
        std::size_t at = kNone;
        for (std::string_view name : {"table", "caption", "colgroup", "tbody", "thead", "tfoot", "tr", "td", "th"}) {
            const std::size_t p = Top(name);
            if (p != kNone && (at == kNone || p > at)) at = p, part = name;
        }
        const std::size_t tmpl = Top("template");
        return at != kNone && (tmpl == kNone || tmpl < at) ? part : std::string_view();
    }

    void CloseParagraph() {
        const std::size_t at = Top("p");
        if (InScope(at, kButtonScope)) PopTo(at);
    }

    // An open list item closes when the next begins, unless a special element other
    // than address, div or p lies between.
    void CloseListItem(std::initializer_list<std::string_view> names) {
        std::size_t at = kNone;
        for (std::string_view n : names) {
            const std::size_t p = Top(n);
            if (p != kNone && (at == kNone || p > at)) at = p;
        }
        if (at != kNone && !listBarrier_.empty() && listBarrier_.back() == at) PopTo(at);
    }

    // --- formatting elements ---
    std::size_t FindFormatting(std::string_view name) const {
        for (std::size_t i = formatting_.size(); i-- > 0;) {
            const FormattingEntry& e = formatting_[i];
            if (e.marker) break;
            if (!e.removed && e.name == name) return i;
        }
        return kNone;
    }

    void RemoveFormatting(std::size_t entry) {
        formatting_[entry].removed = true;
        while (!formatting_.empty() && formatting_.back().removed) formatting_.pop_back();
    }

    void PushMarker() { formatting_.push_back({{}, {}, kNone, true}); }

    void ClearToMarker() {
        while (!formatting_.empty()) {
            FormattingEntry& e = formatting_.back();
            if (e.open != kNone) stack_[e.open].formatting = kNone;
            const bool marker = e.marker;
            formatting_.pop_back();
            if (marker) return;
        }
    }

    // Formatting elements that a block closed before their end tag open again.
    void Reconstruct() {
        std::size_t i = formatting_.size();
        while (i > 0 && !formatting_[i - 1].marker && formatting_[i - 1].open == kNone) --i;
        for (; i < formatting_.size(); ++i) {
            if (formatting_[i].removed) continue;
            const std::string name = formatting_[i].name;
            Insert(name, formatting_[i].attributes, Ns::Html);
            formatting_[i].open = stack_.size() - 1;
            stack_.back().formatting = i;
        }
    }

    // --- attributes and the host's changes ---
    void CollectEdits() {
        std::vector<TagEdit> links, images;
        for (const IndexedAnchor& a : index_.anchors())
            if (a.cleared) links.push_back({a.offset, nullptr});
        for (const IndexedImage& image : index_.images())
            if (image.hostSrc) images.push_back({image.offset, &*image.hostSrc});
        std::merge(links.begin(), links.end(), images.begin(), images.end(), std::back_inserter(edits_),
                   [](const TagEdit& x, const TagEdit& y) { return x.offset < y.offset; });
    }

    const TagEdit* EditOf(std::size_t offset) {
        while (nextEdit_ < edits_.size() && edits_[nextEdit_].offset < offset) ++nextEdit_;
        return nextEdit_ < edits_.size() && edits_[nextEdit_].offset == offset ? &edits_[nextEdit_] : nullptr;
    }

    std::vector<WalkAttribute> AttributesOf(const HtmlTag& tag) {
        const TagEdit* edit = EditOf(tag.offset);
        std::vector<WalkAttribute> attributes;
        attributes.reserve(tag.attributes.size() + 1);
        bool srcSet = false;
        for (const HtmlAttribute& a : tag.attributes) {
            if (edit && !edit->src && a.name == "href") continue;
            attributes.push_back({a.name, DecodeAttributeValue(a.rawValue)});
            if (edit && edit->src && a.name == "src") attributes.back().value = *edit->src, srcSet = true;
        }
        if (edit && edit->src && !srcSet) attributes.push_back({"src", *edit->src});
        return attributes;
    }

    static std::string Lower(std::string_view s) {
        std::string out(s);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c += 32;
        return out;
    }

    static bool StartsWithDoctype(std::string_view s) { return s.size() >= 9 && Lower(s.substr(0, 9)) == "<!doctype"; }

    std::string_view stream_;
    const PageIndex& index_;
    const std::optional<std::string>& hostBgColor_;
    PageVisitor& visitor_;
    HtmlTokenizer tokenizer_;
    Mode mode_ = Mode::BeforeHead;
    bool documentLevel_ = true;  // nothing but blanks, comments and a doctype so far
    int afterBody_ = 0;          // 1 after </body>, 2 after </html>
    bool quirks_ = true;
    bool dropLineFeed_ = false;  // a pre, listing or textarea drops the line feed that starts it
    std::vector<OpenElement> stack_;
    // By name (svg and math ones after "svg:" or "math:"), innermost last.
    std::unordered_map<std::string, std::vector<std::size_t>, NameHash, std::equal_to<>> positions_;
    int tableParts_ = 0;
    std::vector<std::size_t> special_, listBarrier_, html_;
    std::vector<FormattingEntry> formatting_;
    std::vector<WalkAttribute> lastAttributes_;
    std::size_t form_ = kNone;
    std::vector<std::string> trailingComments_;
    std::vector<TagEdit> edits_;
    std::size_t nextEdit_ = 0;
};

}  // namespace

void WalkPage(std::string_view stream, const PageIndex& index, const std::optional<std::string>& hostBgColor,
              PageVisitor& visitor) {
    TreeWalk(stream, index, hostBgColor, visitor).Run();
}

}  // namespace korvel
