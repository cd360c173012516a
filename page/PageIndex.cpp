/*
 * Turns the tags of a growing stream into index entries as the tokenizer reports them. Start and
 * end tags part ways in onTag, and start tags that belong to the document go on to indexElement,
 * which records anchors, images, sounds and body attributes. Two depth counters, for templates and
 * for svg/math, are shared by both handlers. The handlers also steer the tokenizer, because raw
 * text and foreign content change how the bytes after a tag are read.
 */
#include "page/PageIndex.h"

#include <algorithm>
#include <array>

#include "page/AttributeValue.h"
#include "page/ElementKinds.h"

namespace korvel {

namespace {

bool OneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// An absent attribute gives no value, a present one gives a value even if empty, so an a tag with
// an empty href still counts as a link.
std::optional<std::string> DecodedAttribute(const HtmlTag& tag, std::string_view name) {
    if (const HtmlAttribute* a = tag.attribute(name)) return DecodeAttributeValue(a->rawValue);
    return std::nullopt;
}

}  // namespace

PageIndex::PageIndex() : tokenizer_(*this) {}

void PageIndex::reset() {
    tokenizer_.reset();
    tables_.reset();
    elements_ = 0;
    anchors_.clear();
    live_.clear();
    images_.clear();
    sounds_.clear();
    bodyBgColor_.reset();
    bodyText_.reset();
    bodyAttributes_.clear();
    noscripts_.clear();
    templateDepth_ = foreignDepth_ = 0;
}

// Must cover the tags whose attributes indexElement reads; a case added there needs its name here.
bool PageIndex::wantsAttributes(std::string_view tagName) {
    return OneOf(tagName, {"a", "area", "img", "image", "body", "bgsound", "embed"});
}

void PageIndex::onTag(const HtmlTag& tag) {
    if (tag.nameCut) {
        if (!tag.endTag && templateDepth_ == 0) ++elements_;
        return;
    }
    tag.endTag ? onEndTag(tag) : onStartTag(tag);
}

void PageIndex::onStartTag(const HtmlTag& tag) {
    const std::string& name = tag.name;
    // However deep the svg/math nesting is, such a tag ends all of it at once and is then indexed
    // like any other tag.
    if (foreignDepth_ > 0 && BreaksOutOfForeignContent(name)) {
        foreignDepth_ = 0;
        tokenizer_.setForeignContent(false);
    }
    if (foreignDepth_ > 0) {
        if (templateDepth_ == 0) ++elements_;
        if ((name == "svg" || name == "math") && !tag.selfClosing) ++foreignDepth_;
        return;
    }
    // Indexed before the depth rises, so the template element itself counts and its contents do
    // not.
    if (templateDepth_ == 0) indexElement(tag);
    if (name == "template") ++templateDepth_;
    if ((name == "svg" || name == "math") && !tag.selfClosing) {
        ++foreignDepth_;
        tokenizer_.setForeignContent(true);
    } else if (auto mode = TextModeOf(name)) {
        tokenizer_.switchTo(*mode, name);
        if (name == "noscript") noscripts_.push_back({tag.endOffset, std::string_view::npos});
    }
}

void PageIndex::onEndTag(const HtmlTag& tag) {
    if (inDocument()) tables_.onEndTag(tag.name);
    if (tag.name == "template" && templateDepth_ > 0 && foreignDepth_ == 0) --templateDepth_;
    if ((tag.name == "svg" || tag.name == "math") && foreignDepth_ > 0 && --foreignDepth_ == 0)
        tokenizer_.setForeignContent(false);
    // Only a range that is still open gets an end; a stray end tag leaves finished ranges alone.
    if (tag.name == "noscript" && !noscripts_.empty() && noscripts_.back().end == std::string_view::npos)
        noscripts_.back().end = tag.offset;
}

// A start tag in the document proper (not in template contents or svg/math).
void PageIndex::indexElement(const HtmlTag& tag) {
    const std::string& name = tag.name;
    if (name == "html" || name == "head") return;  // the one html and head take its attributes
    if (name == "body") return mergeBodyAttributes(tag);
    elements_ += tables_.onStartTag(name);
    if (name == "a" || name == "area") {
        if (auto href = DecodedAttribute(tag, "href")) {
            // Taken before the push, so it is the position the new anchor is about to get: 0 for
            // the first.
            live_.push_back(anchors_.size());
            anchors_.push_back({tag.offset, std::move(*href)});
        }
    } else if (name == "img" || name == "image") {  // the parser turns <image> into <img>
        // Kept even without a src, so positions count the image tags themselves.
        images_.push_back({tag.offset, DecodedAttribute(tag, "src"), std::nullopt});
    } else if (name == "bgsound" || name == "embed") {
        if (auto sound = SoundElementOf(tag)) sounds_.push_back(std::move(*sound));
    }
}

// The first body tag gives the body its attributes; later ones add only the
// attributes it does not have yet.
void PageIndex::mergeBodyAttributes(const HtmlTag& tag) {
    // A body with bgcolor red, then one with bgcolor blue and text black, leaves red and black.
    if (!bodyBgColor_) bodyBgColor_ = DecodedAttribute(tag, "bgcolor");
    if (!bodyText_) bodyText_ = DecodedAttribute(tag, "text");
    for (const HtmlAttribute& a : tag.attributes) {
        if (a.name.find('\x01') != std::string::npos) continue;  // cut at the name limit
        auto same = [&](const HtmlAttribute& b) { return b.name == a.name; };
        if (std::none_of(bodyAttributes_.begin(), bodyAttributes_.end(), same)) bodyAttributes_.push_back(a);
    }
}

}  // namespace korvel
