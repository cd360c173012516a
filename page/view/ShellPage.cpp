#include "page/view/ShellPage.h"

#include <QCoreApplication>
#include <QWidget>

#include "page/view/ViewLog.h"

namespace korvel {

ShellPage::ShellPage(QWebEngineProfile* profile, QWidget* owner)
    : QWebEnginePage(profile, owner)
    , dialogs_(owner)
{
}

bool ShellPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    // setHtml arrives as an application-initiated ("typed") load of a data URL, which
    // no script of the page can start.
    const bool isShellLoad = isMainFrame && type == NavigationTypeTyped && url.scheme() == QLatin1String("data");
    // With one load announced, the first matching data URL takes the count from 1 to 0 and a
    // second is refused. A refused navigation leaves the count as it was.
    if (isShellLoad && expectedShellLoads_ > 0) {
        --expectedShellLoads_;
        return true;
    }
    qCInfo(korvelPageLog) << "refused a navigation" << (isMainFrame ? "of the shell" : "in the page")
                          << "to" << url.toDisplayString().left(200) << "type" << type;
    return false;
}

void ShellPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                         int line, const QString& source)
{
    qCDebug(korvelPageLog).noquote() << "script:" << message << "at" << source << line << "level" << level;
}

void ShellPage::javaScriptAlert(const QUrl&, const QString& msg)
{
    dialogs_.alert(msg);
}

// The engine asks a page with an unload handler whether to leave it as a confirm of
// its own words. When the host loads the shell, the host is clearing the page, which
// no page may hold up.
bool ShellPage::javaScriptConfirm(const QUrl&, const QString& msg)
{
    static const QString leave = QCoreApplication::translate(
        "QWebEnginePage", "Are you sure you want to leave this page? Changes that you made may not be saved.");
    if (expectedShellLoads_ > 0 && msg == leave) {
        qCInfo(korvelPageLog) << "the page asked to stay when the host cleared it; leaving it";
        return true;
    }
    return dialogs_.confirm(msg);
}

bool ShellPage::javaScriptPrompt(const QUrl&, const QString& msg, const QString& defaultValue, QString* result)
{
    return dialogs_.prompt(msg, defaultValue, result);
}

}  // namespace korvel
