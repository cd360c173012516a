#pragma once
// The object that the view's isolated script reaches through the web channel: what it
// reports, and nothing more. Scripts of the page cannot reach it.
#include <QObject>
#include <QString>

namespace korvel {

class ViewBridge final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE void shellReady() { emit shellIsReady(); }
    // ordinal: the link's place among the links the host wrote (-1 for one a script
    // made); href: as the parser wrote it, or as a script's own link has it now.
    Q_INVOKABLE void linkClicked(int ordinal, const QString& href) { emit link(ordinal, href); }
    Q_INVOKABLE void keyReleased(int keyCode, const QString& className, const QString& value)
    {
        emit keyUp(keyCode, className, value);
    }
    Q_INVOKABLE void shown(int ticket) { emit frameShown(ticket); }
    // The page's frame is about to navigate away from the host's document.
    Q_INVOKABLE void frameLeaving() { emit leaving(); }

signals:
    void shellIsReady();
    void link(int ordinal, const QString& href);
    void keyUp(int keyCode, const QString& className, const QString& value);
    void frameShown(int ticket);
    void leaving();
};

}  // namespace korvel
