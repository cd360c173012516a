// The page loads the quest's own files: relative sources from the base folder, and
// sources repaired against a folder, whatever the folder's name holds.
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

#include "page/PageControl.h"
#include "page/view/ViewText.h"
#include "tests/view/ViewHarness.h"

namespace korvel::test {
namespace {

const QString kAllLoaded = "return doc.images.length > 0 && "
                           "Array.from(doc.images).every(i => i.complete && i.naturalWidth === 12);";
const QString kNoneLoaded = "return Array.from(doc.images).every(i => i.complete && i.naturalWidth === 0);";

// A quest folder whose name holds a space and Cyrillic, with images beside and below it.
class QuestFolder {
public:
    QuestFolder()
    {
        path_ = QDir(root_.path()).filePath(QStringLiteral("quest folder Кир"));
        QDir().mkpath(path_ + QStringLiteral("/sub"));
        QImage image(12, 7, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        for (const char* name : {"pic.png", "odd #1?.png", "sub/nested.png", "sub/картинка.png"})
            image.save(QDir(path_).filePath(QString::fromUtf8(name)));
    }
    // The folder as the host holds it: 8-bit, ending with a separator.
    std::string host() const { return FromQt(path_ + QLatin1Char('/')); }

private:
    QTemporaryDir root_;
    QString path_;
};

// The Cyrillic name is written in the quests' code page, as quests write it.
const char* const kImages = "<img src=\"pic.png\"><img src=\"sub\\nested.png\">"
                            "<img src=\"sub/\xEA\xE0\xF0\xF2\xE8\xED\xEA\xE0.png\">";

TEST(PageViewLocalFiles, relativeSources_loadFromTheBaseFolder)
{
    QuestFolder folder;
    ViewHarness h;
    h.write(kImages);
    h.show();
    h.setBaseFolder(folder.host());
    EXPECT_TRUE(h.waitFor(kAllLoaded));
}

// As a quest made on Windows names them: other letter case, Cyrillic too ("КАРТИНКА").
TEST(PageViewLocalFiles, sourcesInAnotherLetterCase_loadTheFilesTheyMean)
{
    QuestFolder folder;
    ViewHarness h;
    h.write("<img src=\"PIC.PNG\"><img src=\"SUB\\Nested.Png\">"
            "<img src=\"Sub/\xCA\xC0\xD0\xD2\xC8\xCD\xCA\xC0.PNG\">");
    h.show();
    h.setBaseFolder(folder.host());
    EXPECT_TRUE(h.waitFor(kAllLoaded));
}

TEST(PageViewLocalFiles, sourcesRepairedAgainstAFolder_loadFromIt)
{
    QuestFolder folder;
    QTemporaryDir elsewhere;
    ViewHarness h;
    h.setBaseFolder(FromQt(elsewhere.path()));
    h.write(kImages);
    h.write("<img src=\"odd #1?.png\">");
    h.show();
    ASSERT_TRUE(h.waitFor(kNoneLoaded)) << "nothing to load from the base folder";
    FixImageSources(h.page, folder.host());
    h.show();
    EXPECT_TRUE(h.waitFor(kAllLoaded));
    h.screenshot("view_images");
}

}  // namespace
}  // namespace korvel::test
