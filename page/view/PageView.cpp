#include "page/view/PageView.h"

#include <sys/types.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <csignal>
#include <cstdio>
#include <memory>

#include "page/PageDocument.h"
#include "page/SoundElements.h"
#include "page/view/OpScript.h"
#include "page/view/RendererWatch.h"
#include "page/view/RequestFilter.h"
#include "page/view/ShellPage.h"
#include "page/view/ViewBridge.h"
#include "page/view/ViewLog.h"
#include "page/view/ViewText.h"

// Resources of a static library must be registered by hand.
static void InitViewResources() { Q_INIT_RESOURCE(pageview); }

namespace korvel {

namespace {

constexpr int kRendererPatienceMs = 5000;

QString ReadResource(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        qCCritical(korvelPageLog) << "missing resource" << name;
    return QString::fromUtf8(file.readAll());
}

// Embeds of audio files are the player's to play (page/SoundElements.h): the view
// shows nothing for them, where the engine would leave an empty box.
QString SoundEmbedScript()
{
    QStringList selectors{QStringLiteral("embed[type^=\"audio/\" i]")};
    for (std::string_view extension : AudioFileExtensions()) {
        const QString dotted = QLatin1Char('.') + QString::fromLatin1(extension.data(), extension.size());
        for (const char* form : {"embed[src$=\"%1\" i]", "embed[src*=\"%1?\" i]", "embed[src*=\"%1#\" i]"})
            selectors << QString::fromLatin1(form).arg(dotted);
    }
    return QStringLiteral("const SOUND_EMBED_RULE = '%1 { display: none !important; }\\n';\n")
        .arg(selectors.join(QStringLiteral(", ")));
}

// Runs in an isolated world of the shell, never in the quest's page or its frames.
QWebEngineScript BridgeScript()
{
    QWebEngineScript script;
    script.setName(QStringLiteral("korvel-bridge"));
    script.setSourceCode(SoundEmbedScript()
                         + ReadResource(QStringLiteral(":/qtwebchannel/qwebchannel.js"))
                         + ReadResource(QStringLiteral(":/korvel/view/frameindex.js"))
                         + ReadResource(QStringLiteral(":/korvel/view/lineblocks.js"))
                         + ReadResource(QStringLiteral(":/korvel/view/bridge.js")));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    return script;
}

// Runs in the page's own world of the shell, before anything else there.
QWebEngineScript NoPeerConnectionsScript()
{
    QWebEngineScript script;
    script.setName(QStringLiteral("korvel-no-peers"));
    script.setSourceCode(ReadResource(QStringLiteral(":/korvel/view/nopeers.js")));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    return script;
}

void ConfigureSettings(QWebEngineSettings* settings)
{
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    // Quests start their background sound and video from the page itself.
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
}

}  // namespace

PageView::PageView(QWidget* parent)
    : QWidget(parent)
{
    InitViewResources();
    profile_ = new QWebEngineProfile(this);  // no storage name: off the record
    filter_ = new RequestFilter(profile_);
    profile_->setUrlRequestInterceptor(filter_);
    page_ = new ShellPage(profile_, this);
    ConfigureSettings(page_->settings());

    bridge_ = new ViewBridge(this);
    channel_ = new QWebChannel(this);
    channel_->registerObject(QStringLiteral("bridge"), bridge_);
    page_->setWebChannel(channel_, QWebEngineScript::ApplicationWorld);
    page_->scripts().insert(BridgeScript());
    page_->scripts().insert(NoPeerConnectionsScript());

    view_ = new QWebEngineView(this);
    view_->setPage(page_);
    view_->setContextMenuPolicy(Qt::PreventContextMenu);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    setFocusProxy(view_);

    connect(bridge_, &ViewBridge::shellIsReady, this, &PageView::onShellReady);
    connect(bridge_, &ViewBridge::link, this, &PageView::onLinkClicked);
    connect(bridge_, &ViewBridge::keyUp, this, [this](int key, const QString& className, const QString& value) {
        emit keyReleased(key, QByteArray::fromStdString(FromQt(className)),
                         QByteArray::fromStdString(FromQt(value)));
    });
    connect(bridge_, &ViewBridge::frameShown, this, &PageView::onFrameShown);
    connect(bridge_, &ViewBridge::leaving, this, &PageView::onFrameLeaving);
    connect(page_, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (!ok)
            qCWarning(korvelPageLog) << "the view's shell did not load";
        // The widget that takes the page's input comes with the renderer.
        if (QWidget* input = view_->focusProxy())
            input->installEventFilter(this);
        // The engine may take its zoom back to 100% for the new document.
        if (page_->zoomFactor() != zoom_)
            page_->setZoomFactor(zoom_);
    });
    connect(page_, &QWebEnginePage::renderProcessTerminated, this, &PageView::onRendererGone);
    watch_ = new RendererWatch(page_->dialogs(), kRendererPatienceMs, this);
    connect(watch_, &RendererWatch::hung, this, &PageView::onRendererHung);
    // Set-up usually names the base folder right away; load the shell only once.
    QTimer::singleShot(0, this, [this] {
        if (!shellRequested_)
            loadShell();
    });
}

