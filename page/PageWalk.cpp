/*
 * Follows the nesting of a page while its tokens arrive and reports it to a visitor as starts,
 * ends, text and comments. A tag passes through the head modes first, then through the rules of
 * the table part that is open, and then through the general body rules; svg and math content takes
 * its own way. Insert and Pop change the stack of open elements and tell the visitor in the same
 * step, and Pop also keeps the form position and the formatting list in line with the stack. Run
 * has to be called once, after construction, and closes whatever the page left open.
 */
#include "page/PageWalk.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>

#include "base/Ascii.h"
#include "page/AttributeValue.h"
#include "page/ElementKinds.h"
#include "page/HtmlTokenizer.h"
#include "page/FormattingList.h"
#include "page/OpenElements.h"
#include "page/TagAttributes.h"

namespace korvel {
namespace {

// The modes only move forward, one at a time, and the missing head or body is inserted on the way.
enum class Mode { BeforeHead, InHead, AfterHead, InBody };

bool OneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Extra barriers for scope lookups: a paragraph outside a button is not closed from inside it, and
// an li end tag in a nested list does not reach the item around that list.
const std::initializer_list<std::string_view> kButtonScope = {"button"};
const std::initializer_list<std::string_view> kListScope = {"ol", "ul"};
const std::initializer_list<std::string_view> kTableParts = {"caption", "col", "colgroup", "tbody", "td",
                                                               "tfoot", "th", "thead", "tr"};

class TreeWalk final : private HtmlTokenizer::Sink {
public:
    TreeWalk(std::string_view stream, const PageIndex& index, const std::optional<std::string>& hostBgColor,
             PageVisitor& visitor)
        : stream_(stream), hostBgColor_(hostBgColor), visitor_(visitor), tokenizer_(*this, true),
          attributes_(index) {
        // Blanks before the doctype do not matter. The result decides one thing here: whether a
        // table closes an open paragraph.
        std::size_t first = 0;
        while (first < stream.size() && IsAsciiSpace(stream[first])) ++first;
        quirks_ = !StartsWithDoctype(stream.substr(first));
    }

    // The order matters: the last tokens may still open elements, EnterBody then supplies what is
    // missing, and the held comments come after the end of the body. An empty stream gives the
    // start and end of a head, then the start and end of a body.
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
        // The flag is used up by the first text after the tag, whatever it begins with; a tag or
        // comment in between clears it. A CR LF pair counts as one line feed.
        if (std::exchange(dropLineFeed_, false)) {
            if (raw.starts_with("\r\n")) raw.remove_prefix(2);
            else if (raw.starts_with("\n") || raw.starts_with("\r")) raw.remove_prefix(1);
        }
        if (raw.empty()) return;
        // Text of these elements goes straight to the visitor. Through InsertText, the words of a
        // title would end the head and open the body.
        const OpenElement* current = open_.empty() ? nullptr : &open_.back();
        if (current && current->ns == Ns::Html && HasRawText(current->name))
            return visitor_.text(NormalizeLineEnds(raw), true);
        if (current && current->ns == Ns::Html && OneOf(current->name, {"title", "textarea"}))
            return visitor_.text(DecodeText(raw, current->name), false);
        InsertText(DecodeText(raw, {}));
    }

    void onComment(std::size_t begin, std::size_t end) override {
        dropLineFeed_ = false;
        if (documentLevel_ || afterBody_ == 2) return;  // the document's own, outside its element
        std::string data = NormalizeLineEnds(stream_.substr(begin, end - begin));
        // The body is still on the stack after its end tag, so the comment waits until Run has
        // ended it.
        if (afterBody_ == 1) return trailingComments_.push_back(std::move(data));
        visitor_.comment(data);
    }

