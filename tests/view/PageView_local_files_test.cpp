// The page loads the quest's own files: relative sources from the base folder, and
// sources repaired against a folder, whatever the folder's name holds; it reads no
// other file.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QUrl>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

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
    h.view->allowFolder(folder.host());  // as the window allows the intro's folder
    h.write(kImages);
    h.write("<img src=\"odd #1?.png\">");
    h.show();
    ASSERT_TRUE(h.waitFor(kNoneLoaded)) << "nothing to load from the base folder";
    FixImageSources(h.page, folder.host());
    h.show();
    EXPECT_TRUE(h.waitFor(kAllLoaded));
    h.screenshot("view_images");
}


// What the page's own scripts may read: files under the quest's folder and the folder
// given to the view beside it (the intro's), nothing else and no folder's listing.
struct ReadCase {
    const char* name;
    QString url;
    bool allowed;
};

TEST(PageViewLocalFiles, pageScriptsReading_getOnlyFilesUnderTheAllowedFolders)
{
    QTemporaryDir root;
    const QString quest = root.path() + QStringLiteral("/quest Кир");
    const QString intro = root.path() + QStringLiteral("/intro");
    QDir().mkpath(quest + QStringLiteral("/sub"));
    QDir().mkpath(intro);
    for (const QString& file : {quest + "/notes.txt", quest + "/sub/deep.txt", intro + "/intro.txt",
                                root.path() + "/beside.txt"}) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("text of " + QFileInfo(file).fileName().toUtf8());
    }
    ASSERT_TRUE(QFile::link(root.path() + "/beside.txt", quest + "/link.txt"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc"), quest + "/etc"));
    const auto url = [](const QString& path) { return QUrl::fromLocalFile(path).toString(); };
    const std::vector<ReadCase> cases = {
        {"questFile", url(quest + "/notes.txt"), true},
        {"fileBelowIt", url(quest + "/sub/deep.txt"), true},
        {"introFile", url(intro + "/intro.txt"), true},
        {"systemFile", QStringLiteral("file:///etc/passwd"), false},
        {"homeListing", QStringLiteral("file:///root/"), false},
        {"questListing", url(quest) + "/", false},
        {"subListing", url(quest + "/sub"), false},
        {"fileBeside", url(root.path() + "/beside.txt"), false},
        {"climbingOut", url(quest) + "/sub/../../beside.txt", false},
        {"linkOut", url(quest + "/link.txt"), false},
        {"throughLinkedFolder", url(quest + "/etc/passwd"), false},
    };
    QStringList urls;
    for (const ReadCase& c : cases)
        urls << "'" + c.url + "'";

    ViewHarness h;
    h.setBaseFolder(FromQt(quest));
    h.view->allowFolder(FromQt(intro));
    h.write(FromQt("<p>reading</p><script>\nvar urls = [" + urls.join(',') + R"JS(];
var got = {};
function done(key, value) {
  got[key] = value;
  if (Object.keys(got).length === 2 * urls.length) document.body.setAttribute('data-got', JSON.stringify(got));
}
urls.forEach(function (u, i) {
  var x = new XMLHttpRequest();
  try { x.open('GET', u, false); x.send(); done('x' + i, x.status === 200 || x.status === 0 ? 'ok:' + x.responseText : 'refused'); }
  catch (e) { done('x' + i, 'refused'); }
  fetch(u).then(function (r) { return r.text(); })
    .then(function (t) { done('f' + i, 'ok:' + t); }, function () { done('f' + i, 'refused'); });
});
</script>)JS"));
    h.show();
    ASSERT_TRUE(h.waitFor("return doc.body.hasAttribute('data-got');", 10000));
    const QJsonObject got = QJsonDocument::fromJson(h.eval("return doc.body.getAttribute('data-got');")
                                                        .toString().toUtf8()).object();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const QString expected = cases[i].allowed
            ? "ok:text of " + QUrl(cases[i].url).fileName() : QStringLiteral("refused");
        EXPECT_EQ(got.value(QStringLiteral("x%1").arg(i)).toString().left(40).toStdString(), expected.toStdString());
        EXPECT_EQ(got.value(QStringLiteral("f%1").arg(i)).toString().left(40).toStdString(), expected.toStdString());
    }
}

}  // namespace
}  // namespace korvel::test
