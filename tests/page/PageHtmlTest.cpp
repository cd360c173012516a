// The page written out in one pass reads as the parser's tree serialised.
#include <gtest/gtest.h>

#include <random>

#include "page/PageDocument.h"

using namespace korvel;

namespace {

// Joins the pieces in the order they come. Each is a view, so it is copied into the string before
// the callback returns.
std::string WrittenHtml(const PageDocument& page) {
    std::string html;
    page.writeHtml([&](std::string_view piece) { html.append(piece); });
    return html;
}

// Both texts come from the same document, one from the single pass and one from the tree, so no
// expected output has to be kept by hand. The message carries the markup, which is enough to
// repeat a failure alone.
void ExpectAsTheParser(const std::string& html, const std::string& name) {
    PageDocument page;
    page.write(html);
    EXPECT_EQ(WrittenHtml(page), page.innerHtml()) << name << ": " << html;
}

// Markup as quests write it: inline and block elements, lists, tables and forms'
// fields, properly nested but for the end tags that may be left out.
class PageMaker {
public:
    // A fixed seed gives the same pages on each run of a build, so a failing page can be met
    // again.
    explicit PageMaker(unsigned seed) : random_(seed) {}
    // The opening is drawn apart from the content, so some pages start with a doctype, a head or a
    // body tag and others leave the parser to imply them.
    std::string Page() { return Pick({"", "<body>", "<html><head><style>p{}</style></head><body bgcolor=white>",
                                      "<!DOCTYPE html>"}) + Content(0, false); }

private:
    // The list must not be empty, as the remainder is taken by its size.
    std::string Pick(std::initializer_list<const char*> items) {
        return *(items.begin() + random_() % items.size());
    }
    bool Chance(int percent) { return static_cast<int>(random_() % 100) < percent; }
    // Makes none to four items. Of ten draws, 0 to 2 give text, 3 a void element or a comment, 4
    // to 6 an inline element and 7 to 9 a block. From depth 6 on it gives text whatever the draw,
    // which is what ends the recursion through Inline and Block.
    std::string Content(int depth, bool inInline) {
        std::string html;
        for (int n = random_() % 5; n > 0; --n) {
            const int k = random_() % 10;
            if (depth > 5 || k < 3) html += Pick({"hello", "a &amp; b", "&nbsp;", "x&lt;y", "\xCF\xF0", "&#8212;", " ",
                                                  "\n", "&copy;"});
            else if (k < 4) html += Pick({"<br>", "<br/>", "<img src=\"a.png\" alt=z>", "<hr>", "<input type=text>",
                                          "<!--c-->"});
            else if (k < 7) html += Inline(depth, inInline);
            else html += Block(depth, inInline);
        }
        return html;
    }
    std::string Inline(int depth, bool inInline) {
        // Some entries carry an attribute, so the end tag takes the part before the blank: "font
        // color=red" is closed as font.
        const std::string tag = Pick({"span", "b", "i", "u", "font color=red", "em", "strong", "small", "a href=x"});
        const std::string name = tag.substr(0, tag.find(' '));
        // A link inside inline markup becomes plain text, because the parser closes an open link
        // when another starts, and the nesting made here would no longer hold.
        if (name == "a" && inInline) return "x";
        return "<" + tag + ">" + Content(depth + 1, true) + "</" + name + ">";
    }
    std::string Block(int depth, bool inInline) {
        const std::string tag = Pick({"div", "p", "center", "blockquote", "h2", "ul", "dl", "pre", "table"});
        // Drawn once, before the kind of block is looked at; the lists and tables below add a
        // second part of their own.
        const std::string inner = Content(depth + 1, inInline);
        // The end tag may be missing outside inline markup alone. Within it, the end tag of the
        // surrounding element would meet a paragraph still open.
        if (tag == "p") return "<p>" + inner + (inInline || Chance(50) ? "</p>" : "");
        // The first item closes itself half of the time; the second is left for the end of the
        // list to close.
        if (tag == "ul") return "<ul><li>" + inner + (Chance(50) ? "</li>" : "") + "<li>x</ul>";
        if (tag == "dl") return "<dl><dt>" + inner + "<dd>" + Content(depth + 1, inInline) + "</dl>";
        // The second cell starts again with inInline false, so links may appear in it even when
        // the table stands in inline markup: the parser keeps formatting inside a cell apart from
        // that around the table. The last row and its cells are left for the table's end to close.
        if (tag == "table")
            return std::string("<table>") + Pick({"", "<tbody>"}) + "<tr><td>" + inner + (Chance(50) ? "</td>" : "") +
                   "<td align=center>" + Content(depth + 1, false) + "<tr><th>x</table>";
        return "<" + tag + ">" + inner + "</" + tag + ">";
    }

    // One state serves the whole run, so an added draw or a longer list above can change the pages
    // that follow.
    std::mt19937 random_;
};

}  // namespace

