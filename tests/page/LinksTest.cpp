/*
 * Checks the text side of links: escaping a target, undoing that, and building the anchor around
 * it. The order in which the ampersand is handled is what makes the two directions inverse.
 */
#include <gtest/gtest.h>

#include "page/Links.h"

using namespace korvel;

// Escaping & last would turn the fresh "&lt;" into "&amp;lt;".
TEST(Links, escapeEntities_escapesAmpersandFirst) {
    struct Case { const char* text; const char* escaped; };
    for (const Case& c : {Case{"a<b & 'c'", "a&lt;b &amp; &apos;c&apos;"}, Case{"&amp;", "&amp;amp;"},
                          Case{"\"x\" > y", "&quot;x&quot; &gt; y"}, Case{"room", "room"}, Case{"", ""}})
        EXPECT_EQ(EscapeEntities(c.text), c.escaped) << c.text;
}

// Decoding &amp; first would turn "&amp;lt;" into "<" instead of "&lt;". Other entities, such as
// &nbsp;, stay as they are.
TEST(Links, unescapeEntities_decodesAmpersandLast) {
    struct Case { const char* text; const char* plain; };
    for (const Case& c : {Case{"a&lt;b &amp; &apos;c&apos;", "a<b & 'c'"}, Case{"&amp;lt;", "&lt;"},
                          Case{"&quot;&gt;", "\">"}, Case{"&nbsp;", "&nbsp;"}})
        EXPECT_EQ(UnescapeEntities(c.text), c.plain) << c.text;
}

// A leading ":" marks a code link. The target is escaped, the label is inserted as HTML.
TEST(Links, linkHtml_writesLocationAndCodeLinks) {
    EXPECT_EQ(LinkHtml("room", "Go", false), "<a href=\"room\">Go</a>");
    EXPECT_EQ(LinkHtml("x = 1", "Set", true), "<a href=\":x = 1\">Set</a>");
    EXPECT_EQ(LinkHtml("", "", false), "<a href=\"\"></a>");
    EXPECT_EQ(LinkHtml("a\"b", "<b>label</b>", true), "<a href=\":a&quot;b\"><b>label</b></a>");
}
