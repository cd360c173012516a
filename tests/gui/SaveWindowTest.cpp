// Saves opened in the real window: the game comes back in its own quest, with the
// command line below the page and no input field of script mode.
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>

#include "runtime/ScriptHost.h"
#include "tests/gui/WindowFixture.h"

namespace korvel::test {
namespace {

class SaveWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        QDir().mkpath(programDir_.path() + "/modules");
        ASSERT_TRUE(QFile::copy(KORVEL_SOURCE_DIR "/modules/save.mmod",
                                programDir_.path() + "/modules/save.mmod"));
    }
    bool ClickLink(const QString& text, const QString& expected) {
        QPoint at = LinkCentre(View(), text);
        if (at.isNull()) return false;
        ClickAt(at);
        bool ok = WaitUntil([&] { return ViewText(View()).contains(expected); }, 5000);
        Settle();
        return ok;
    }
    // The walk played to its hall with the mouse and saved there, beside the quest.
    std::string SaveInTheHall() {
        Start({CopyWalkQuest()});
        EXPECT_TRUE(ClickLink(u8"Пройти в зал", u8"Большой зал"));
        EXPECT_EQ(P().host().RunChunk("assert(save.save('slot'))"), 0) << P().host().TakeErrorText();
        return questDir_.path().toStdString() + "/slot.sav";
    }
    // The keys act while the page has the focus.
    void Press(const QString& keys) {
        ClickAt(View().mapToGlobal(QPoint(View().width() - 20, View().height() - 20)));
        PressKey(*form, keys);
    }
    void ExpectTheHall(const QString& screenshot) {
        ASSERT_TRUE(WaitUntil([&] { return ViewText(View()).contains(u8"Большой зал"); }, 5000))
            << ViewText(View()).toStdString();
        Settle();
        // The command line has the page's colours: typed text shows where it is.
        auto* commandLine = form->findChild<QComboBox*>("RzComboBox1");
        ASSERT_TRUE(commandLine->isVisible());
        ClickAt(commandLine->mapToGlobal(commandLine->rect().center()));
        Xdotool({"type", "look"});
        EXPECT_TRUE(WaitUntil([&] { return commandLine->currentText() == "look"; }, 3000));
        Screenshot(*form, screenshot);
        EXPECT_TRUE(form->windowTitle().contains("walk.pua")) << form->windowTitle().toStdString();
        EXPECT_EQ(InFrame(View(), "return doc.querySelectorAll('input').length;").toInt(), 0);
        // The save's values win over those of the quest's first lines (moves = 0).
        EXPECT_EQ(Global("moves"), "1");
        EXPECT_TRUE(ClickLink(u8"Вернуться", u8"Ходов: 2"));
    }
};

TEST_F(SaveWindow, saveGivenAtStartup_showsItsLocationWithTheCommandLine) {
    const std::string save = SaveInTheHall();
    form.reset();  // another run of the player
    form = std::make_unique<TForm1>(ProgramDir());
    Start({save});
    ExpectTheHall("save-restored-at-startup");
}

TEST_F(SaveWindow, saveOpenedWithCtrlOFromTheMenu_showsItsLocationAndEscapeWorksAgain) {
    const std::string save = SaveInTheHall();
    ASSERT_TRUE(ClickLink(u8"Вернуться", u8"Ходов: 2"));
    Press("Escape");
    ASSERT_TRUE(WaitUntil([&] { return ViewText(View()).contains(u8"Добро пожаловать"); }, 5000));
    AnswerNextDialog([&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        files->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(save));
        QMetaObject::invokeMethod(files, "accept");
    });
    PressKey(*form, "ctrl+o");
    ExpectTheHall("save-restored-with-ctrl-o");

    Press("Escape");
    EXPECT_TRUE(WaitUntil([&] { return ViewText(View()).contains(u8"Добро пожаловать"); }, 5000));
}

}  // namespace
}  // namespace korvel::test