// The parser's tree (InnerHtml, gumbo) is the measure.
TEST(PageHtml, pages_readAsTheParsersTree) {
    // Some cases differ in one thing: the two paragraph and table cases have the same body, but
    // without a doctype the table stays inside the paragraph, and with one it ends it. The
    // no-break byte case splits its literal because the hex escape would otherwise take the b as
    // another digit.
    const std::pair<const char*, std::string> cases[] = {
        {"empty page", ""},
        {"text", "Hello"},
        {"text escaping", "<p>a &amp; b &lt; c &gt; d&nbsp;e \"q\" 'r' &#1078; &hellip; &copy</p>"},
        {"nbsp byte of the code page", "a\xA0" "b"},
        {"attribute escaping and void elements", "<IMG SRC=\"x.png\" ALT='a\"b&amp;c<>'><br/><hr>x"},
        {"raw text in head", "<script>if (a < b && c) x = \"</p>\";</script><style>p > a {}</style>"},
        {"escaped text in title and textarea", "<title>a &amp; b</title><textarea>\nx<y</textarea>"},
        {"noscript holds one raw text", "t<noscript><b>x</b> &amp; <!--</noscript>-->"},
        {"template contents", "<template><a href=1>t</a></template>"},
        {"svg names keep their case",
         "<svg viewBox=\"0 0 1 1\"><foreignObject><p>x</p></foreignObject><clipPath/></svg>"},
        {"comment and implied table parts", "x<!--c--><table><tr><td>1</table>"},
        {"body attributes", "<body bgcolor=red text=blue><p>x"},
        {"later body tags add attributes", "<body text=blue>x<body bgcolor=red text=green>y"},
        {"cyrillic bytes", "\xCF\xF0\xE8 &#1078;"},
        {"implied paragraph ends", "<p>one<p>two<div>three</div><p>four</p></p>"},
        {"line ends", "a\r\nb\rc<pre>\r\nx</pre>"},
        {"unknown elements in lower case", "<My-El Data-X=1>q</my-el>"},
        {"image becomes img", "<image src=x>"},
        {"xmp and plaintext", "<xmp><b>&</xmp><plaintext><i>&"},
        {"styled write",
         "<div style=\"text-align:center\"><span style=\"font-weight:normal;\">Hi</span></div><br/>"},
        {"whole document", "<!DOCTYPE html><html><head><title>T</title></head>\n<body>x</body></html>\n"},
        {"comments around the document", "<!--a--><html><!--b--><head></head><!--c--><body>x</body><!--d--></html><!--e-->"},
        {"written after the end of the body", "<html><body>x</body></html>y<b>z</b>"},
        {"lists", "<ul><li>a<li>b<ul><li>c</ul></ul><dl><dt>t<dd>d<dt>u</dl>"},
        {"headings", "<h1>a<h2>b</h1>c"},
        {"formatting opened again after a block", "<p><b>x<i>y</p>z</i>w</b>v"},
        {"formatting closed properly", "<b>a</b><i><u>b</u></i><font color=red>c</font>"},
        {"links", "<a href=1>a<a href=2>b</a>c"},
        {"table rows and cells", "<table><caption>c</caption><colgroup><col></colgroup>"
                                 "<thead><tr><th>h<tbody><tr><td>1<td>2<tr><td>3</table>after"},
        {"nested tables", "<table><tr><td><table><tr><td>in</table>out</td></tr></table>"},
        {"table parts outside a table", "<td>a</td><tr>b</tr>"},
        {"stray end tags", "a</div></span>b</p>c</br>d"},
        {"forms and inputs", "<form><input type=text name=a><form><select><option>1<option>2</select></form>"},
        {"paragraph in quirks table", "<p>x<table><tr><td>y</table>"},
        {"paragraph in standards table", "<!doctype html><p>x<table><tr><td>y</table>"},
        {"math", "<math><mi>x</mi><mo>=</mo></math><svg><desc>d</desc><rect/></svg>"},
        {"breaking out of svg", "<svg><g><p>para</g>"},
        {"bogus comments and doctype", "a<?php x ?>b<!x>c</ y>d<!--->e<!-->f<!--g--!>h"},
        {"unclosed at the end", "<div><span>a<!--cut"},
        {"cut tag at the end", "<div>a<span cla"},
        {"comment cut in its end", "a<!--b--"},
        {"markup cut after its first dash", "a<!-"},
        {"raw text cut in its end tag", "<style>x</style"},
        {"buttons", "<button>a<button>b</button>"},
        {"nulls", std::string("a\0b<textarea>c\0d</textarea>", 24)},
    };
    for (const auto& [name, html] : cases) ExpectAsTheParser(html, name);
}

TEST(PageHtml, madePages_readAsTheParsersTree) {
    PageMaker maker(20261231);
    // Each page carries on from the draws of those before it, so page 57 can be made again only by
    // making the 57 ahead of it first.
    for (int i = 0; i < 400; ++i) ExpectAsTheParser(maker.Page(), "page " + std::to_string(i));
}

TEST(PageHtml, hostChanges_areApplied) {
    PageDocument page;
    page.write("<body text=red>\xCF\xF0<noscript>\xCF<a href=no></noscript><a href=1>x</a><img src=\"a.png\" alt=z>"
               "<a href=2>y</a><img src=b.png><img alt=none>");
    // Index 0 has to mean the link to 1 for both ways of writing, although the noscript ahead of
    // it holds link markup as raw text.
    page.clearLinkHref(0);
    // The address holds a byte of the code page, which must come out the same from both, like the
    // text around it.
    page.setImageSrc(0, "/q/\xCF.png");
    // The third image has no source to replace, so one has to be added, and the quote in it must
    // be escaped inside the attribute.
    page.setImageSrc(2, "c\".png");
    // The body tag carries a text colour but no background, so this too adds an attribute.
    page.setBgColor("#FFFFFF");
    EXPECT_EQ(WrittenHtml(page), page.innerHtml());
}
