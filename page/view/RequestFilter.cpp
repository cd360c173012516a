#include "page/view/RequestFilter.h"

#include <QFileInfo>
#include <QUrl>
#include <optional>

#include "base/FileName.h"
#include "page/view/ViewLog.h"

namespace korvel {
namespace {

// The file a quest made on Windows means by a local address that is not there as
// written: the one lookup of every file a quest names, which finds it in another
// letter case. Nothing when there is none.
std::optional<QUrl> FileInAnyCase(const QUrl& url)
{
    const QString local = url.toLocalFile();
    if (local.isEmpty() || QFileInfo::exists(local))
        return std::nullopt;
    const SystemPath found = SystemPath::FromHost(HostName(local.toUtf8().toStdString()));
    const QString file = QString::fromUtf8(found.str());
    if (file == local || !QFileInfo::exists(file))
        return std::nullopt;
    QUrl target = QUrl::fromLocalFile(file);
    target.setQuery(url.query());
    target.setFragment(url.fragment());
    return target;
}

}  // namespace

bool RequestFilter::isNetworkScheme(const QString& scheme)
{
    static const QStringList network = {"http", "https", "ws", "wss", "ftp"};
    return network.contains(scheme, Qt::CaseInsensitive);
}

void RequestFilter::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    const QUrl url = info.requestUrl();
    if (url.isLocalFile()) {
        if (std::optional<QUrl> file = FileInAnyCase(url))
            info.redirect(*file);
        return;
    }
    if (!isNetworkScheme(url.scheme()))
        return;
    info.block(true);
    qCInfo(korvelPageLog) << "refused a network request:" << url.toDisplayString();
}

}  // namespace korvel
