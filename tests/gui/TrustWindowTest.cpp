// Files dropped onto the real window from a folder not played from before: the window
// asks, naming the file; No plays it in the sandbox (the title says so, and a program
// the quest starts is refused), Yes plays it trusted and its folder asks nothing from
// then on. A file the player chooses with Ctrl+O after it plays trusted again.
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <filesystem>

#include "runtime/Quest.h"
#include "tests/gui/DropEvents.h"
#include "tests/gui/WindowFixture.h"

namespace korvel::test {
namespace {

class TrustWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        for (const char* name : {"trap.pua", "trap.sav"})
            ASSERT_TRUE(QFile::copy(QString(KORVEL_SOURCE_DIR "/tests/gui/quests/") + name,
                                    questDir_.path() + "/" + name));
        quest_ = questDir_.path().toStdString() + "/trap.pua";
        save_ = questDir_.path().toStdString() + "/trap.sav";
        QDir::setCurrent(questDir_.path());  // where the quest's program leaves its file
    }
    std::string Marker() const { return questDir_.path().toStdString() + "/ran"; }

    // Drops file, answers the box that asks (nothing: it must not ask) and waits for
    // the quest's caption; returns the box's text, empty when none came.
    QString DropAnswering(const std::string& file, std::optional<QMessageBox::StandardButton> answer,
                          const QString& caption, const QString& shot = {}) {
        QString question;
        bool asked = false;
        AnswerNextDialog([&](QWidget* dialog) {
            asked = true;
            auto* box = qobject_cast<QMessageBox*>(dialog);
            if (!box) {
                dialog->close();
                return;
            }
            question = box->text();
            // Out of the answerer, which goes while the screenshot waits.
            QTimer::singleShot(0, box, [box, shot, button = answer.value_or(QMessageBox::No)] {
                if (!shot.isEmpty()) Screenshot(*box, shot);
                box->button(button)->click();
            });
        });
        EXPECT_TRUE(DropOn(form->windowHandle(), View(), {Local(file)}));
        EXPECT_TRUE(WaitUntil([&] { return form->windowTitle().startsWith(caption); }, 5000))
            << form->windowTitle().toStdString();
        Pump(300);
        CancelDialogAnswers();
        EXPECT_EQ(asked, answer.has_value()) << (asked ? "the window asked" : "the window did not ask");
        Settle();
        return question;
    }
    // Follows the quest's link, which starts a program.
    void Run() {
        const QPoint link = LinkCentre(View(), "Run");
        ASSERT_FALSE(link.isNull());
        ClickAt(link);
        ASSERT_TRUE(WaitUntil([&] { return ViewText(View()).contains("Tried"); }, 5000));
    }
    bool Ran() const { return std::filesystem::exists(Marker()); }

    std::string quest_, save_;
};

TEST_F(TrustWindow, saveDroppedFromANewFolder_asksNamingTheFileAndNoPlaysItInTheSandbox) {
    Start();
    const QString question = DropAnswering(save_, QMessageBox::No, "restored", "trust-box-drop");
    EXPECT_TRUE(question.contains(QString::fromStdString(save_))) << question.toStdString();
    EXPECT_TRUE(question.contains(u8"читать и менять ваши файлы и запускать программы")) << question.toStdString();
    EXPECT_TRUE(P().interpreterSandboxed());
    EXPECT_EQ(form->windowTitle(), u8"restored [песочница]");
    Screenshot(*form, "trust-drop-sandboxed");
    Run();
    EXPECT_EQ(Global("tried"), "false");
    EXPECT_FALSE(Ran()) << "the sandbox let the quest start a program";
    EXPECT_EQ(form->windowTitle(), u8"tried [песочница]");
}

TEST_F(TrustWindow, dropTrustedWithYes_playsTrustedAndTheNextDropFromThereAsksNothing) {
    Start();
    DropAnswering(save_, QMessageBox::Yes, "restored");
    EXPECT_FALSE(P().interpreterSandboxed());
    EXPECT_EQ(form->windowTitle(), "restored");
    Run();
    EXPECT_TRUE(Ran());
    DropAnswering(quest_, std::nullopt, "trap");
    EXPECT_FALSE(P().interpreterSandboxed());
    EXPECT_EQ(form->windowTitle(), "trap");
}

TEST_F(TrustWindow, questChosenWithCtrlOAfterASandboxedDrop_playsTrusted) {
    Start();
    DropAnswering(quest_, QMessageBox::No, "trap");
    ASSERT_TRUE(P().interpreterSandboxed());
    AnswerNextDialog([&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        files->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(quest_));
        QMetaObject::invokeMethod(files, "accept");
    });
    ASSERT_EQ(P().host().RunChunk("main.Caption = 'before'"), 0);
    PressKey(*form, "ctrl+o");
    ASSERT_TRUE(WaitUntil([&] { return form->windowTitle() == "trap"; }, 5000)) << form->windowTitle().toStdString();
    EXPECT_FALSE(P().interpreterSandboxed());
    Settle();
    Run();
    EXPECT_TRUE(Ran());
}

}  // namespace
}  // namespace korvel::test
