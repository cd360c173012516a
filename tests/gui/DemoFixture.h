#pragma once
// The demo quest in the real window: a copy of it as the build lays it out, with the
// modules it saves with, and the real mouse on its links.
#include <QDirIterator>

#include "tests/gui/InputFixture.h"

namespace korvel::test {

class DemoWindow : public InputWindow {
protected:
    // The program folder gets the modules too: the demo saves its games with save.
    void SetUp() override {
        InputWindow::SetUp();
        QDir().mkpath(programDir_.path() + "/modules");
        ASSERT_TRUE(QFile::copy(KORVEL_BINARY_DIR "/app/modules/save.mmod",
                                programDir_.path() + "/modules/save.mmod"));
    }
    // A copy of the demo quest as the build lays it out, so its saves stay here.
    std::string CopyDemo() {
        const QString from = KORVEL_BINARY_DIR "/app/quests/demo";
        QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            const QString to = questDir_.path() + file.mid(from.size());
            QDir().mkpath(QFileInfo(to).path());
            EXPECT_TRUE(QFile::copy(file, to)) << to.toStdString();
        }
        return questDir_.path().toStdString() + "/demo.pua";
    }
    // Clicks the link whose text holds text; waits until the page shows expected.
    bool Follow(const QString& text, const QString& expected) {
        const QPoint at = LinkCentre(View(), text);
        if (at.isNull()) return false;
        ClickAt(at);
        const bool shown = PageShows(expected);
        Settle();
        return shown;
    }
    // The natural width of the page's image whose address ends in name, once loaded.
    bool ImageShown(const QString& name, int width) {
        return WaitUntil([&] {
            return InFrame(View(), QString("var i = Array.from(doc.images).find(function (i) {"
                                           " return i.src.endsWith('/%1'); });"
                                           " return i && i.complete ? i.naturalWidth : -1;")
                                       .arg(name))
                       .toInt() == width;
        }, 5000);
    }
};

}  // namespace korvel::test
