#pragma once
// The tree builder's stack of open elements, as the page walk keeps it: besides the
// stack, where the innermost element of each name lies and which of them are special,
// so that every scope check costs the same at any depth.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace korvel {

enum class Ns { Html, Svg, Math };

struct OpenElement {
    std::string name;  // as the page walk's visitor gets it
    Ns ns;
    bool special;
    std::vector<std::size_t>* positions;  // of the open elements of its name and namespace
    std::size_t formatting;               // its entry among the formatting elements, or kNoElement
};

constexpr std::size_t kNoElement = static_cast<std::size_t>(-1);

class OpenElements {
public:
    bool empty() const { return stack_.empty(); }
    std::size_t size() const { return stack_.size(); }
    OpenElement& back() { return stack_.back(); }
    const OpenElement& back() const { return stack_.back(); }
    OpenElement& at(std::size_t position) { return stack_[position]; }

    void Push(std::string name, Ns ns);
    OpenElement Pop();

    // Where the innermost open HTML element of the name lies (svg and math ones are
    // found as "svg:name" and "math:name", in lower case); kNoElement if none is open.
    std::size_t Top(std::string_view name) const;
    std::size_t TopOf(std::initializer_list<std::string_view> names) const;
    // No boundary of the scope lies above the element at `position` (the default scope,
    // with `more` boundaries; or the table scope).
    bool InScope(std::size_t position, std::initializer_list<std::string_view> more) const;
    bool InTableScope(std::size_t position) const;
    // The innermost special element, and the innermost but address, div and p.
    std::size_t TopSpecial() const { return special_.empty() ? kNoElement : special_.back(); }
    std::size_t TopListBarrier() const { return listBarrier_.empty() ? kNoElement : listBarrier_.back(); }
    std::size_t TopHtml() const { return html_.empty() ? kNoElement : html_.back(); }
    bool InTemplate() const { return Top("template") != kNoElement; }
    // The innermost table part that is open, which decides how table tags are read;
    // empty outside tables (and inside a template within one).
    std::string_view TablePart() const;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::vector<OpenElement> stack_;
    std::unordered_map<std::string, std::vector<std::size_t>, NameHash, std::equal_to<>> positions_;
    std::vector<std::size_t> special_, listBarrier_, html_;
    int tableParts_ = 0;
};

}  // namespace korvel
