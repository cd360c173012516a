/*
 * Checks what the host can ask a page: colours, links, image sources and the element count, all
 * derived from the HTML written so far and from the host's own changes. The tests write markup,
 * sometimes edit it through a position in a collection, and compare the answers with a browser's.
 * Closing matters too: a closed page keeps answering until the next write replaces it with a new
 * document.
 */
#include <gtest/gtest.h>

#include "PageTestUtil.h"
#include "page/Links.h"

using namespace korvel;
using korvel::test::Summarize;

// The three elements are html, head and body, which exist without any tag being written.
TEST(PageDocument, newPage_hasDefaultsAndTheThreeImpliedElements) {
    PageDocument page;
    EXPECT_EQ(page.bgColor(), "#ffffff");
    EXPECT_EQ(page.fgColor(), "#000000");
    EXPECT_EQ(page.elementCount(), 3u);
    EXPECT_EQ(page.linkCount(), 0u);
    EXPECT_EQ(page.imageCount(), 0u);
}

// Background and text colour are settled separately: with "<body bgcolor=red><body bgcolor=blue
// text=white>" the background stays red, while the text turns white because the first tag left it
// open. Tags inside templates, comments and scripts do not count, but a body tag inside svg does,
// since it ends the foreign content.
TEST(PageDocument, bodyColours_followTheFirstBodyTagAndAddOnlyMissingAttributes) {
    struct Case { const char* html; const char* bg; const char* fg; };
    for (const Case& c : {
             Case{"<body bgcolor=red text=\"#0f0\">", "#ff0000", "#00ff00"},
             Case{"<BODY BGCOLOR=' Navy '>", "#000080", "#000000"},
             Case{"text first<body bgcolor=blue>", "#0000ff", "#000000"},
             Case{"<body bgcolor=red><body bgcolor=blue text=white>", "#ff0000", "#ffffff"},
             Case{"<body text=white><body bgcolor=blue text=red>", "#0000ff", "#ffffff"},
             Case{"<body bgcolor=\"\">", "#ffffff", "#000000"},
             Case{"<body bgcolor=transparent text=transparent>", "#ffffff", "#000000"},
             Case{"<body bgcolor=chucknorris>", "#c00000", "#000000"},
             Case{"<body bgcolor='&#x23;00ff00'>", "#00ff00", "#000000"},
             Case{"<body bgcolor=red bgcolor=blue>", "#ff0000", "#000000"},
             Case{"<template><body bgcolor=red></template>", "#ffffff", "#000000"},
             Case{"<!-- <body bgcolor=red> -->", "#ffffff", "#000000"},
             Case{"<script>'<body bgcolor=red>'</script>", "#ffffff", "#000000"},
             Case{"<svg><body bgcolor=red>", "#ff0000", "#000000"},
             Case{"<bodyx bgcolor=red>", "#ffffff", "#000000"},
         }) {
        PageDocument page;
        page.write(c.html);
        EXPECT_EQ(page.bgColor(), c.bg) << c.html;
        EXPECT_EQ(page.fgColor(), c.fg) << c.html;
    }
}

// Once the host sets a colour, a later body tag cannot change it; only another call by the host
// can.
TEST(PageDocument, setBgColor_winsOverTheBodyTagsBeforeAndAfter) {
    PageDocument page;
    page.write("<body bgcolor=red>");
    page.setBgColor("Green");
    EXPECT_EQ(page.bgColor(), "#008000");
    page.write("<body bgcolor=blue>");
    EXPECT_EQ(page.bgColor(), "#008000");
    page.setBgColor("transparent");  // no colour: the page shows its default white
    EXPECT_EQ(page.bgColor(), "#ffffff");
    page.setBgColor("#FF8000");
    EXPECT_EQ(page.bgColor(), "#ff8000");
}

// An empty href still makes a link, while an anchor without href or inside svg makes none. In an
// attribute "&notit;" stays as written, and "&notin;" becomes "?" because the code page lacks that
// character. Only relative sources get the "about:blank" prefix; "C:" passes as a scheme, and an
// image without src keeps its place with an empty value.
TEST(PageDocument, linksAndImages_comeInDocumentOrderWithBrowserValues) {
    PageDocument page;
    page.write(
        "<a href=\"one\">1</a><a name=x>not a link</a><area href=\"two\"><A HREF=Th&amp;ree&lt;>3</a>"
        "<a href=\"l1\r\nl2\rl3\"></a><a href=first href=second></a><a href=\"\">empty</a>"
        "<a href=\"&#1078; &notin; &notit; &amp\"></a><svg><a href=svg-link></a></svg>"
        "<img src=\"a.png\"><img src=\"/abs/b.png\"><IMG SRC=\"file:///c.png\"><image src=d.png><img>"
        "<img src=\"a&amp;b c.png\"><img src=\"#frag\"><img src=\"C:\\pics\\e.png\">");
    EXPECT_EQ(Summarize(page).links,
              (std::vector<std::string>{"one", "two", "Th&ree<", "l1\nl2\nl3", "first", "",
                                        "\xE6 ? &notit; &"}));
    EXPECT_EQ(Summarize(page).images,
              (std::vector<std::string>{"about:blanka.png", "/abs/b.png", "file:///c.png", "about:blankd.png", "",
                                        "about:blanka&b c.png", "about:blank#frag", "C:\\pics\\e.png"}));
}

