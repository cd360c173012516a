#include "page/view/WebEngineSetup.h"

#include <unistd.h>

#include <QCoreApplication>
#include <cstdlib>

namespace korvel {

void PrepareWebEngine(bool withoutGpu) {
    if (::geteuid() == 0) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    if (withoutGpu && !std::getenv("QTWEBENGINE_CHROMIUM_FLAGS"))
        ::setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 0);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

}  // namespace korvel
