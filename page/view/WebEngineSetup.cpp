#include "page/view/WebEngineSetup.h"

#include <unistd.h>

#include <QCoreApplication>
#include <cstdlib>
#include <string>

namespace korvel {

namespace {

// Peer connections open sockets of their own, which no request filter sees: with
// UDP refused and no proxy to carry it, the engine gathers no candidate at all.
const char kPeerConnectionSwitch[] = "--force-webrtc-ip-handling-policy=disable_non_proxied_udp";

void AddChromiumSwitch(const std::string& name)
{
    const char* flags = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS");
    std::string value = flags ? flags : "";
    if (value.find(name) != std::string::npos)
        return;
    if (!value.empty())
        value += ' ';
    value += name;
    ::setenv("QTWEBENGINE_CHROMIUM_FLAGS", value.c_str(), 1);
}

}  // namespace

void PrepareWebEngine(bool withoutGpu) {
    if (::geteuid() == 0) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    if (withoutGpu && !std::getenv("QTWEBENGINE_CHROMIUM_FLAGS"))
        ::setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 0);
    AddChromiumSwitch(kPeerConnectionSwitch);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

}  // namespace korvel