    void onTag(const HtmlTag& tag) override {
        dropLineFeed_ = false;
        // Other end tags create no element at this point, so a comment after a stray p end tag
        // still belongs to the document.
        if (!tag.endTag || OneOf(tag.name, {"head", "body", "html", "br"})) documentLevel_ = false;
        if (tag.endTag) EndTag(tag);
        else StartTag(tag);
        // Any tag may have pushed or popped across the border of svg or math, so the tokenizer is
        // told after each one.
        tokenizer_.setForeignContent(ForeignCurrent());
    }

    // --- before the body ---
    void StartTag(const HtmlTag& tag) {
        // A div as the first tag takes three rounds: the head is inserted, the head is closed, the
        // body is opened. BodyStart then inserts the div. Inside a template the body rules apply
        // even while the mode is still that of the head.
        while (mode_ != Mode::InBody && !open_.InTemplate()) {
            if (HeadStart(tag)) return;
        }
        BodyStart(tag);
    }

    // False when the tag ended the mode and is to be read again in the next.
    bool HeadStart(const HtmlTag& tag) {
        const std::string& n = tag.name;
        if (n == "html" || (n == "head" && mode_ != Mode::BeforeHead)) return true;
        if (mode_ == Mode::BeforeHead) {
            // The tag's attributes go to the head only if it is a head tag; for another tag the
            // head is implied, stays bare, and the tag is read again.
            Insert("head", n == "head" ? attributes_.Of(tag) : std::vector<WalkAttribute>{}, Ns::Html);
            mode_ = Mode::InHead;
            return n == "head";
        }
        if (IsHeadContent(n)) {
            InsertHtml(tag);
            // Keeps formatting elements from outside from being opened again in the template; Pop
            // clears back to this marker when the template ends.
            if (n == "template") formatting_.PushMarker();
            return true;
        }
        if (mode_ == Mode::InHead) {
            PopHead();
            return false;
        }
        // Only AfterHead gets here. A body tag is used up by this, since OpenBody asks OfBody for
        // the attributes instead of reading them from the tag.
        OpenBody();
        return n == "body";
    }

