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
// $KORVEL_SCREENSHOTS/name.png, or the build folder's screenshots/name.png.
QString ScreenshotPath(const QString& name);

}  // namespace korvel::test