void PageView::setZoomFactor(double factor)
{
    zoom_ = factor;
    page_->setZoomFactor(factor);
}

PageView::~PageView()
{
    // The engine wants the view and its page gone before their profile.
    page_->disconnect(this);
    delete view_;
    delete page_;
    delete profile_;
}

void PageView::attach(PageDocument* document)
{
    document_ = document;
    if (ready_ && document_)
        replayPage(QStringLiteral("korvel.replaceFrame();"));
}

void PageView::flush()
{
    if (!document_ || (!ready_ && !gaveUp_))
        return;
    // The page's dialogs show again with the next page; while the renderer has not
    // answered, it may still be running the last page's scripts, and their dialogs.
    if (document_->documentNumber() != dialogsDocument_) {
        dialogsDocument_ = document_->documentNumber();
        dialogsResetFrom_ = sent_ + 1;
        if (answered_ >= lastBatch_)
            resetDialogs();
    }
    // A page shown without its scripts gets them back with the next page; a renderer
    // given up on is tried again once the host changes the page.
    const bool newPage = document_->documentNumber() != failedDocument_;
    if ((scriptsOff_ && newPage) || gaveUp_) {
        if (document_->takeOps().empty())
            return;
        gaveUp_ = false;
        if (newPage)
            setPageScripts(true);
        loadShell();  // the replay holds what was just taken
        return;
    }
    const std::vector<PageOp> ops = document_->takeOps();
    if (ops.empty())
        return;  // a lost frame still shows the page as it was: nothing to replay
    recoveredSinceFlush_ = false;
    if (frameLost_) {
        recoverFrame();  // the replayed snapshot holds these operations
        return;
    }
    QJsonArray batch;
    if (AppendOps(batch, ops, keptInView_))
        keptInView_ = 0;
    send(ApplyScript(batch));
}

void PageView::setBaseFolder(const std::string& folder8bit)
{
    const QString folder = QDir(folder8bit.empty() ? QDir::currentPath() : ToQt(folder8bit)).absolutePath();
    if (shellRequested_ && folder == baseFolder_)
        return;
    baseFolder_ = folder;
    filter_->setBaseFolder(folder);
    loadShell();
}

void PageView::setStopBoxesText(const std::string& text8bit)
{
    page_->dialogs().setStopText(ToQt(text8bit));
}

void PageView::allowFolder(const std::string& folder8bit)
{
    filter_->addFolder(ToQt(folder8bit));
}

void PageView::setActiveValue(std::string_view value8bit)
{
    flush();
    if (ready_)
        send(ApplyScript(QJsonArray{ActiveValueOp(value8bit)}));
}

QWidget* PageView::keyTarget() const
{
    return view_->focusProxy() ? view_->focusProxy() : view_;
}

void PageView::notifyWhenShown()
{
    ++shownWanted_;
    requestShown();
}

void PageView::requestShown()
{
    if (ready_ && shownGot_ != shownWanted_)
        send(QStringLiteral("korvel.whenShown(%1);").arg(shownWanted_));
}

// A frame asked for before the latest request does not show what was flushed since.
void PageView::onFrameShown(int ticket)
{
    // A shell being loaded again shows nothing yet: it answers the request once ready.
    if (!ready_ || ticket != shownWanted_ || shownGot_ == shownWanted_)
        return;
    shownGot_ = ticket;
    emit shown();
}

