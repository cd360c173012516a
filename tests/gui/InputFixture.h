#pragma once
// A window over a quest of tests/gui/quests, with the means to give it real input:
// keys, the page's or the command line's focus, the page's input field, a layout.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <vector>

#include "tests/gui/WindowFixture.h"

namespace korvel::test {

// The display's keyboard layout (setxkbmap -query), empty when it cannot be read.
inline QString CurrentLayout() {
    QProcess query;
    query.start("setxkbmap", {"-query"});
    if (!query.waitForFinished(5000) || query.exitCode() != 0) return {};
    for (const QString& line : QString::fromUtf8(query.readAllStandardOutput()).split('\n'))
        if (line.startsWith("layout:")) return line.mid(7).trimmed();
    return {};
}

inline void SetLayout(const QString& layout) {
    QProcess::execute("setxkbmap", {layout});
    Pump(300);  // Qt reads the new key map when the server announces it
}

class InputWindow : public WindowTest {
protected:
    void TearDown() override {
        if (!layoutBefore_.isEmpty()) SetLayout(layoutBefore_);
        WindowTest::TearDown();
    }
    // The display's keyboard layout for this test; the one before comes back afterwards.
    void UseLayout(const QString& layout) {
        layoutBefore_ = CurrentLayout();
        if (layoutBefore_.isEmpty()) GTEST_SKIP() << "setxkbmap is missing (x11-xkb-utils)";
        SetLayout(layout);
    }
    std::string CopyQuest(const char* name) {
        QString to = questDir_.path() + "/" + name;
        EXPECT_TRUE(QFile::copy(QString(KORVEL_SOURCE_DIR "/tests/gui/quests/") + name, to));
        return to.toStdString();
    }
    QComboBox& CommandLine() { return *form->findChild<QComboBox*>("RzComboBox1"); }
    // A real key: each xdotool call is one press and release in the focused window.
    void Key(const QString& keysym) {
        Xdotool({"key", keysym});
        Pump(60);
    }
    void ActivateWindow() {
        form->activateWindow();
        ASSERT_TRUE(WaitUntil([&] { return form->isActiveWindow(); }, 3000));
    }
    // Clicks an empty spot of the page, so that it holds the keyboard focus.
    void FocusPage() {
        ActivateWindow();
        ClickAt(View().mapToGlobal(QPoint(View().width() / 2, View().height() - 30)));
        ASSERT_TRUE(WaitUntil([&] { return View().isAncestorOf(QApplication::focusWidget()); }, 3000));
    }
    void FocusCommandLine() {
        ActivateWindow();
        ClickAt(CommandLine().mapToGlobal(CommandLine().rect().center()));
        ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == &CommandLine(); }, 3000));
    }
    QPoint FieldCentre() {
        QVariantList xy = InFrame(View(), R"(
            var f = doc.querySelector('input.input1'); if (!f) return null;
            var r = f.getBoundingClientRect(), o = win.frameElement.getBoundingClientRect();
            return [o.left + r.left + 20, o.top + r.top + r.height / 2];)").toList();
        if (xy.size() != 2) return {};
        return View().mapToGlobal(QPoint(xy[0].toInt(), xy[1].toInt()));
    }
    QString Field(const char* what) {
        return InFrame(View(), QString("var f = doc.activeElement; return f ? f.%1 : '';").arg(what)).toString();
    }
    // A right-button stroke: pressed at from, then one real move per step, each handled
    // before the next (the window reads the cursor's position as it handles a move).
    void Stroke(QPoint from, const std::vector<QPoint>& steps) {
        Xdotool({"mousemove", QString::number(from.x()), QString::number(from.y())});
        Pump(50);
        Xdotool({"mousedown", "3"});
        Pump(50);  // the cursor is read when the press is handled: before it moves on
        for (QPoint step : steps) {
            from += step;
            Xdotool({"mousemove", QString::number(from.x()), QString::number(from.y())});
            Pump(30);
        }
        Xdotool({"mouseup", "3"});
    }
    bool PageShows(const QString& text) {
        return WaitUntil([&] { return ViewText(View()).contains(text); }, 5000);
    }

    QString layoutBefore_;
};

}  // namespace korvel::test
