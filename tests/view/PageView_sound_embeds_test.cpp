// Embeds of audio files are the player's to play: the view keeps them in its DOM, as
// the host's document has them, but shows no box for them and loads nothing into them.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "base/Codec.h"
#include "tests/view/DomLines.h"
#include "tests/view/ViewHarness.h"

namespace korvel::test {
namespace {

const char kPage[] =
    "<p>before</p>"
    "<embed src=\"theme.mid\" width=200 height=50>"
    "<embed src=\"Shot.WAV?x=1\">"
    "<embed src=\"loop.ogg#start\" width=30 height=30>"
    "<embed type=\"Audio/mpeg\" src=\"stream\" width=40 height=40>"
    "<embed type=\"application/x-mplayer2\" src=\"tune.xm\" width=60 height=20>"
    "<bgsound src=\"theme.mid\" loop=-1>"
    "<embed src=\"anim.swf\" width=50 height=50>"
    "<p>after</p>";

TEST(PageViewSoundEmbeds, audioEmbeds_showNothingAndLoadNothingWhileOtherEmbedsKeepTheirBox)
{
    QTemporaryDir folder;
    ViewHarness h;
    h.setBaseFolder(folder.path().toStdString());
    h.write(kPage);
    h.show();
    const std::string sizes = h.eval(
        "return Array.from(doc.embeds, e => { const r = e.getBoundingClientRect();"
        "  return r.width + 'x' + r.height; }).join(' ');").toString().toStdString();
    EXPECT_EQ(sizes, "0x0 0x0 0x0 0x0 0x0 50x50");
    // An audio embed shown by the engine opens a nested document for its file.
    EXPECT_EQ(h.eval("return win.frames.length;").toInt(), 0);
    EXPECT_EQ(h.viewDom(), DomLines(ParseWithGumbo(QuestCodec().toUtf8(h.page.innerHtml()))));
    h.screenshot("view_sound_embeds");
}

}  // namespace
}  // namespace korvel::test
