#include "tests/support/window/Screenshots.h"

#include <QDir>
#include <QPixmap>
#include <QProcess>
#include <QSet>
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

// A page shows many colours (text is drawn with grey levels at its edges); a window whose
// page is not painted yet shows its background and the edge of the command line.
bool ShowsAPage(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            colours.insert(image.pixel(x, y));
            if (colours.size() >= 16) return true;
        }
    return false;
}

}  // namespace

bool WaitPainted(const QString& window, int timeoutMs) {
    QImage last;
    int same = 0;
    return WaitUntil([&] {
        QImage shot = ShotOf(window);
        if (shot.isNull() || !ShowsAPage(shot)) return false;
        same = shot == last ? same + 1 : 0;
        last = std::move(shot);
        return same >= 2;
    }, timeoutMs);
}

}  // namespace korvel::test
