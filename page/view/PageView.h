#pragma once
// The live view of the page. The host owns the document (PageDocument); this widget
// only mirrors it by replaying the document's operations, in order, in one batch per
// flush, and reports the player's clicks and key releases. Nothing else in the
// program touches the web engine.
#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class QWebChannel;
class QWebEngineProfile;
class QWebEngineView;

namespace korvel {

class PageDocument;
class RendererWatch;
class RequestFilter;
class ShellPage;
class ViewBridge;

class PageView final : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);
    ~PageView() override;

    // The document to mirror (not owned; nullptr detaches). Its whole current page is
    // shown as soon as the view is ready.
    void attach(PageDocument* document);
    // Replays the operations the document recorded since the last flush, in one batch.
    // Call after each handled event and before anything that waits (dialogs,
    // main.process). Before the view is ready the operations stay in the document.
    void flush();
    // The folder that relative sources of the page resolve against, as 8-bit bytes
    // (empty: the current directory). A change reloads the view and replays the page.
    void setBaseFolder(const std::string& folder8bit);
    // Another folder whose files the page may load besides the base folder's (8-bit).
    void allowFolder(const std::string& folder8bit);
    // The words of the box that stops the page's dialogs (8-bit; Russian until given).
    void setStopBoxesText(const std::string& text8bit);
    // Sets the value of the page's focused field (8-bit), after what is already flushed.
    void setActiveValue(std::string_view value8bit);

    // The page's zoom, 1 for 100%; it stays when the view loads its shell again.
    void setZoomFactor(double factor);
    double zoomFactor() const { return zoom_; }

    bool isReady() const { return ready_; }
    // The widget that holds the keyboard focus for the page and receives its key events.
    QWidget* keyTarget() const;
    // Emits shown() once the view has painted everything flushed so far, also when
    // nothing was written or the view is not ready yet (then after its first frame).
    // Requests made before that frame are answered together, by one shown().
    void notifyWhenShown();
    // For tests and diagnostics: runs `body` as the body of a function of (doc, win),
    // the frame's document and window, in the view's isolated script world, and waits
    // for its return value (invalid after timeoutMs).
    QVariant evaluateInFrame(const QString& body, int timeoutMs = 5000);
    // For tests: the process that renders the page now (0 while there is none).
    qint64 rendererPid() const;

signals:
    // The shell is loaded and the bridge is up; the page has been replayed into it.
    void ready();
    // A real click on a live link: the target the host wrote for it (or, for a link
    // that a script of the page made, its href), in 8-bit bytes.
    void linkClicked(const QByteArray& href);
    // A real key release in the page, with the focused element's class and value.
    void keyReleased(int keyCode, const QByteArray& activeClassName, const QByteArray& activeValue);
    void shown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadShell();
    void onShellReady();
    void onFrameLost();
    void replayPage(const QString& prefix);
    void recoverFrame();
    // A probe only asks whether the renderer is free: it carries nothing of the page.
    void send(const QString& script, bool probe = false);
    void onBatchAnswered(int generation, std::uint64_t number, const QString& result);
    void resetDialogs();
    void onLinkClicked(int ordinal, const QString& href);
    void onShellDamaged();
    void onKeptPageMissing();
    void onRendererHung();
    void onRendererGone();
    void onFrameLeaving();
    // The renderer or its frame was lost: the page starts again in a fresh shell.
    void startAgain();
    void onInput(QEvent* event);
    void setPageScripts(bool on);
    void requestShown();
    void onFrameShown(int ticket);

    QWebEngineProfile* profile_ = nullptr;
    RequestFilter* filter_ = nullptr;
    ShellPage* page_ = nullptr;
    QWebEngineView* view_ = nullptr;
    QWebChannel* channel_ = nullptr;
    ViewBridge* bridge_ = nullptr;

    PageDocument* document_ = nullptr;
    QString baseFolder_;
    bool shellRequested_ = false;
    bool ready_ = false;
    bool frameLost_ = false;
    bool recoveredSinceFlush_ = false;
    // The last notifyWhenShown() and the last frame reported for it: a shell loaded
    // meanwhile drops the frame callback it had, so the request is sent again.
    int shownWanted_ = 0;
    int shownGot_ = 0;
    double zoom_ = 1.0;
    // The renderer answers every batch and input: one that keeps the host waiting for
    // five seconds is ended.
    RendererWatch* watch_ = nullptr;
    std::optional<QPoint> clickToReplay_;  // into the fresh shell, from the one ended
    std::size_t clickDocument_ = 0;        // the document the last click was made on
    int generation_ = 0;  // of the renderer; answers of one that was ended are dropped
    // Renderers lost in a row on one document of the host; its scripts are off after two.
    int failures_ = 0;
    std::size_t failedDocument_ = 0;
    bool scriptsOff_ = false;
    bool gaveUp_ = false;
    std::size_t dialogsDocument_ = 0;
    std::uint64_t sent_ = 0;       // requests sent to the renderer, ever
    std::uint64_t lastBatch_ = 0;  // the last of them that was not a probe
    std::uint64_t answered_ = 0;   // the last answered
    std::uint64_t dialogsResetFrom_ = 0;  // the request whose answer resets the dialogs (0: none)
    // The kept page (PageOps.h, Keep) that the view said it holds after its last
    // answered batch: its way back goes without its text. 0: none.
    std::size_t keptInView_ = 0;
};

}  // namespace korvel
