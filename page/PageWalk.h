#pragma once
// The page's elements as the browser's parser builds them, met in document order in
// one pass over the stream: no tree is built and nothing recurses, so a page of any
// depth costs time in proportion to its size. It follows the tree builder's rules as
// far as ordinary pages need them: the head and the body, the implied ends of
// paragraphs, list items, headings and table parts, the table parts that tables imply,
// formatting elements opened again after a block closed them, svg and math content.
// What the parser moves elsewhere (text fostered out of a table, formatting elements
// adopted across blocks, head elements written after the head) stays where it was
// written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

class PageIndex;

struct WalkAttribute {
    std::string name;   // lower case (svg and math names in their own case)
    std::string value;  // decoded, in the code page
};

class PageVisitor {
public:
    virtual ~PageVisitor() = default;
    // A void element has no end; every other start is matched by its end.
    virtual void startElement(std::string_view name, const std::vector<WalkAttribute>& attributes,
                              bool isVoid) = 0;
    virtual void endElement(std::string_view name) = 0;
    // In the code page, line ends as LF. raw: the text of a script, a style or another
    // element whose text the parser does not decode, as written.
    virtual void text(std::string_view text, bool raw) = 0;
    virtual void comment(std::string_view data) = 0;
};

// The children of the document element (the head, the body and what lies between and
// after them) of the page written as `stream`, with the host's changes recorded in
// `index` (cleared links, repaired images) and the background the host set.
void WalkPage(std::string_view stream, const PageIndex& index, const std::optional<std::string>& hostBgColor,
              PageVisitor& visitor);

}  // namespace korvel
