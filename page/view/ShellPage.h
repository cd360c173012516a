#pragma once
// The web page behind the view. It loads nothing but the view's own shell: every
// other navigation is refused here, in one place.
#include <QWebEnginePage>

namespace korvel {

class ShellPage final : public QWebEnginePage {
    Q_OBJECT
public:
    ShellPage(QWebEngineProfile* profile, QObject* parent);
    // Accept one more load of the shell, which the view is about to set.
    void expectShellLoad() { ++expectedShellLoads_; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int line, const QString& source) override;

private:
    int expectedShellLoads_ = 0;
};

}  // namespace korvel
