// The page reports its own sound elements (bgsound, embed of an audio file) while it is
// written, with the times each plays as the old control read its loop attribute.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "page/PageDocument.h"
#include "tests/support/CaseName.h"

namespace korvel {
namespace {

// Both a count and this marker travel in the same int, so a case can state "plays forever" where
// another states a number.
constexpr int kForever = PageSound::kForever;

// A sound element as a test writes it down: source, plays, autostart.
struct Sound {
    std::string src;
    // The defaults let a case give just source and plays, as in {"a.mid", 1}. Autostart is then
    // expected to be on, which is what an element without that attribute must report.
    int plays = 1;
    bool autostart = true;
    bool operator==(const Sound&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Sound. Without it a failed comparison would print raw bytes instead of the source and play
// count.
void PrintTo(const Sound& s, std::ostream* os) {
    *os << "{" << s.src << ", " << s.plays << (s.autostart ? "" : ", no autostart") << "}";
}

// Copies the page's sounds in index order into plain values, so that a single comparison checks
// the count, the order and the three fields together.
std::vector<Sound> SoundsOf(const PageDocument& page) {
    std::vector<Sound> sounds;
    for (std::size_t i = 0; i < page.soundCount(); ++i) {
        const PageSound& s = page.sound(i);
        sounds.push_back({s.src, s.plays, s.autostart});
    }
    return sounds;
}

// An empty list in sounds means the page must report no sound at all for that html.
struct ElementCase {
    const char* name;
    const char* html;
    std::vector<Sound> sounds;
};

class SoundElements : public ::testing::TestWithParam<ElementCase> {};

// The html goes in with one write and no close(), so a sound has to be there as soon as its markup
// is written. The html is added to the failure message because a mismatch in the list alone does
// not show which markup led to it.
TEST_P(SoundElements, writtenPage_reportsItsSoundElements) {
    PageDocument page;
    page.write(GetParam().html);
    EXPECT_EQ(SoundsOf(page), GetParam().sounds) << GetParam().html;
}

// The loop cases fix how the attribute is read: leading digits count, so "2x" gives 2 and " 3 "
// gives 3; a negative number, "infinite" or "true" gives kForever; 0, no value or an unknown word
// gives one play; 99999999999 does not fit an int and stops at INT_MAX. An embed counts by an
// audio type or by the extension of its path without query, so "t.it?v=2#x" counts while "a.mid/x"
// and a bare "mid" do not.
INSTANTIATE_TEST_SUITE_P(
    Page, SoundElements,
    ::testing::Values(
        ElementCase{"bgsound without loop plays once", "<bgsound src=\"a.mid\">", {{"a.mid", 1}}},
        ElementCase{"loop minus one", "<bgsound src=a.mid loop=-1>", {{"a.mid", kForever}}},
        ElementCase{"loop infinite", "<bgsound src=a.mid loop=infinite>", {{"a.mid", kForever}}},
        ElementCase{"loop true", "<bgsound src=a.mid loop='true'>", {{"a.mid", kForever}}},
        ElementCase{"other negative loop", "<bgsound src=a.mid loop=-7>", {{"a.mid", kForever}}},
        ElementCase{"loop three", "<bgsound src=a.mid loop=\" 3 \">", {{"a.mid", 3}}},
        ElementCase{"loop zero plays once", "<bgsound src=a.mid loop=0>", {{"a.mid", 1}}},
        ElementCase{"loop without value plays once", "<bgsound src=a.mid loop>", {{"a.mid", 1}}},
        ElementCase{"loop word unknown plays once", "<bgsound src=a.mid loop=often>", {{"a.mid", 1}}},
        ElementCase{"loop digits then letters", "<bgsound src=a.mid loop=2x>", {{"a.mid", 2}}},
        ElementCase{"loop too big", "<bgsound src=a.mid loop=99999999999>", {{"a.mid", INT_MAX}}},
        ElementCase{"upper case tag and attributes", "<BGSOUND SRC=\"Theme.MID\" LOOP=INFINITE>",
                    {{"Theme.MID", kForever}}},
        ElementCase{"first attribute of a name wins", "<bgsound src=a.mid loop=2 loop=-1 src=b.mid>",
                    {{"a.mid", 2}}},
        ElementCase{"references in the source decoded", "<bgsound src=\"r&amp;b &#1;.mid\">",
                    {{"r&b \x01.mid", 1}}},
        ElementCase{"bgsound without source still counts", "<bgsound loop=2>", {{"", 2}}},
        ElementCase{"embed by extension", "<embed src=\"m.mp3\"><embed src=x.WAV><embed src=t.xm>",
                    {{"m.mp3", 1}, {"x.WAV", 1}, {"t.xm", 1}}},
        ElementCase{"embed extension before a query", "<embed src=\"t.it?v=2#x\">", {{"t.it?v=2#x", 1}}},
        ElementCase{"embed loop true", "<embed src=m.mid loop=true>", {{"m.mid", kForever}}},
        ElementCase{"embed loop false", "<embed src=m.mid loop=false>", {{"m.mid", 1}}},
        ElementCase{"embed by audio type", "<embed type=\"Audio/x-wav\" src=\"play?id=1\">",
                    {{"play?id=1", 1}}},
        ElementCase{"embed of media player type by extension",
                    "<embed type=\"application/x-mplayer2\" src=\"music\\theme.midi\">",
                    {{"music\\theme.midi", 1}}},
        ElementCase{"embed autostart off", "<embed src=a.ogg autostart=false><embed src=b.ogg autostart=TRUE>",
                    {{"a.ogg", 1, false}, {"b.ogg", 1, true}}},
        ElementCase{"embeds that are not audio", "<embed src=anim.swf><embed type=video/mpeg src=v.mpg>"
                                                 "<embed src=mid><embed src=\"a.mid/x\"><embed>", {}},
        ElementCase{"object and audio elements are not ours", "<object data=a.mid></object><audio src=a.mid>", {}},
        ElementCase{"bgsound in a comment, script or textarea",
                    "<!-- <bgsound src=a.mid> --><script>'<bgsound src=b.mid>'</script>"
                    "<textarea><embed src=c.wav></textarea><title><bgsound src=d.mid></title>", {}},
        ElementCase{"bgsound in template contents", "<template><bgsound src=a.mid></template>", {}},
        ElementCase{"bgsound in svg is not html", "<svg><bgsound src=a.mid></bgsound></svg>", {}},
        ElementCase{"embed ends svg content", "<svg><embed src=a.wav>", {{"a.wav", 1}}},
        ElementCase{"longer tag name", "<bgsounds src=a.mid><embedded src=b.wav>", {}},
        ElementCase{"document order", "<embed src=1.wav><p><bgsound src=2.mid></p><embed src=3.mod>",
                    {{"1.wav", 1}, {"2.mid", 1}, {"3.mod", 1}}}),
    test::ByName{});

// Sound elements in every place where the tokenizer must find a tag's end.
const std::string kTricky =
    "<script>document.write('<bgsound src=no1.mid>')</script><bgsound src='one.mid' loop=\"2\">"
    "<!-- <embed src=no2.wav> --><embed src=\"two.wav\" title=\"a>b\" loop=-1>"
    "<textarea><bgsound src=no3.mid></textarea><BGSOUND\nSRC=three.mid\nLOOP=\"infinite\"/>";
// The no1 to no3 sources sit inside a script, a comment and a textarea, so they must not appear
// here. The other three test the end of a tag: a '>' inside a quoted title, line feeds between
// attributes, and a slash straight after a quoted value.
const std::vector<Sound> kTrickyExpected{{"one.mid", 2}, {"two.wav", kForever}, {"three.mid", kForever}};

// The loop includes both ends, where one half is empty and the other write carries the whole text.
// Each split gets its own page, since sounds from an earlier split would otherwise add up. ASSERT
// ends the loop at the first bad position, which the message names.
TEST(SoundElementsChunks, splitAtEveryByte_givesTheSameSoundsAsOneWrite) {
    for (std::size_t at = 0; at <= kTricky.size(); ++at) {
        PageDocument page;
        page.write(kTricky.substr(0, at));
        page.write(kTricky.substr(at));
        ASSERT_EQ(SoundsOf(page), kTrickyExpected) << "split at " << at;
    }
}

// The first cut falls inside a quoted value, the second after an unquoted one. After "loop=3" the
// value could still grow, for example to 30, so the element may be counted only when '>' arrives.
TEST(SoundElementsChunks, elementCounts_onceItsStartTagIsComplete) {
    PageDocument page;
    page.write("<bgsound src=\"a.m");
    EXPECT_EQ(page.soundCount(), 0u);
    page.write("id\" loop=3");
    EXPECT_EQ(page.soundCount(), 0u);
    page.write(">");
    EXPECT_EQ(SoundsOf(page), (std::vector<Sound>{{"a.mid", 3}}));
}

TEST(SoundElementsDocument, newDocument_dropsTheSoundsAndCountsItself) {
    PageDocument page;
    EXPECT_EQ(page.documentNumber(), 0u);
    page.write("<bgsound src=a.mid>");
    EXPECT_EQ(page.documentNumber(), 1u);
    page.close();
    EXPECT_EQ(page.documentNumber(), 1u);  // the page stays until the next write
    EXPECT_EQ(page.soundCount(), 1u);
    // Even an empty write after close() starts a new document: the number goes from 1 to 2 and the
    // old sound is gone before any new markup comes.
    page.write("");
    EXPECT_EQ(page.documentNumber(), 2u);
    EXPECT_EQ(page.soundCount(), 0u);
    page.write("<bgsound src=b.mid>");
    EXPECT_EQ(SoundsOf(page), (std::vector<Sound>{{"b.mid", 1}}));
}

}  // namespace
}  // namespace korvel
