#pragma once
// The one place where the page's subresource requests are checked: the page reads
// local files only and never reaches the network.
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
