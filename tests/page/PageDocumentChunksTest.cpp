/*
 * Feeds the same HTML to a page in pieces of different sizes and expects the same links, images,
 * colours and element count each time. A tokenizer that keeps its state between writes passes; one
 * that looks at each write alone fails where a tag, entity or comment is cut in two. The last
 * tests cover constructs that stay open over several writes.
 */
#include <gtest/gtest.h>

#include "PageTestUtil.h"

using namespace korvel;
using korvel::test::PageSummary;
using korvel::test::Summarize;

namespace {

// Every construct whose end the tokenizer must find: tags named "no..." must never
// be taken for links, whatever the chunk boundaries.
const std::string kTricky =
    "<!DOCTYPE html><html><head><title><a href=no1></title><style>a{}</style>"
    "<script>if (a<b) document.write(\"<a href='no2'>\")</script>"
    "<script><!--<script></script><a href=no3>--></script></head>\r\n"
    "<body bgcolor=\"#FF8000\" text=navy><!-- <a href=no4> -- > --!><a href=\"c&amp;d&lt;e&#1078;\">x</a>"
    "<textarea><img src=no.png></textarea><img src='pic.png' alt=\"a>b\"><noscript><a href=no5></noscript>"
    "<xmp><a href=no6></xmp><a title=\"x\" href=plain>y</a><![CDATA[<a href=no7>]]>"
    "<svg><a href=no8></a><![CDATA[<a href=no9>]]></svg><iframe><a href=no10></iframe>"
    "<? <a href=no11> ?><AREA HREF=\"ar&#x65;a\"></TEXTAREA x='<a href=no12>'>"
    "<script>/*</SCRIPT >*/<a href=q></script >";

// The count of 19 includes the anchor inside svg, which is an element but not a link.
const PageSummary kTrickyExpected{{"c&d<e\xE6", "plain", "area", "q"}, {"about:blankpic.png"}, "#ff8000", "#000080", 19};

// Writes the first bytes as one piece and the rest in pieces of step bytes. step must be above
// zero or the loop would not end, and first must not exceed the length, since substr throws there.
PageSummary WriteInChunks(const std::string& html, std::size_t first, std::size_t step) {
    PageDocument page;
    page.write(html.substr(0, first));
    for (std::size_t at = first; at < html.size(); at += step) page.write(html.substr(at, step));
    return Summarize(page);
}

}  // namespace

TEST(PageDocumentChunks, wholeWrite_findsOnlyTheRealLinksAndImages) {
    EXPECT_EQ(WriteInChunks(kTricky, kTricky.size(), 1), kTrickyExpected);
}

// Both ends are included, so one of the two writes is empty at the first and last split.
TEST(PageDocumentChunks, splitAtEveryByte_givesTheSameIndexAsOneWrite) {
    for (std::size_t at = 0; at <= kTricky.size(); ++at)
        ASSERT_EQ(WriteInChunks(kTricky, at, kTricky.size()), kTrickyExpected) << "split at " << at;
}

TEST(PageDocumentChunks, oneByteOrThreeBytesPerWrite_givesTheSameIndexAsOneWrite) {
    EXPECT_EQ(WriteInChunks(kTricky, 0, 1), kTrickyExpected);
    EXPECT_EQ(WriteInChunks(kTricky, 1, 3), kTrickyExpected);
}

// The tag name itself is cut in two, and once it is complete not even </plaintext> ends the raw
// text.
TEST(PageDocumentChunks, plaintext_swallowsEverythingAfterIt) {
    PageDocument page;
    page.write("<a href=1>x</a><plain");
    page.write("text><a href=2>");
    page.write("<a href=3></plaintext><a href=4>");
    EXPECT_EQ(Summarize(page).links, (std::vector<std::string>{"1"}));
}

TEST(PageDocumentChunks, unterminatedComment_hidesLaterWritesUntilItEnds) {
    PageDocument page;
    page.write("<!-");
    page.write("- <a href=no>");
    // Each write ends in a dash that the next "<" makes harmless; only the last dash joins the
    // following "->" into the closing "-->".
    for (int i = 0; i < 100; ++i) page.write("<a href=no>-");
    page.write("->");
    page.write("<a href=yes>");
    EXPECT_EQ(Summarize(page).links, (std::vector<std::string>{"yes"}));
}
