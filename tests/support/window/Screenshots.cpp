#include "tests/support/window/Screenshots.h"

#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include "tests/support/window/Application.h"

namespace korvel::test {

QString ScreenshotPath(const QString& name) {
    const QString folder = qEnvironmentVariable("KORVEL_SCREENSHOTS", KORVEL_BINARY_DIR "/screenshots");
    QDir().mkpath(folder);
    return QDir(folder).filePath(name + ".png");
}

QImage Screenshot(QWidget& widget, const QString& name, ShotArea area, int settleMs) {
    // The engine draws through its own surface, which QWidget::grab does not see: take the
    // pixels the display shows, once the frame announced as shown has reached it.
    Pump(settleMs);
    const QRect rect = area == ShotArea::Window ? widget.window()->frameGeometry()
                                                : QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
    const QImage image = widget.screen()->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height()).toImage();
    const QString file = ScreenshotPath(name);
    EXPECT_TRUE(image.save(file)) << file.toStdString();
    return image;
}

}  // namespace korvel::test
