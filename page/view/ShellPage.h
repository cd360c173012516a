#pragma once
// The web page behind the view. It loads nothing but the view's own shell: every
// other navigation is refused here, in one place.
#include <QWebEnginePage>

namespace korvel {

class ShellPage final : public QWebEnginePage {
    Q_OBJECT
public:
    ShellPage(QWebEngineProfile* profile, QObject* parent);
    // Accept the next main-frame load: the shell that the view is about to set.
    void expectShellLoad() { shellLoadExpected_ = true; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int line, const QString& source) override;

private:
    bool shellLoadExpected_ = false;
};

}  // namespace korvel
