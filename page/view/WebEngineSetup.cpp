#include "page/view/WebEngineSetup.h"

#include <unistd.h>

#include <QCoreApplication>
#include <cstdlib>
#include <string>

namespace korvel {

namespace {

// The engine's network is closed below the page, for what no request filter sees (peer
// connections open sockets of their own, from any frame or worker a page makes): peer
// connections get no UDP; every connection goes to a proxy on port 0, where nothing can
// listen, loopback addresses included; and no name or address is ever resolved. Local
// files, data and blob URLs need none of these.
const char* const kClosedNetworkSwitches[] = {
    "--force-webrtc-ip-handling-policy=disable_non_proxied_udp",
    "--proxy-server=http://127.0.0.1:0",
    "--proxy-bypass-list=<-loopback>",
    "--host-resolver-rules=\"MAP * ~NOTFOUND\"",  // quoted: the engine splits its flags at spaces
};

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
    for (const char* name : kClosedNetworkSwitches)
        AddChromiumSwitch(name);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

}  // namespace korvel
