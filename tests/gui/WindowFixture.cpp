/*
 * Builds and takes down the window a test drives. Set-up only makes it; the test puts its quest
 * files in place, then calls Start, which runs the start-up, shows the window and settles the
 * view.
 */
#include "tests/gui/WindowFixture.h"

#include <QFile>

namespace korvel::test {

void WindowTest::SetUp() {
    EnsureApplication();
    // The whole process shares the current directory and tests may change it, so tear-down puts
    // this one back.
    startDir_ = QDir::currentPath();
    QDir().mkpath(programDir_.path() + "/intro");
    for (const char* name : {"intro.htm", "intro.en.htm", "emblem.png"})
        ASSERT_TRUE(QFile::copy(QString(KORVEL_BINARY_DIR "/app/intro/") + name,
                                programDir_.path() + "/intro/" + name));
    form = std::make_unique<TForm1>(ProgramDir());
}

void WindowTest::TearDown() {
    CancelDialogAnswers();
    form.reset();
    QDir::setCurrent(startDir_);
}

void WindowTest::Start(std::vector<std::string> args) {
    // Stands where argv[0] would: a lone quest argument moves to index 1.
    args.insert(args.begin(), ProgramDir() + "KorvelGUI");
    form->FormCreate(args);
    form->ShowCentred();
    ASSERT_TRUE(WaitUntil([&] { return form->isVisible() && View().isReady(); }))
        << "visible " << form->isVisible() << ", view ready " << View().isReady();
    Settle();
}

void WindowTest::Settle() {
    View().flush();
    ASSERT_TRUE(WaitShown(View())) << InFrame(View(), "return (win ? win.parent.document.visibilityState : 'no frame') + ' ' + (doc ? doc.readyState : '');").toString().toStdString() << " visible " << form->isVisible();
}

std::string WindowTest::CopyWalkQuest() {
    // ASSERT_TRUE needs a void function, so a failed copy is only recorded and the path still
    // returned.
    for (const char* name : {"walk.pua", "door.png"})
        EXPECT_TRUE(QFile::copy(QString(KORVEL_SOURCE_DIR "/tests/gui/quests/") + name,
                                questDir_.path() + "/" + name));
    return questDir_.path().toStdString() + "/walk.pua";
}

}  // namespace korvel::test
