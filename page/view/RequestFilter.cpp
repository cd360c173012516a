#include "page/view/RequestFilter.h"

#include <QUrl>

#include "page/view/ViewLog.h"

namespace korvel {

bool RequestFilter::isNetworkScheme(const QString& scheme)
{
    static const QStringList network = {"http", "https", "ws", "wss", "ftp"};
    return network.contains(scheme, Qt::CaseInsensitive);
}

void RequestFilter::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    if (!isNetworkScheme(info.requestUrl().scheme()))
        return;
    info.block(true);
    qCInfo(korvelPageLog) << "refused a network request:" << info.requestUrl().toDisplayString();
}

}  // namespace korvel