QVariant PageView::evaluateInFrame(const QString& body, int timeoutMs)
{
    // The engine may answer after the timeout: the callback must not reach this frame.
    struct Wait {
        QVariant value;
        bool done = false;
        QEventLoop* loop = nullptr;
    };
    auto wait = std::make_shared<Wait>();
    const QString script = QStringLiteral("(function (doc, win) {\n") + body
        + QStringLiteral("\n})(korvel.doc(), korvel.win());");
    page_->runJavaScript(script, QWebEngineScript::ApplicationWorld, [wait](const QVariant& v) {
        wait->value = v;
        wait->done = true;
        if (wait->loop)
            wait->loop->quit();
    });
    if (!wait->done) {
        QEventLoop loop;
        wait->loop = &loop;
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
        wait->loop = nullptr;
    }
    return wait->value;
}

qint64 PageView::rendererPid() const
{
    return page_->renderProcessPid();
}

void PageView::loadShell()
{
    // Batches sent to the shell before may never be answered: none is waited for.
    ++generation_;
    watch_->restart();
    shellRequested_ = true;
    ready_ = false;
    frameLost_ = false;
    keptInView_ = 0;
    if (baseFolder_.isEmpty()) {
        baseFolder_ = QDir::currentPath();
        filter_->setBaseFolder(baseFolder_);
    }
    static const QString shell = ReadResource(QStringLiteral(":/korvel/view/shell.html"));
    page_->expectShellLoad();
    page_->setHtml(shell, QUrl::fromLocalFile(baseFolder_ + QLatin1Char('/')));
}

void PageView::onShellReady()
{
    ready_ = true;
    resetDialogs();
    if (document_)
        replayPage(QString());
    else
        clickToReplay_.reset();
    requestShown();
    emit ready();
}

// Runs the whole current page into the frame; whatever the document recorded since the
// last flush is part of it.
void PageView::replayPage(const QString& prefix)
{
    QJsonArray batch;
    if (document_) {
        document_->takeOps();
        AppendOps(batch, document_->snapshotOps());
        // The player's click that the ended renderer never took, on the page it was made on.
        if (clickToReplay_)
            batch.append(ClickOp(*clickToReplay_));
        clickToReplay_.reset();
    }
    send(ApplyScript(batch, prefix));
}

void PageView::onFrameLost()
{
    frameLost_ = true;
    // One recovery per flush that changed the page: a page that navigates again while
    // it is replayed would otherwise be replayed for ever.
    if (!recoveredSinceFlush_)
        recoverFrame();
}

void PageView::recoverFrame()
{
    qCInfo(korvelPageLog) << "the page's frame ignores writes after a navigation attempt; replacing it";
    frameLost_ = false;
    recoveredSinceFlush_ = true;
    replayPage(QStringLiteral("korvel.replaceFrame();"));
}

void PageView::send(const QString& script, bool probe)
{
    QPointer<PageView> self(this);
    const int generation = generation_;
    const std::uint64_t number = ++sent_;
    if (!probe)
        lastBatch_ = number;
    watch_->sent();
    page_->runJavaScript(script, QWebEngineScript::ApplicationWorld, [self, generation, number](const QVariant& result) {
        if (self)
            self->onBatchAnswered(generation, number, result.toString());
    });
}

// A batch answers "ok", or "kept:N" while the view holds kept page N; "lost" when the
// frame ignored a write, "damaged" when a script of the page changed the shell,
// "missing" when a page to bring back without its text was no longer held (see
// bridge.js). Other scripts answer nothing.
void PageView::onBatchAnswered(int generation, std::uint64_t number, const QString& result)
{
    if (generation != generation_)
        return;
    watch_->answered();
    answered_ = number;
    if (dialogsResetFrom_ != 0 && number >= dialogsResetFrom_)
        resetDialogs();
    static const QString keptPrefix = QStringLiteral("kept:");
    if (result.startsWith(keptPrefix))
        keptInView_ = result.mid(keptPrefix.size()).toULongLong();
    else if (!result.isEmpty())
        keptInView_ = 0;
    if (result == QLatin1String("lost"))
        onFrameLost();
    else if (result == QLatin1String("damaged"))
        onShellDamaged();
    else if (result == QLatin1String("missing"))
        onKeptPageMissing();
}

// Batches sent after the one that could not bring its page back went into the frame
// as it was: a fresh one takes the whole page.
void PageView::onKeptPageMissing()
{
    qCInfo(korvelPageLog) << "the view no longer held the page brought back from the menu; writing it whole";
    replayPage(QStringLiteral("korvel.replaceFrame();"));
}

