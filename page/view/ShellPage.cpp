#include "page/view/ShellPage.h"

#include "page/view/ViewLog.h"

namespace korvel {

ShellPage::ShellPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent)
{
}

bool ShellPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    if (isMainFrame && shellLoadExpected_) {
        shellLoadExpected_ = false;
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

}  // namespace korvel
