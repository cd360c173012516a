// The window's input: the application-wide hook, the command line's Enter, key
// releases in and outside the page, and right-button gestures.
#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWindow>
#include <algorithm>

#include "app/gui/AppMessage.h"
#include "app/gui/PageKeyReleases.h"
#include "app/gui/TForm1.h"
#include "base/VirtualKeys.h"
#include "input/qt/QtKeyCodes.h"
#include "page/view/PageView.h"
#include "page/view/ViewText.h"

namespace korvel {
namespace {

ScreenPoint CursorPoint() {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

}  // namespace

void TForm1::ConnectInput() {
    // No context menu anywhere: the right button draws gestures.
    const QList<QWidget*> widgets{this, centralWidget(), WebBrowser1};
    for (QWidget* w : widgets) w->setContextMenuPolicy(Qt::PreventContextMenu);

    pageKeys_ = new PageKeyReleases(
        [this](int code, const std::optional<FocusedElement>& focused, bool programMade) {
            KeyUp(code, focused, programMade);
        },
        this);
    connect(WebBrowser1, &PageView::keyReleased, this,
            [this](int code, const QByteArray& className, const QByteArray& value) {
                pageKeys_->Reported(code, {className.toStdString(), value.toStdString()});
                ArmTick();  // a tick held back for the report may run
            });
    connect(WebBrowser1, &PageView::shown, this, [this] {
        if (tabWanted_) PostTab();
    });
    appMessage_ = new AppMessage(
        {[this] { InputArrived(); },
         [this](QWidget* target, const QKeyEvent& release) { KeyReleased(target, release); },
         [this] { Play([this] { game_->PressGesture(CursorPoint()); }); },
         [this] {
             // The cursor is read only while drawing.
             if (game_->input().gestures.active()) Play([this] { game_->MoveGesture(CursorPoint()); });
         },
         [this] { Play([this] { game_->ReleaseGesture(CursorPoint()); }); }},
        this);
}

// Releases in the page wait for the view's report; the others run at once.
void TForm1::KeyReleased(QWidget* target, const QKeyEvent& release) {
    const std::optional<int> code = ReleasedKeyCode(release);
    const bool programMade = !release.spontaneous();  // the Tab after a submission
    if (target && WebBrowser1 && (target == WebBrowser1 || WebBrowser1->isAncestorOf(target))) {
        if (release.isAutoRepeat()) return;  // the page reports only the real release
        std::optional<int> named =
            VirtualKeyOf({release.key(), release.modifiers(), release.nativeScanCode()});
        pageKeys_->Released(named.value_or(-1), code.has_value(), programMade);
        return;
    }
    if (code) KeyUp(*code, std::nullopt, programMade);
}

void TForm1::KeyUp(int code, const std::optional<FocusedElement>& focused, bool programMade) {
    if (!programMade && ReleasesChord(code)) return;
    Play([&] { game_->ReleaseKey(code, focused, programMade ? KeyOrigin::Program : KeyOrigin::Player); });
}

// The window's keys, which the command line gives up to it.
bool TForm1::IsWindowKey(const QKeyEvent& key) const {
    const QKeySequence pressed(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    const QList<QAction*> commands = actions();
    return std::any_of(commands.begin(), commands.end(),
                       [&](const QAction* command) { return command->shortcuts().contains(pressed); });
}

// The keys of an undo or redo chord, released soon after it acted (however the page
// reports them), are no moves of the game's.
bool TForm1::ReleasesChord(int code) {
    if (!chordKeys_.count(code)) return false;
    const bool recent = chordClock_.isValid() && chordClock_.elapsed() < 1500;
    chordKeys_.erase(code);
    return recent;
}

void TForm1::ChordActed() {
    chordKeys_ = {vk::kControl, vk::kShift, 'Z', 'Y'};
    chordClock_.start();
}

void TForm1::CommandLineEnter() {
    Play([this] { game_->EnterCommand(FromQt(RzComboBox1->currentText())); });
}

void TForm1::ShowCommandLineHistory(const std::vector<std::string>& items) {
    RzComboBox1->ShowHistory(items);
}

void TForm1::SetPageFieldValue(const std::string& value) {
    WebBrowser1->setActiveValue(value);
}

// The Tab goes to the page only once the view shows the new field: the page takes
// input ahead of the batch that writes it. Its release comes back as the program's.
std::optional<FocusedElement> TForm1::FocusNewField() {
    WebBrowser1->setFocus(Qt::OtherFocusReason);
    WebBrowser1->flush();
    tabWanted_ = true;
    WebBrowser1->notifyWhenShown();
    return std::nullopt;
}

// Posted to the window, the Tab takes the way of a real key: through the hook to the
// focused page.
void TForm1::PostTab() {
    tabWanted_ = false;
    QWindow* window = windowHandle();
    if (!window) return;
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier));
}

}  // namespace korvel
