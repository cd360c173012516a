#pragma once
// The one place where the page's subresource requests are checked: the page never
// reaches the network, reads only files under the folders it was given, and a local
// file named in another letter case (as quests made on Windows name them) is read from
// the file it means.
#include <QString>
#include <QStringList>
#include <QWebEngineUrlRequestInterceptor>

#include "base/FolderNames.h"

namespace korvel {

class RequestFilter final : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
    static bool isNetworkScheme(const QString& scheme);

    // The base folder, which a new one replaces, and the folders that stay allowed.
    // Another base folder is another game's: its names are looked up in fresh listings.
    void setBaseFolder(const QString& folder);
    void addFolder(const QString& folder);
    // A file under one of the folders, after links are followed; never a folder.
    bool isReadable(const QString& path) const;

private:
    static QString canonicalFolder(const QString& folder);

    QString base_;
    QStringList folders_;
    // The page's folders listed so far; requests come on the engine's thread.
    FolderListings listings_;
};

}  // namespace korvel
