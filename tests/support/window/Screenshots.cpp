#include "tests/support/window/Screenshots.h"

#include <QDir>
#include <QPixmap>
#include <QProcess>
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

namespace {

QImage ShotOf(const QString& window) {
    QProcess shot;
    shot.start("import", {"-window", window, "png:-"});
    if (!shot.waitForFinished(5000)) return {};
    return QImage::fromData(shot.readAllStandardOutput(), "PNG");
}

bool OnePlainColour(const QImage& image) {
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first) return false;
    return true;
}

}  // namespace

bool WaitPainted(const QString& window, int timeoutMs) {
    QImage last;
    return WaitUntil([&] {
        QImage shot = ShotOf(window);
        if (shot.isNull() || OnePlainColour(shot)) return false;
        const bool settled = shot == last;
        last = std::move(shot);
        return settled;
    }, timeoutMs);
}

}  // namespace korvel::test