// For a link it wrote, the host's own index says where it leads and whether it is still
// live; the view only says which one it was.
void PageView::onLinkClicked(int ordinal, const QString& href)
{
    const std::string reported = FromQt(href);
    if (ordinal < 0 || !document_) {
        emit linkClicked(QByteArray::fromStdString(reported));
        return;
    }
    const auto index = static_cast<std::size_t>(ordinal);
    if (index < document_->anchorCount() && !document_->anchorLive(index)) {
        qCInfo(korvelPageLog) << "ignored a click on a link that is switched off";
        return;
    }
    if (index >= document_->anchorCount() || document_->anchorHref(index) != reported) {
        // Scripts of the page made links while it was written: the view's count is off.
        qCInfo(korvelPageLog) << "a clicked link is not where the host wrote it; taking it as the page has it";
        emit linkClicked(QByteArray::fromStdString(reported));
        return;
    }
    emit linkClicked(QByteArray::fromStdString(document_->anchorHref(index)));
}

// The shell shares the frame's origin, so the page's scripts can reach it; loading it
// again and replaying the host's document is the one sure repair. Once per flush that
// changed the page, as for a lost frame.
void PageView::onShellDamaged()
{
    if (recoveredSinceFlush_)
        return;
    recoveredSinceFlush_ = true;
    qCInfo(korvelPageLog) << "a script of the page changed the view's shell; loading it again";
    loadShell();
}

void PageView::onRendererHung()
{
    const qint64 pid = page_->renderProcessPid();
    qCWarning(korvelPageLog) << "the page's renderer answered nothing for" << kRendererPatienceMs << "ms; ending it";
    if (pid > 0)
        ::kill(static_cast<pid_t>(pid), SIGKILL);  // renderProcessTerminated follows
    else
        onRendererGone();
}

void PageView::onRendererGone()
{
    qCWarning(korvelPageLog) << "the page's renderer is gone";
    startAgain();
}

// A navigation of the page's own frame leaves a frame that no write reaches (reported
// as it begins, before the engine's unload). Outside a batch nothing else would notice.
void PageView::onFrameLeaving()
{
    if (!ready_)
        return;  // the host is loading the shell itself
    qCWarning(korvelPageLog) << "a script of the page navigated its frame";
    startAgain();
}

// A fresh renderer takes the shell and the host's whole document, scripts included, so
// a page that hangs or navigates again does so again; the second time in a row on one
// document it is shown with its scripts off.
void PageView::startAgain()
{
    ++generation_;
    watch_->restart();
    const std::size_t number = document_ ? document_->documentNumber() : 0;
    clickToReplay_ = watch_->takeHeldClick();
    if (number != clickDocument_)
        clickToReplay_.reset();  // made on a page the host has replaced since
    failures_ = (failures_ > 0 && number == failedDocument_) ? failures_ + 1 : 1;
    failedDocument_ = number;
    if (failures_ == 2 && !scriptsOff_) {
        std::fputs("korvel: the page stopped its renderer twice; showing it with its scripts off\n", stderr);
        setPageScripts(false);
    } else if (failures_ > 2) {
        qCWarning(korvelPageLog) << "the page was lost again; waiting for the next change of the page";
        ready_ = false;
        gaveUp_ = true;
        return;
    }
    qCWarning(korvelPageLog) << "starting the page again";
    loadShell();
}

void PageView::resetDialogs()
{
    if (dialogsResetFrom_ == 0)
        return;
    dialogsResetFrom_ = 0;
    page_->dialogs().reset();
}

void PageView::setPageScripts(bool on)
{
    scriptsOff_ = !on;
    watch_->setEnabled(on);
    page_->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, on);
}

bool PageView::eventFilter(QObject* watched, QEvent* event)
{
    if (ready_ && watched == view_->focusProxy())
        onInput(event);
    return QWidget::eventFilter(watched, event);
}

// Input counts as a request to the renderer: a probe sent after it is answered only
// once the renderer is free to take the input too.
void PageView::onInput(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() != Qt::LeftButton)
            return;
        watch_->clicked(press->position().toPoint());
        clickDocument_ = document_ ? document_->documentNumber() : 0;
    } else if (type != QEvent::KeyPress || watch_->waiting()) {
        return;
    }
    send(QStringLiteral("'';"), true);
}

}  // namespace korvel
