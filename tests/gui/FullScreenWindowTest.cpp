// Full screen in and out of the real window, answered by the test.
#include <QAbstractButton>
#include <QMessageBox>
#include <QScreen>

#include "runtime/ScreenMode.h"
#include "tests/gui/WindowFixture.h"

namespace korvel::test {
namespace {

using FullScreenWindow = WindowTest;

// Presses Alt+Backspace and answers the question; returns the question's text.
QString ToggleAnswering(TForm1& form, QMessageBox::StandardButton answer) {
    QString question;
    // Set up before the key press, because the box is modal and has to be answered from inside its
    // own event loop.
    AnswerNextDialog([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        // Some other dialog is closed unanswered and leaves question empty, so the wait below runs
        // its full 5 seconds and the caller gets an empty string.
        if (!box) {
            dialog->close();
            return;
        }
        // Read before the click, which ends the box.
        question = box->text();
        box->button(answer)->click();
    });
    PressKey(form, "alt+BackSpace");
    WaitUntil([&] { return !question.isEmpty(); }, 5000);
    // question is set before the button is clicked, so the wait above can end before the answer
    // has taken effect; this also gives an unwanted change time to appear.
    Pump(500);
    return question;
}

TEST_F(FullScreenWindow, yes_coversTheScreenFramelessOnTopAndBackRestoresBoundsWithFixedFrame) {
    Start();
    // Taken while still windowed: the way back is compared with it, position as well as size.
    QRect before = form->frameGeometry();
    QString question = ToggleAnswering(*form, QMessageBox::Yes);
    EXPECT_EQ(question, u8"Требуется реинициализация! Все данные будут потеряны. Продолжить?");
    ASSERT_TRUE(WaitUntil([&] { return form->frameGeometry() == form->screen()->geometry(); }, 3000))
        << form->frameGeometry().width() << "x" << form->frameGeometry().height();
    EXPECT_TRUE(P().screen().fullScreen());
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    Settle();
    // The page survives the rebuild of the native window.
    EXPECT_TRUE(ViewText(View()).contains(u8"Добро пожаловать"));
    QImage shot = Screenshot(*form, "full-screen");
    EXPECT_EQ(shot.size(), form->screen()->geometry().size());

    // The same keys lead back out and ask again; a Yes is needed here too.
    ToggleAnswering(*form, QMessageBox::Yes);
    ASSERT_TRUE(WaitUntil([&] { return form->frameGeometry() == before; }, 3000))
        << form->frameGeometry().x() << "," << form->frameGeometry().y() << " "
        << form->frameGeometry().width() << "x" << form->frameGeometry().height();
    EXPECT_FALSE(P().screen().fullScreen());
    EXPECT_FALSE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    // Equal minimum and maximum sizes mean the window can no longer be resized, unlike before its
    // first trip to full screen.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    Settle();
    EXPECT_TRUE(ViewText(View()).contains(u8"Добро пожаловать"));
    Screenshot(*form, "full-screen-left");
}

TEST_F(FullScreenWindow, no_changesNothing) {
    Start();
    QRect before = form->frameGeometry();
    Qt::WindowFlags flags = form->windowFlags();
    // A non-empty text proves the question was asked; without it, the checks below would also pass
    // if the keys did nothing.
    EXPECT_FALSE(ToggleAnswering(*form, QMessageBox::No).isEmpty());
    EXPECT_EQ(form->frameGeometry(), before);
    EXPECT_EQ(form->windowFlags(), flags);
    EXPECT_FALSE(P().screen().fullScreen());
    // Still resizable: the size is fixed by leaving full screen, not by asking.
    EXPECT_NE(form->minimumSize(), form->maximumSize());
}

}  // namespace
}  // namespace korvel::test
