#pragma once
// The web page behind the view. It loads nothing but the view's own shell: every
// other navigation is refused here, in one place. The page's dialogs go to the
// view's PageDialogs.
#include <QWebEnginePage>

#include "page/view/PageDialogs.h"

namespace korvel {

class ShellPage final : public QWebEnginePage {
    Q_OBJECT
public:
    // owner: the widget whose window the page's dialogs belong to.
    ShellPage(QWebEngineProfile* profile, QWidget* owner);
    // Accept one more load of the shell, which the view is about to set.
    void expectShellLoad() { ++expectedShellLoads_; }
    PageDialogs& dialogs() { return dialogs_; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int line, const QString& source) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                          QString* result) override;

private:
    int expectedShellLoads_ = 0;
    PageDialogs dialogs_;
};

}  // namespace korvel
