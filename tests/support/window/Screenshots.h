#pragma once
// Screenshots of the test display, to be looked at after a run.
#include <QImage>
#include <QString>

class QWidget;

namespace korvel::test {

enum class ShotArea { Window, Widget };

// The display's pixels of the widget's window with its frame (Window) or of the widget
// alone (Widget), taken settleMs after the call, saved as ScreenshotPath(name).
QImage Screenshot(QWidget& widget, const QString& name, ShotArea area = ShotArea::Window, int settleMs = 200);
// Once the window of a program the test started (an X window id) shows a settled page:
// a page's many colours, and the same pixels in three shots one after the other. False
// when that does not come in timeoutMs.
bool WaitPainted(const QString& window, int timeoutMs = 10000);
// $KORVEL_SCREENSHOTS/name.png, or the build folder's screenshots/name.png.
QString ScreenshotPath(const QString& name);

}  // namespace korvel::test
