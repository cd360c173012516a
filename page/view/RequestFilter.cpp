#include "page/view/RequestFilter.h"

#include <QFileInfo>
#include <algorithm>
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
    const QUrl url = info.requestUrl();
    if (isNetworkScheme(url.scheme())) {
        info.block(true);
        qCInfo(korvelPageLog) << "refused a network request:" << url.toDisplayString();
    } else if (url.isLocalFile() && !isReadable(url.toLocalFile())) {
        info.block(true);
        qCInfo(korvelPageLog) << "refused to read" << url.toDisplayString();
    }
}

void RequestFilter::addFolder(const QString& folder)
{
    const QString canonical = canonicalFolder(folder);
    if (!canonical.isEmpty() && !folders_.contains(canonical))
        folders_ << canonical;
}

bool RequestFilter::isReadable(const QString& path) const
{
    const QFileInfo file(path);
    if (!file.isFile())
        return false;
    // A link inside the folder may lead out of it: what counts is where it ends.
    const QString canonical = file.canonicalFilePath();
    const auto holds = [&](const QString& folder) { return !folder.isEmpty() && canonical.startsWith(folder); };
    return holds(base_) || std::any_of(folders_.begin(), folders_.end(), holds);
}

// With a separator at its end, so that "/quest" does not hold "/quest2/...".
QString RequestFilter::canonicalFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty())
        return {};
    return canonical.endsWith(QLatin1Char('/')) ? canonical : canonical + QLatin1Char('/');
}

}  // namespace korvel
