#include "app/gui/WindowIcon.h"

// Resources of a static library must be registered by hand.
static void InitIconResources() { Q_INIT_RESOURCE(icons); }

namespace korvel {

// Up to 128 pixels: each size goes into the window's X property whole, and the
// largest would take more than all the others together.
QIcon WindowIcon() {
    InitIconResources();
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addFile(QString(":/korvel/icons/korvel-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace korvel
