/*
 * Drives the real window from inside its own process: xdotool sends the input, scripts run in the
 * page's frame read back the result, and the screen is grabbed for pictures. Waiting goes through
 * WaitUntil, which keeps handling Qt events, so the window under test goes on working while a
 * helper waits for it. Modal dialogs block the caller in a loop of their own, so their answers
 * come from timers, which must be set before the dialog opens and are kept in one shared list
 * until cancelled.
 */
#include "tests/gui/GuiSupport.h"

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

#include "app/gui/TForm1.h"
#include "base/Codec.h"
#include "page/view/PageView.h"
#include "page/view/WebEngineSetup.h"

namespace korvel::test {

void EnsureApplication() {
    if (QApplication::instance()) return;
    // Qt WebEngine has to be set up before the application object is constructed.
    PrepareWebEngine(true);
    // QApplication keeps references to argc and argv for its whole life, so they must outlast this
    // call.
    static int argc = 1;
    static char name[] = "korvel-window-tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    QApplication::setApplicationName("Korvel");
}

bool WaitUntil(const std::function<bool()>& pred, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!pred()) {
        // One last look, as the condition may have come true since the loop's test.
        if (clock.elapsed() > timeoutMs) return pred();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ::usleep(2000);
    }
    return true;
}

void Pump(int ms) {
    WaitUntil([] { return false; }, ms);
}

void Xdotool(const QStringList& args) {
    QProcess process;
    process.start("xdotool", args);
    // Handles events instead of blocking, so the window can react to the input while xdotool is
    // still running.
    WaitUntil([&] { return process.state() == QProcess::NotRunning; }, 10000);
}

void ClickAt(QPoint global) {
    Xdotool({"mousemove", QString::number(global.x()), QString::number(global.y())});
    Pump(50);
    Xdotool({"click", "1"});
}

void PressKey(korvel::TForm1& form, const QString& keys) {
    // xdotool sends the keys to whichever window has the focus, so the form must be active first.
    form.activateWindow();
    WaitUntil([&] { return form.isActiveWindow(); }, 2000);
    Xdotool({"key", "--clearmodifiers", keys});
}

bool WaitShown(korvel::PageView& view, int timeoutMs) {
    if (!WaitUntil([&] { return view.isReady(); }, timeoutMs)) return false;
    bool shown = false;
    // Connected before the request, so that the signal can't be missed; disconnected below because
    // the lambda refers to a local. Each of the two waits may take the full timeoutMs.
    auto connection = QObject::connect(&view, &korvel::PageView::shown, [&] { shown = true; });
    view.notifyWhenShown();
    bool ok = WaitUntil([&] { return shown; }, timeoutMs);
    QObject::disconnect(connection);
    return ok;
}

QVariant InFrame(korvel::PageView& view, const QString& body) {
    return view.evaluateInFrame(body);
}

QString ViewText(korvel::PageView& view) {
    return InFrame(view, "return doc && doc.body ? doc.body.innerText : '';").toString();
}

QPoint LinkCentre(korvel::PageView& view, const QString& text) {
    // JSON does the escaping for the script: say "hi" arrives as ["say \"hi\""], and [0] takes the
    // string out again.
    QString quoted = QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact));
    QVariant v = InFrame(view, QString(R"(
        var text = %1[0], as = doc.getElementsByTagName('a');
        var frame = win.frameElement ? win.frameElement.getBoundingClientRect() : {left: 0, top: 0};
        for (var i = 0; i < as.length; ++i) {
            if (as[i].textContent.indexOf(text) < 0) continue;
            var r = as[i].getBoundingClientRect();
            return [frame.left + r.left + r.width / 2, frame.top + r.top + r.height / 2];
        }
        return null;)").arg(quoted));
    QVariantList xy = v.toList();
    // The script's null becomes an empty list, and the caller gets a null point.
    if (xy.size() != 2) return {};
    return view.mapToGlobal(QPoint(int(xy[0].toDouble()), int(xy[1].toDouble())));
}

QImage Screenshot(QWidget& widget, const QString& name) {
    Pump(200);  // "shown" comes as the frame starts; let it reach the screen
    QWidget* window = widget.window();
    QRect area = window->frameGeometry();
    QImage image = window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    QString folder = qEnvironmentVariable("KORVEL_SCREENSHOTS", KORVEL_BINARY_DIR "/screenshots");
    QDir().mkpath(folder);
    image.save(folder + "/" + name + ".png");
    return image;
}

namespace {
QList<QPointer<QTimer>>& Answerers() {
    static QList<QPointer<QTimer>> answerers;
    return answerers;
}
}  // namespace

void CancelDialogAnswers() {
    // Timers that have already deleted themselves read as null here, and deleting null does
    // nothing.
    for (const QPointer<QTimer>& poll : Answerers()) delete poll.data();
    Answerers().clear();
}

void AnswerNextDialog(std::function<void(QWidget* dialog)> answer) {
    auto* poll = new QTimer(qApp);
    Answerers().append(poll);
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(poll, &QTimer::timeout, [poll, started, answer] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog && dialog->isVisible()) {
            // Stopped before answering: the answer may handle events itself, and another tick
            // would answer twice.
            poll->stop();
            poll->deleteLater();
            answer(dialog);
        } else if (started->elapsed() > 15000) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start(30);
}

QString FromCp1251(const std::string& bytes) {
    return QString::fromStdString(QuestCodec().toUtf8(bytes));
}

}  // namespace korvel::test