// The table with a col gives 9: html, head, body, table, an implied colgroup, col, an implied
// tbody, tr and td. A template counts as one element whatever it holds, and row tags outside a
// table are dropped.
TEST(PageDocument, elementCount_countsElementsAndImpliedTablePartsButNotTextCommentsOrTemplateContents) {
    struct Case { const char* html; std::size_t count; };
    for (const Case& c : {Case{"", 3}, Case{"plain", 3}, Case{"<html><head></head><body></body></html>", 3},
                          Case{"<p>a<b>b</b></p><img>", 6}, Case{"<!-- <p> --><script><p></script>", 4},
                          Case{"<template><p><i></template>", 4}, Case{"<svg><circle/></svg>", 5},
                          Case{"<title><b></title><textarea><b></textarea>", 5},
                          // row groups and rows that tables imply
                          Case{"<table><tr><td>x</td></tr></table>", 7}, Case{"<table><td>x</table>", 7},
                          Case{"<table><tbody><tr><td></table>", 7}, Case{"<table><col><tr><td></table>", 9},
                          Case{"<table><tr><td><table><tr><td></table></td><td></table>", 12},
                          Case{"<tr><td>outside a table", 3}})
    {
        PageDocument page;
        page.write(c.html);
        EXPECT_EQ(page.elementCount(), c.count) << c.html;
    }
}

TEST(PageDocument, clearLinkHref_takesTheLinkOutOfTheCollection) {
    PageDocument page;
    page.write("<a href=a>A</a><a href=b>B</a><a href=c>C</a>");
    page.clearLinkHref(1);
    EXPECT_EQ(Summarize(page).links, (std::vector<std::string>{"a", "c"}));
    // The links after a cleared one move down, so position 1 now means "c".
    page.clearLinkHref(1);
    page.clearLinkHref(5);  // past the end: nothing to clear
    page.write("<a href=d>D</a>");
    EXPECT_EQ(Summarize(page).links, (std::vector<std::string>{"a", "d"}));
    while (page.linkCount() > 0) page.clearLinkHref(page.linkCount() - 1);
    // Reading past the end gives an empty string, here with no links left at all.
    EXPECT_EQ(page.linkHref(0), "");
}

// The new document inherits nothing, neither the body's colour nor the one set by the host.
TEST(PageDocument, writeAfterClose_startsANewEmptyDocument) {
    PageDocument page;
    page.write("<body bgcolor=red><a href=x>x</a><img src=i.png>");
    page.setBgColor("#00FF00");
    page.close();
    EXPECT_EQ(page.linkCount(), 1u);  // the closed page still answers until the next write
    page.write("new");
    EXPECT_EQ(page.stream(), "new");
    EXPECT_EQ(Summarize(page), (test::PageSummary{{}, {}, "#ffffff", "#000000", 3}));
}

// The empty write alone is enough to discard the closed document.
TEST(PageDocument, closeThenEmptyWrite_leavesAnEmptyPage) {
    PageDocument page;
    page.write("<a href=x>x</a>");
    page.close();
    page.write("");
    EXPECT_EQ(page.stream(), "");
    EXPECT_EQ(page.linkCount(), 0u);
    EXPECT_EQ(page.innerHtml(), "<head></head><body></body>");
}

// Only sources taken from the HTML get the prefix; a relative path set by the host is returned
// untouched. Positions past the end are ignored on writing and give an empty string on reading.
TEST(PageDocument, imageSrc_setByTheHost_comesBackAsSet) {
    PageDocument page;
    page.write("<img src=a.png><img src=b.png>");
    page.setImageSrc(1, "quests/q/b.png");
    page.setImageSrc(7, "ignored");
    EXPECT_EQ(page.imageSrc(0), "about:blanka.png");
    EXPECT_EQ(page.imageSrc(1), "quests/q/b.png");
    EXPECT_EQ(page.imageSrc(7), "");
}

// LinkHtml escapes and the page's parser decodes, so the two must cancel out. "&copy; &#65;" would
// come back as other characters if its ampersands were not escaped.
TEST(PageDocument, linkHref_ofAnEscapedTarget_givesTheTargetBack) {
    for (const char* target : {"room", "a<b & 'c' \"d\"", "&amp;", "x = \"1\" .. '&lt;'", "p(\"\xCF\xF0\")",
                               "&copy; &#65;", "tab\there"}) {
        PageDocument page;
        page.write(LinkHtml(target, "label", false));
        page.write(LinkHtml(target, "label", true));
        EXPECT_EQ(page.linkHref(0), target);
        EXPECT_EQ(page.linkHref(1), std::string(":") + target);
    }
}
