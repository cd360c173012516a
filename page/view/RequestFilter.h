#pragma once
// The one place where the page's subresource requests are checked: the page reads
// local files only and never reaches the network, and a local file named in another
// letter case (as quests made on Windows name them) is read from the file it means.
#include <QWebEngineUrlRequestInterceptor>

namespace korvel {

class RequestFilter final : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
    static bool isNetworkScheme(const QString& scheme);
};

}  // namespace korvel
