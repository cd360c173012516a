#include "page/view/RequestFilter.h"

#include <QFileInfo>
#include <algorithm>
#include <QUrl>
#include <optional>

#include "base/FileName.h"
#include "page/view/ViewLog.h"

namespace korvel {
namespace {

// The file a quest made on Windows means by a local address that is not there as
// written: the one lookup of every file a quest names, which finds it in another
// letter case. Nothing when there is none.
std::optional<QUrl> FileInAnyCase(const QUrl& url, FolderListings& listings)
{
    const QString local = url.toLocalFile();
    if (local.isEmpty() || QFileInfo::exists(local))
        return std::nullopt;
    const SystemPath found = SystemPath::FromHost(HostName(local.toUtf8().toStdString()), &listings);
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
    if (isNetworkScheme(url.scheme())) {
        info.block(true);
        qCInfo(korvelPageLog) << "refused a network request:" << url.toDisplayString();
        return;
    }
    if (!url.isLocalFile()) return;
    const std::optional<QUrl> inAnyCase = FileInAnyCase(url, listings_);
    const QUrl& file = inAnyCase ? *inAnyCase : url;
    if (!isReadable(file.toLocalFile())) {
        info.block(true);
        qCInfo(korvelPageLog) << "refused to read" << url.toDisplayString();
    } else if (inAnyCase) {
        info.redirect(file);
    }
}

void RequestFilter::setBaseFolder(const QString& folder)
{
    const QString canonical = canonicalFolder(folder);
    if (canonical != base_)
        listings_.Forget();
    base_ = canonical;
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
