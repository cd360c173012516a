/*
 * Writes HTML into a PageDocument and compares the text that innerHtml gives back with what a
 * browser would serialise. The table covers parsing alone; the tests after it first edit or close
 * the page, to show that host changes reach the serialised tree. Text goes in and comes out as
 * single bytes of a Cyrillic code page, so characters outside ASCII appear as hex escapes.
 */
#include <gtest/gtest.h>

#include "page/PageDocument.h"

using namespace korvel;

namespace {

std::string InnerHtmlOf(const std::string& html) {
    PageDocument page;
    page.write(html);
    return page.innerHtml();
}

// Ends inside the open body, so each expectation adds its content and its own closing body tag.
const std::string kEmptyHead = "<head></head><body>";

}  // namespace

// What documentElement.innerHTML gives in the browser for each page.
TEST(InnerHtml, fixtures_serialiseAsTheBrowserDoes) {
    struct Case { const char* name; std::string html; std::string inner; };
    // Escaping depends on the place: text escapes &, <, > and the no-break space but leaves quotes
    // alone, attribute values escape quotes and & but keep < and >, and script, style, xmp,
    // noscript and plaintext come back raw. "\xA0" and "b" are separate literals because a hex
    // escape would otherwise take the b as another digit.
    const Case cases[] = {
        {"empty page", "", "<head></head><body></body>"},
        {"text", "Hello", kEmptyHead + "Hello</body>"},
        {"text escaping", "<p>a &amp; b &lt; c &gt; d&nbsp;e \"q\" 'r'</p>",
         kEmptyHead + "<p>a &amp; b &lt; c &gt; d&nbsp;e \"q\" 'r'</p></body>"},
        {"nbsp byte of the code page", "a\xA0" "b", kEmptyHead + "a&nbsp;b</body>"},
        {"attribute escaping and void elements", "<IMG SRC=\"x.png\" ALT='a\"b&amp;c<>'><br/><hr>x",
         kEmptyHead + "<img src=\"x.png\" alt=\"a&quot;b&amp;c<>\"><br><hr>x</body>"},
        {"raw text in head", "<script>if (a < b && c) x = \"</p>\";</script><style>p > a {}</style>",
         "<head><script>if (a < b && c) x = \"</p>\";</script><style>p > a {}</style></head><body></body>"},
        {"escaped text in title and textarea", "<title>a &amp; b</title><textarea>x<y</textarea>",
         "<head><title>a &amp; b</title></head><body><textarea>x&lt;y</textarea></body>"},
        {"noscript holds one raw text", "t<noscript><b>x</b> &amp; <!--</noscript>-->",
         kEmptyHead + "t<noscript><b>x</b> &amp; <!--</noscript>--&gt;</body>"},
        {"template contents", "<template><a href=1>t</a></template>",
         "<head><template><a href=\"1\">t</a></template></head><body></body>"},
        {"svg names keep their case", "<svg viewBox=\"0 0 1 1\"><foreignObject><p>x</p></foreignObject><clipPath/></svg>",
         kEmptyHead + "<svg viewBox=\"0 0 1 1\"><foreignObject><p>x</p></foreignObject><clipPath></clipPath></svg></body>"},
        {"xlink attributes", "<svg><a xlink:href=\"#q\"></a></svg>", kEmptyHead + "<svg><a xlink:href=\"#q\"></a></svg></body>"},
        {"comment and implied table parts", "x<!--c--><table><tr><td>1</table>",
         kEmptyHead + "x<!--c--><table><tbody><tr><td>1</td></tr></tbody></table></body>"},
        {"body attributes", "<body bgcolor=red text=blue><p>x", "<head></head><body bgcolor=\"red\" text=\"blue\"><p>x</p></body>"},
        {"cyrillic bytes", "\xCF\xF0\xE8 &#1078;", kEmptyHead + "\xCF\xF0\xE8 \xE6</body>"},
        {"implied paragraph ends", "<p>one<p>two", kEmptyHead + "<p>one</p><p>two</p></body>"},
        {"line ends", "a\r\nb\rc", kEmptyHead + "a\nb\nc</body>"},
        {"unknown elements in lower case", "<My-El Data-X=1>q</my-el>", kEmptyHead + "<my-el data-x=\"1\">q</my-el></body>"},
        {"image becomes img", "<image src=x>", kEmptyHead + "<img src=\"x\"></body>"},
        {"xmp and plaintext", "<xmp><b>&</xmp><plaintext><i>&", kEmptyHead + "<xmp><b>&</xmp><plaintext><i>&</plaintext></body>"},
        {"styled write", "<div style=\"text-align:center\"><span style=\"font-weight:normal;\">Hi</span></div><br/>",
         kEmptyHead + "<div style=\"text-align:center\"><span style=\"font-weight:normal;\">Hi</span></div><br></body>"},
    };
    for (const Case& c : cases) EXPECT_EQ(InnerHtmlOf(c.html), c.inner) << c.name;
}

// The anchor inside noscript is raw text, so link 0 is the one with href=1. Clearing it drops the
// attribute but keeps the element and its label.
TEST(InnerHtml, hostChanges_areApplied) {
    PageDocument page;
    page.write("<body text=red>\xCF\xF0<noscript>\xCF<a href=no></noscript><a href=1>x</a><img src=\"a.png\" alt=z>"
               "<a href=2>y</a><img src=b.png>");
    page.clearLinkHref(0);
    page.setImageSrc(0, "/q/\xCF.png");
    // The body tag has no bgcolor, so the attribute is added after text; the value is kept as
    // passed, in upper case.
    page.setBgColor("#FFFFFF");
    EXPECT_EQ(page.innerHtml(),
              "<head></head><body text=\"red\" bgcolor=\"#FFFFFF\">\xCF\xF0<noscript>\xCF<a href=no></noscript>"
              "<a>x</a><img src=\"/q/\xCF.png\" alt=\"z\"><a href=\"2\">y</a><img src=\"b.png\"></body>");
}

// An existing bgcolor keeps its position before text; only its value changes.
TEST(InnerHtml, setBgColor_replacesTheBodyAttributeInPlace) {
    PageDocument page;
    page.write("<body bgcolor=red text=blue>");
    page.setBgColor("#000000");
    EXPECT_EQ(page.innerHtml(), "<head></head><body bgcolor=\"#000000\" text=\"blue\"></body>");
}

// Closing ends the document but does not empty it.
TEST(InnerHtml, closedPage_serialisesTheSame) {
    PageDocument page;
    page.write("<p>x");
    page.close();
    EXPECT_EQ(page.innerHtml(), "<head></head><body><p>x</p></body>");
}
