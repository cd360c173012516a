/*
 * Answers questions about HTML elements by comparing a name with fixed lists, and restores the
 * mixed case of svg names. The tests compare exactly and see only the name, so a title inside svg
 * gets the same answers as an HTML one, and telling them apart is up to the caller. Some tests
 * build on others, so a change to the headings or the void elements also changes those that call
 * them.
 */
#include "page/ElementKinds.h"

#include <gumbo.h>

#include <algorithm>
#include <initializer_list>

namespace korvel {
namespace {

bool OneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

bool IsVoidElement(std::string_view name) {
    return OneOf(name, {"area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr", "img",
                        "input", "keygen", "link", "meta", "param", "source", "track", "wbr"});
}

// The HTML standard keeps the special and the formatting elements apart, so a name added here must
// not also be in IsFormattingElement.
bool IsSpecialElement(std::string_view name) {
    return IsVoidElement(name) || IsHeading(name) ||
           OneOf(name, {"address", "applet", "article", "aside", "blockquote", "body", "button", "caption",
                        "center", "colgroup", "dd", "details", "dir", "div", "dl", "dt", "fieldset",
                        "figcaption", "figure", "footer", "form", "frameset", "head", "header", "hgroup",
                        "html", "iframe", "li", "listing", "main", "marquee", "menu", "nav", "noembed",
                        "noframes", "noscript", "object", "ol", "p", "plaintext", "pre", "script", "search",
                        "section", "select", "style", "summary", "table", "tbody", "td", "template",
                        "textarea", "tfoot", "th", "thead", "title", "tr", "ul", "xmp"});
}

bool IsFormattingElement(std::string_view name) {
    return OneOf(name, {"a", "b", "big", "code", "em", "font", "i", "nobr", "s", "small", "strike", "strong",
                        "tt", "u"});
}

// "table" is left out: in the HTML standard it closes a paragraph or not depending on the
// document's quirks mode, which a name cannot tell.
bool ClosesParagraph(std::string_view name) {
    return IsHeading(name) ||
           OneOf(name, {"address", "article", "aside", "blockquote", "center", "details", "dialog", "dir",
                        "div", "dl", "fieldset", "figcaption", "figure", "footer", "header", "hgroup",
                        "main", "menu", "nav", "ol", "p", "search", "section", "summary", "ul", "pre",
                        "listing", "form", "li", "dd", "dt", "plaintext", "hr", "xmp"});
}

bool IsHeadContent(std::string_view name) {
    return OneOf(name, {"base", "basefont", "bgsound", "link", "meta", "title", "noscript", "noframes", "style",
                        "script", "template"});
}

// "font" is left out because in the HTML standard it breaks out only with a color, face or size
// attribute, which a name cannot show. The headings are spelled out here, so a change to IsHeading
// does not reach this list.
bool BreaksOutOfForeignContent(std::string_view name) {
    return OneOf(name, {"b", "big", "blockquote", "body", "br", "center", "code", "dd", "div", "dl", "dt",
                        "em", "embed", "h1", "h2", "h3", "h4", "h5", "h6", "head", "hr", "i", "img", "li",
                        "listing", "menu", "meta", "nobr", "ol", "p", "pre", "ruby", "s", "small", "span",
                        "strong", "strike", "sub", "sup", "table", "tt", "u", "ul", "var"});
}

bool IsHeading(std::string_view name) { return OneOf(name, {"h1", "h2", "h3", "h4", "h5", "h6"}); }

// title and textarea get RawText here but are not in HasRawText: tags inside them are not parsed,
// yet their character references are decoded.
std::optional<HtmlTokenizer::TextMode> TextModeOf(std::string_view name) {
    using Mode = HtmlTokenizer::TextMode;
    if (name == "script") return Mode::ScriptData;
    if (name == "plaintext") return Mode::PlainText;
    if (OneOf(name, {"style", "xmp", "iframe", "noembed", "noframes", "noscript", "title", "textarea"}))
        return Mode::RawText;
    return std::nullopt;
}

bool HasRawText(std::string_view name) {
    return OneOf(name, {"script", "style", "xmp", "iframe", "noembed", "noframes", "plaintext", "noscript"});
}

std::string SvgElementName(std::string_view lower) {
    // The piece carries its length, so lower needs no terminating NUL. A null answer means that
    // svg has no mixed-case spelling, and the name stays as it is.
    GumboStringPiece piece{lower.data(), lower.size()};
    const char* adjusted = gumbo_normalize_svg_tagname(&piece);
    return adjusted ? adjusted : std::string(lower);
}

std::string SvgAttributeName(std::string_view lower) {
    static const std::string_view kNames[] = {
        "attributeName", "attributeType", "baseFrequency", "baseProfile", "calcMode", "clipPathUnits",
        "diffuseConstant", "edgeMode", "filterUnits", "glyphRef", "gradientTransform", "gradientUnits",
        "kernelMatrix", "kernelUnitLength", "keyPoints", "keySplines", "keyTimes", "lengthAdjust",
        "limitingConeAngle", "markerHeight", "markerUnits", "markerWidth", "maskContentUnits", "maskUnits",
        "numOctaves", "pathLength", "patternContentUnits", "patternTransform", "patternUnits", "pointsAtX",
        "pointsAtY", "pointsAtZ", "preserveAlpha", "preserveAspectRatio", "primitiveUnits", "refX", "refY",
        "repeatCount", "repeatDur", "requiredExtensions", "requiredFeatures", "specularConstant",
        "specularExponent", "spreadMethod", "startOffset", "stdDeviation", "stitchTiles", "surfaceScale",
        "systemLanguage", "tableValues", "targetX", "targetY", "textLength", "viewBox", "viewTarget",
        "xChannelSelector", "yChannelSelector", "zoomAndPan"};
    for (std::string_view name : kNames) {
        // Equal lengths also keep lower[i] in range below.
        if (name.size() != lower.size()) continue;
        bool same = true;
        // Only the table's side is folded, so lower must already be in lower case: "viewbox" gives
        // "viewBox", while "VIEWBOX" matches nothing and comes back unchanged.
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = (name[i] >= 'A' && name[i] <= 'Z' ? name[i] + 32 : name[i]) == lower[i];
        if (same) return std::string(name);
    }
    return std::string(lower);
}

}  // namespace korvel
