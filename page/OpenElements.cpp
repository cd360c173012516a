/*
 * Keeps the tree builder's stack together with indexes over it, so a scope question is answered
 * from a few last entries and not by walking the stack. Push records the new element's position in
 * the list for its name and in each class list it belongs to, and Pop takes it out of the same
 * lists. Positions count from the bottom, so every list rises and its last entry is the innermost
 * element. The scope checks need only compare positions, the larger being the deeper.
 */
#include "page/OpenElements.h"

#include <algorithm>

#include "base/Ascii.h"
#include "page/ElementKinds.h"

namespace korvel {
namespace {

const std::initializer_list<std::string_view> kScope = {"applet", "caption", "table", "td", "th", "marquee",
                                                          "object", "template"};
const std::initializer_list<std::string_view> kTableParts = {"caption", "colgroup", "tbody", "td", "tfoot",
                                                               "th", "thead", "tr"};

bool OneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Foreign names get a prefix, so that Top("title") does not find an svg title; "foreignObject" in
// svg becomes "svg:foreignobject".
std::string KeyOf(const std::string& name, Ns ns) {
    if (ns == Ns::Html) return name;
    std::string key = ns == Ns::Svg ? "svg:" : "math:";
    key += AsciiLower(name);
    return key;
}

}  // namespace

void OpenElements::Push(std::string name, Ns ns) {
    const std::size_t at = stack_.size();
    const bool html = ns == Ns::Html;
    const bool special = html && IsSpecialElement(name);
    std::vector<std::size_t>* positions = &positions_[KeyOf(name, ns)];  // map nodes stay where they are
    positions->push_back(at);
    if (html && OneOf(name, kTableParts)) ++tableParts_;
    if (special) special_.push_back(at);
    if (special && !OneOf(name, {"address", "div", "p"})) listBarrier_.push_back(at);
    if (html) html_.push_back(at);
    stack_.push_back({std::move(name), ns, special, positions, kNoElement});
}

// The stack must not be empty. After the shrink, size() is the position the element held, so a
// list whose last entry equals it holds this very element.
OpenElement OpenElements::Pop() {
    OpenElement e = std::move(stack_.back());
    stack_.pop_back();
    const std::size_t at = stack_.size();
    e.positions->pop_back();
    if (e.ns == Ns::Html && OneOf(e.name, kTableParts)) --tableParts_;
    if (TopSpecial() == at) special_.pop_back();
    if (TopListBarrier() == at) listBarrier_.pop_back();
    if (TopHtml() == at) html_.pop_back();
    return e;
}

std::size_t OpenElements::Top(std::string_view name) const {
    auto it = positions_.find(name);
    return it == positions_.end() || it->second.empty() ? kNoElement : it->second.back();
}

std::size_t OpenElements::TopOf(std::initializer_list<std::string_view> names) const {
    std::size_t at = kNoElement;
    for (std::string_view name : names) {
        const std::size_t p = Top(name);
        if (p != kNoElement && (at == kNoElement || p > at)) at = p;
    }
    return at;
}

// Top gives the innermost of each boundary, so one comparison per name is enough. An element that
// is itself a boundary stays in scope: a td at 5 with no boundary at 6 or above.
bool OpenElements::InScope(std::size_t position, std::initializer_list<std::string_view> more) const {
    if (position == kNoElement) return false;
    auto above = [&](std::string_view b) { const std::size_t p = Top(b); return p != kNoElement && p > position; };
    return std::none_of(kScope.begin(), kScope.end(), above) && std::none_of(more.begin(), more.end(), above);
}

bool OpenElements::InTableScope(std::size_t position) const {
    if (position == kNoElement) return false;
    const std::size_t boundary = TopOf({"table", "template"});
    return boundary == kNoElement || boundary <= position;
}

// With table at 2, tbody 3, tr 4 and td 5 the result is "td"; a template at 6 makes it empty, one
// at 1 does not.
std::string_view OpenElements::TablePart() const {
    if (tableParts_ == 0 && Top("table") == kNoElement) return {};
    std::string_view part;
    std::size_t at = kNoElement;
    for (std::string_view name : {"table", "caption", "colgroup", "tbody", "thead", "tfoot", "tr", "td", "th"}) {
        const std::size_t p = Top(name);
        if (p != kNoElement && (at == kNoElement || p > at)) at = p, part = name;
    }
    const std::size_t tmpl = Top("template");
    return at != kNoElement && (tmpl == kNoElement || tmpl < at) ? part : std::string_view();
}

}  // namespace korvel