    void EndTag(const HtmlTag& tag) {
        const std::string& n = tag.name;
        while (mode_ != Mode::InBody && !open_.InTemplate()) {
            // These end tags force their way into the body, creating what is missing, and are then
            // handled by BodyEnd. Others create nothing, except that a head end tag brings in an
            // implied head.
            const bool leaves = OneOf(n, {"body", "html", "br"});
            if (mode_ == Mode::BeforeHead) {
                if (!leaves && n != "head") return;
                Insert("head", {}, Ns::Html);
                mode_ = Mode::InHead;
                continue;
            }
            // What the head or the page after it holds (a style, a title) ends here.
            if (!leaves && (n != "head" || mode_ == Mode::AfterHead)) {
                if (!open_.empty() && open_.back().name == n && n != "head") Pop();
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
        // Also ends whatever is still open inside the head.
        PopTo(open_.Top("head"));
        mode_ = Mode::AfterHead;
    }

    void OpenBody() {
        Insert("body", attributes_.OfBody(hostBgColor_), Ns::Html);
        mode_ = Mode::InBody;
    }

    // From wherever the page is before the body into the body.
    void EnterBody() {
        // Each step sets the mode that the next one tests, so a page before its head runs through
        // all three.
        if (mode_ == Mode::BeforeHead) {
            Insert("head", {}, Ns::Html);
            mode_ = Mode::InHead;
        }
        if (mode_ == Mode::InHead) PopHead();
        if (mode_ == Mode::AfterHead) OpenBody();
    }

    void InsertText(std::string_view text) {
        while (mode_ != Mode::InBody && !open_.InTemplate() && !text.empty()) {
            std::size_t blanks = 0;
            while (blanks < text.size() && IsAsciiSpace(text[blanks])) ++blanks;
            // Blanks before the head are dropped; later ones are reported where they stand,
            // outside the body. After the head, a line feed followed by Hi gives the line feed,
            // the start of the body, then Hi.
            if (mode_ != Mode::BeforeHead && blanks > 0) visitor_.text(text.substr(0, blanks), false);
            text.remove_prefix(blanks);
            if (text.empty()) return;
            documentLevel_ = false;
            EnterBody();
        }
        if (text.empty()) return;
        // Visible text after the body's end tag goes back into the body, which is still open;
        // blanks leave the state as it is.
        if (afterBody_ && std::any_of(text.begin(), text.end(), [](char c) { return !IsAsciiSpace(c); })) afterBody_ = 0;
        Reconstruct();
        visitor_.text(text, false);
    }

    // --- the body ---
    void BodyStart(const HtmlTag& tag) {
        afterBody_ = 0;
        // At an integration point, such as foreignObject, the content is HTML again and follows
        // the table and body rules below.
        if (ForeignCurrent() && !AtIntegrationPoint()) {
            if (!BreaksOutOfForeignContent(tag.name)) return InsertForeign(tag, open_.back().ns);
            while (ForeignCurrent() && !AtIntegrationPoint()) Pop();
        }
        // Each round that returns false has popped a part or inserted an implied one. For a td
        // straight in a table, the first round inserts tbody, the second tr, and the third the td
        // itself.
        while (!TableStart(tag)) {}
    }

    // The rules of the table that is open, if any; false when the tag is to be read again.
    bool TableStart(const HtmlTag& tag) {
        const std::string& n = tag.name;
        const std::string_view part = open_.TablePart();
        const bool tablePart = OneOf(n, kTableParts);
        if (part.empty()) {
            // Outside a table these tags are dropped, and what they would have held stays in the
            // surrounding element.
            if (!tablePart && n != "frame" && n != "head") InBodyStart(tag);
            return true;
        }
        if (part == "td" || part == "th" || part == "caption") {
            if (!tablePart) return InBodyStart(tag), true;
            // A table part ends the open cell or caption first. For a tr in an unclosed td, the
            // cell ends, then the row, and the row group takes the new tr.
            PopTo(open_.Top(part));
            return false;
        }
        if (part == "tr") {
            // The marker keeps formatting from outside the cell out of it; Pop clears back to it
            // when the cell ends.
            if (n == "td" || n == "th") return InsertHtml(tag), formatting_.PushMarker(), true;
            if (!tablePart) return InBodyStart(tag), true;
            PopTo(open_.Top("tr"));
            return false;
        }
        if (part == "colgroup") {
            if (n == "col") return InsertHtml(tag), true;
            // Anything but a col ends the column group and is read again by the rules of the
            // table.
            PopTo(open_.Top("colgroup"));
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
        PopTo(open_.Top(group));
        return false;
    }

    bool TableOwnStart(const HtmlTag& tag) {
        const std::string& n = tag.name;
        if (n == "caption") return InsertHtml(tag), formatting_.PushMarker(), true;
        if (n == "colgroup" || n == "tbody" || n == "thead" || n == "tfoot") return InsertHtml(tag), true;
        if (n == "col") return Insert("colgroup", {}, Ns::Html), false;
        if (n == "td" || n == "th" || n == "tr") return Insert("tbody", {}, Ns::Html), false;
        // With no row or cell open, the second table ends the first, so the two become neighbours.
        if (n == "table") return PopTo(open_.Top("table")), false;
        InBodyStart(tag);
        return true;
    }

    void InBodyStart(const HtmlTag& tag) {
        const std::string& n = tag.name;
        // A second form is ignored while one is recorded as open, except inside a template.
        if (OneOf(n, {"html", "body", "frameset", "head"}) || (n == "form" && form_ != kNoElement && !open_.InTemplate()))
            return;
        if (IsHeadContent(n)) {
            InsertHtml(tag);
            if (n == "template") formatting_.PushMarker();
            return;
        }
        if (ClosesParagraph(n)) return BlockStart(tag);
        if (n == "table") {
            // Without a doctype the table stays inside the open paragraph; with one the paragraph
            // ends before it.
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
        // Items go first because ending one also ends the paragraph inside it; CloseParagraph then
        // deals with a paragraph that is still open around the new block.
        if (n == "li") CloseListItem({"li"});
        if (n == "dd" || n == "dt") CloseListItem({"dd", "dt"});
        CloseParagraph();
        // A heading straight inside a heading ends it, whatever the levels: an h2 in an open h1
        // follows the h1.
        if (IsHeading(n) && !open_.empty() && IsHeading(open_.back().name)) Pop();
        if (n == "xmp") Reconstruct();
        InsertHtml(tag);
        if (n == "form") form_ = open_.size() - 1;
        // Set after onTag has cleared the flag for this tag, so that it reaches the text that
        // comes next.
        if (n == "pre" || n == "listing") dropLineFeed_ = true;
    }

    void FormattingStart(const HtmlTag& tag) {
        const std::string& n = tag.name;
        if (n == "a" || n == "nobr") {
            const std::size_t open = formatting_.Find(n);
            // A new link ends the old one, so links never nest this way. An a that is merely
            // waiting to be reopened is dropped as well; a waiting nobr is kept.
            if (open != kNoElement && (n == "a" || formatting_.at(open).open != kNoElement)) FormattingEnd(n);
        }
        Reconstruct();
        InsertHtml(tag);
        // Relies on InsertHtml just before it, which pushed the element and filled
        // lastAttributes_.
        formatting_.Push(open_, lastAttributes_);
    }

    void OtherStart(const HtmlTag& tag) {
        const std::string& n = tag.name;
        if (n == "button" && open_.InScope(open_.Top("button"), {})) PopTo(open_.Top("button"));
        if ((n == "option" || n == "optgroup") && !open_.empty() && open_.back().name == "option") Pop();
        // These elements do not make closed formatting elements open again in front of them.
        if (n != "textarea" && !OneOf(n, {"param", "source", "track", "iframe", "noembed", "noscript"}))
            Reconstruct();
        InsertHtml(tag);
        if (n == "applet" || n == "marquee" || n == "object") formatting_.PushMarker();
        if (n == "textarea") dropLineFeed_ = true;
    }

    void BodyEnd(const HtmlTag& tag) {
        const std::string& n = tag.name;
        if (ForeignCurrent() && ForeignEnd(n)) return;
        if (n == "body" || n == "html") {
            // Nothing is popped: the state decides where later comments go, and later content can
            // still join the body.
            if (open_.Top("body") != kNoElement) afterBody_ = n == "body" ? 1 : 2;
            return;
        }
        if (n == "br") return Reconstruct(), InsertVoid("br", {});
        if (n == "p") {
            // A p end tag without an open paragraph yields an empty one, a start followed by its
            // end.
            if (!open_.InScope(open_.Top("p"), kButtonScope)) Insert("p", {}, Ns::Html);
            return PopTo(open_.Top("p"));
        }
        if (n == "form") return FormEnd();
        afterBody_ = 0;
        // False means the tag matched no formatting entry, and it falls through to the general
        // rules.
        if (IsFormattingElement(n) && FormattingEnd(n)) return;
        if (OneOf(n, kTableParts) || n == "table") return TablePartEnd(n);
        if (IsHeading(n)) return HeadingEnd();
        BlockEnd(n);
    }

    void BlockEnd(const std::string& n) {
        const bool list = n == "li";
        if (list || n == "dd" || n == "dt" || (ClosesParagraph(n) && n != "p") ||
            OneOf(n, {"applet", "marquee", "object", "template", "button"})) {
            const std::size_t at = open_.Top(n);
            if (!open_.InScope(at, list ? kListScope : std::initializer_list<std::string_view>{})) return;
            PopTo(at);
            return;
        }
        // Any other end tag closes its element unless a special element lies above it.
        const std::size_t at = open_.Top(n);
        // With a div open inside a span, the span's end tag is ignored and both stay open.
        if (at == kNoElement || (open_.TopSpecial() != kNoElement && open_.TopSpecial() > at)) return;
        PopTo(at);
    }

    void TablePartEnd(const std::string& n) {
        const std::size_t at = open_.Top(n);
        if (!open_.InTableScope(at)) return;
        // Ends everything above the part too: a table end tag in an open cell closes cell, row,
        // row group and table.
        PopTo(at);
    }

    void HeadingEnd() {
        // The levels need not match; an h3 end tag closes an open h2.
        const std::size_t at = open_.TopOf({"h1", "h2", "h3", "h4", "h5", "h6"});
        if (open_.InScope(at, {})) PopTo(at);
    }

    void FormEnd() {
        // The position is forgotten even if the form is not the current element. The form then
        // stays open until something around it ends, but a new form may start.
        const std::size_t at = std::exchange(form_, kNoElement);
        if (at != kNoElement && at == open_.size() - 1) Pop();
    }

    // The adoption of a formatting element, as far as properly nested pages need it:
    // false when no such element is open or waiting to be opened again.
    bool FormattingEnd(const std::string& n) {
        const std::size_t entry = formatting_.Find(n);
        if (entry == kNoElement) return false;
        const std::size_t at = formatting_.at(entry).open;
        if (at != kNoElement) {
            // The element lies behind a scope barrier: the tag is used up without effect.
            if (!open_.InScope(at, {})) return true;
            // Popping comes before Remove because Pop writes to the entry through its index. Other
            // formatting elements closed on the way keep their entries: after b, i and the end of
            // b, the next text opens the i again.
            PopTo(at);
        }
        formatting_.Remove(entry);
        return true;
    }

    // --- svg and math ---
    bool ForeignCurrent() const { return !open_.empty() && open_.back().ns != Ns::Html; }

    // Needs a non-empty stack; callers ask ForeignCurrent first. The svg names are compared in the
    // case in which InsertForeign stored them.
    bool AtIntegrationPoint() const {
        const OpenElement& e = open_.back();
        if (e.ns == Ns::Svg) return OneOf(e.name, {"foreignObject", "desc", "title"});
        return e.ns == Ns::Math && OneOf(e.name, {"mi", "mo", "mn", "ms", "mtext"});
    }

    void InsertForeign(const HtmlTag& tag, Ns ns) {
        // Children take the kind of their parent, but svg and math tags set their own, so each can
        // nest in the other.
        if (tag.name == "svg") ns = Ns::Svg;
        if (tag.name == "math") ns = Ns::Math;
        std::vector<WalkAttribute> attributes = attributes_.Of(tag);
        for (WalkAttribute& a : attributes) {
            if (ns == Ns::Svg) a.name = SvgAttributeName(a.name);
            else if (a.name == "definitionurl") a.name = "definitionURL";
        }
        Insert(ns == Ns::Svg ? SvgElementName(tag.name) : tag.name, attributes, ns);
        // The slash counts only here; the visitor still gets a start and an end, not a void
        // element.
        if (tag.selfClosing) Pop();
    }

    // An end tag closes the svg or math element of its name above every HTML element.
    bool ForeignEnd(const std::string& n) {
        const std::size_t svg = open_.Top("svg:" + n), math = open_.Top("math:" + n);
        // The innermost of the two wins. With an HTML element above it the tag is left to the HTML
        // rules.
        const std::size_t at = svg == kNoElement ? math : (math == kNoElement ? svg : std::max(svg, math));
        if (at == kNoElement || (open_.TopHtml() != kNoElement && open_.TopHtml() > at)) return false;
        PopTo(at);
        return true;
    }

    // --- the stack of open elements ---
    void InsertHtml(const HtmlTag& tag) {
        lastAttributes_ = attributes_.Of(tag);
        if (tag.name == "image") return InsertVoid("img", lastAttributes_);
        // Void elements never enter the stack, so no Pop will report an end for them.
        if (IsVoidElement(tag.name)) return InsertVoid(tag.name, lastAttributes_);
        Insert(tag.name, lastAttributes_, Ns::Html);
    }

    void InsertVoid(std::string_view name, const std::vector<WalkAttribute>& attributes) {
        visitor_.startElement(name, attributes, true);
    }

    void Insert(std::string name, const std::vector<WalkAttribute>& attributes, Ns ns) {
        visitor_.startElement(name, attributes, false);
        // Only HTML elements switch the tokenizer; an svg title is read as ordinary content.
        if (ns == Ns::Html)
            if (auto mode = TextModeOf(name)) tokenizer_.switchTo(*mode, name);
        // Comes last because it moves the name away, which the visitor and the tokenizer still
        // needed.
        open_.Push(std::move(name), ns);
    }

    void Pop() {
        const std::size_t at = open_.size() - 1;
        const OpenElement e = open_.Pop();
        visitor_.endElement(e.name);
        // The entry stays in the list but no longer points into the stack, which is what lets
        // Reconstruct open it again.
        if (e.formatting != kNoElement) formatting_.at(e.formatting).open = kNoElement;
        if (form_ == at) form_ = kNoElement;
        // The same elements for which PushMarker is called; the two sets have to agree, or markers
        // are left behind or cleared too early.
        if (e.ns == Ns::Html && OneOf(e.name, {"td", "th", "caption", "applet", "marquee", "object", "template"}))
            formatting_.ClearToMarker(open_);
    }

    // Ends the element at this position as well: with five open, PopTo(3) pops positions 4 and 3.
    // A failed lookup may be passed in and does nothing.
    void PopTo(std::size_t at) {
        if (at == kNoElement) return;
        while (open_.size() > at) Pop();
    }

    void CloseParagraph() {
        const std::size_t at = open_.Top("p");
        if (open_.InScope(at, kButtonScope)) PopTo(at);
    }

    // An open list item closes when the next begins, unless a special element other
    // than address, div or p lies between.
    void CloseListItem(std::initializer_list<std::string_view> names) {
        const std::size_t at = open_.TopOf(names);
        if (at != kNoElement && open_.TopListBarrier() == at) PopTo(at);
    }

    // --- formatting elements ---
    // Formatting elements that a block closed before their end tag open again.
    void Reconstruct() {
        for (std::size_t i = formatting_.FirstToReopen(); i < formatting_.size(); ++i) {
            if (formatting_.at(i).removed) continue;
            const FormattingEntry entry = formatting_.at(i);
            Insert(entry.name, entry.attributes, Ns::Html);
            // Entry and stack element point at each other again, so that Pop can undo the link. If
            // a paragraph closed a b, text in the next paragraph starts a new b with the same
            // attributes.
            formatting_.at(i).open = open_.size() - 1;
            open_.back().formatting = i;
        }
    }

    static bool StartsWithDoctype(std::string_view s) { return s.size() >= 9 && AsciiLower(s.substr(0, 9)) == "<!doctype"; }

    std::string_view stream_;
    const std::optional<std::string>& hostBgColor_;
    PageVisitor& visitor_;
    HtmlTokenizer tokenizer_;
    Mode mode_ = Mode::BeforeHead;
    bool documentLevel_ = true;  // nothing but blanks, comments and a doctype so far
    int afterBody_ = 0;          // 1 after </body>, 2 after </html>
    bool quirks_ = true;
    bool dropLineFeed_ = false;  // a pre, listing or textarea drops the line feed that starts it
    OpenElements open_;
    FormattingList formatting_;
    TagAttributes attributes_;
    std::vector<WalkAttribute> lastAttributes_;
    // Position on the stack of the form that is open, which Pop clears when it removes that
    // position.
    std::size_t form_ = kNoElement;
    std::vector<std::string> trailingComments_;
};

}  // namespace

void WalkPage(std::string_view stream, const PageIndex& index, const std::optional<std::string>& hostBgColor,
              PageVisitor& visitor) {
    TreeWalk(stream, index, hostBgColor, visitor).Run();
}

}  // namespace korvel
