// The player's window next to the web engine on its own: the real TForm1 and a bare
// QWebEngineView in one process, on the same generated pages, both timed with the same
// frame probe (an animation frame, then a message posted from it, reported back through
// a web channel), rounds interleaved with the order turned round every round. The bare
// side writes into a blank frame with document.write, switches the previous move's links
// off, writes each move in a block of its own and scrolls to the end: what the web engine
// needs at the least to show the same page. Prints every figure as player, bare and ratio.
// Start-up is timed over processes: the player's program against this one showing the
// intro page in a bare view (--start-bare).
//
// Usage (under a display, two windows side by side: a screen 2560 wide gives each its
// 1200 x 900, a narrower one halves them):
//   bare_reference [--start-only] [ROUNDS=20] [LONG_ROUNDS=5] [MOVES=1000]
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/gui/TForm1.h"
#include "bench/HarnessProgram.h"
#include "bench/LinkRowQuest.h"
#include "bench/StartToShown.h"
#include "input/LinkDispatch.h"
#include "input/SystemCommands.h"
#include "page/view/PageView.h"
#include "page/view/ViewText.h"
#include "page/view/WebEngineSetup.h"
#include "runtime/Player.h"
#include "tests/support/window/Application.h"
#include "tests/support/window/RealInput.h"
#include "tests/support/window/ViewFrame.h"

using namespace korvel;
using namespace korvel::test;

namespace {

using bench::kLinksPerMove;
// The player's window as designed, the size it starts at.
constexpr int kStartWidth = 800;
constexpr int kStartHeight = 400;

// What one move of the reference quest puts on the page, as the bare side writes it.
std::string MoveHtml(bool live) {
    std::string html = "<div>";
    for (int i = 1; i <= kLinksPerMove; ++i)
        html += (live ? "<a href=\"loc\">x" : "<a>x") + std::to_string(i) + " </a>";
    return html + "<br></div>";
}

QString JsString(const QString& text) {
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString IntroPage(const std::string& introFolder) {
    QFile file(QString::fromStdString(introFolder) + "/intro.htm");
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    return ToQt(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// Waits in the event loop (not in a sleep, so a report is taken the moment it comes).
bool Await(const std::function<bool()>& done, int timeoutMs) {
    if (done()) return true;
    QEventLoop loop;
    QTimer poll, limit;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(1);
    limit.setSingleShot(true);
    limit.start(timeoutMs);
    loop.exec();
    return done();
}

double Ms(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "bare_reference: %s\n", what);
    std::exit(1);
}

// The mouse release that Qt receives, the start of a timed click.
class ReleaseClock : public QObject {
public:
    ReleaseClock() { qApp->installEventFilter(this); }
    void Expect() {
        expecting_ = true;
        released_ = false;
    }
    bool Released() const { return released_; }
    // Milliseconds since the release; the click is done.
    double Take() {
        released_ = false;
        return Ms(clock_);
    }
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (expecting_ && receiver->isWindowType() && event->type() == QEvent::MouseButtonRelease) {
            expecting_ = false;
            released_ = true;
            clock_.start();
        }
        return false;
    }

private:
    QElapsedTimer clock_;
    bool expecting_ = false, released_ = false;
};

// One side of the comparison; each call returns milliseconds, or fails the harness.
class Side {
public:
    virtual ~Side() = default;
    virtual double EventMove() = 0;  // a move from the event to its frame
    virtual double ClickMove() = 0;  // a move from a real click on the last link to its frame
    virtual void Moves(int count) = 0;  // moves in between, untimed
    virtual double Menu() = 0;       // the menu over the game, to its frame
    virtual double Continue() = 0;   // the game back from the menu, to its frame
};

// The player's real window; every move goes through its own event path.
class PlayerSide : public Side {
public:
    PlayerSide(TForm1& form, ReleaseClock& release) : form_(form), release_(release) {
        view_ = form.view();
        QObject::connect(view_, &PageView::shown, [this] { ++shown_; });
        QObject::connect(&form, &TForm1::eventHandled, [this] {
            if (!release_.Released() || clickArmed_) return;
            clickArmed_ = true;
            view_->notifyWhenShown();
        });
        QObject::connect(view_, &PageView::shown, [this] {
            if (!clickArmed_) return;
            clickArmed_ = false;
            clickMs_ = release_.Take();
        });
        menu_ = form.findChild<QAction*>("N7");
        if (!menu_) Fail("the window has no menu command");
    }
    double EventMove() override {
        return Timed([&] { emit view_->linkClicked(QByteArray("loc")); }, 10000);
    }
    double ClickMove() override {
        std::optional<QPoint> centre = CentreOf(*view_, "doc.links[doc.links.length - 1]");
        if (!centre) Fail("the player's page has no link");
        clickMs_ = -1;
        release_.Expect();
        ClickAt(view_->mapToGlobal(*centre));
        if (!Await([&] { return clickMs_ >= 0; }, 10000)) Fail("a click in the player gave no frame");
        return clickMs_;
    }
    void Moves(int count) override {
        for (int i = 0; i < count; ++i) {
            WebBrowser10BeforeNavigate2(form_.player(), "loc");
            if (i % 10 == 9 || i == count - 1) {
                view_->flush();
                if (!WaitShown(*view_, 60000)) Fail("the player's moves were not shown");
            }
        }
    }
    double Menu() override { return Timed([&] { menu_->trigger(); }, 120000); }
    double Continue() override {
        return Timed([&] { emit view_->linkClicked(QByteArray(system_commands::kContinue)); }, 120000);
    }

private:
    double Timed(const std::function<void()>& event, int timeoutMs) {
        const int before = shown_;
        QElapsedTimer clock;
        clock.start();
        event();
        view_->notifyWhenShown();
        if (!Await([&] { return shown_ > before; }, timeoutMs)) Fail("the player gave no frame");
        return Ms(clock);
    }

    TForm1& form_;
    ReleaseClock& release_;
    PageView* view_ = nullptr;
    QAction* menu_ = nullptr;
    int shown_ = 0;
    bool clickArmed_ = false;
    double clickMs_ = -1;
};

// What the bare view's script reports.
class BareProbe : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void ready() { emit isReady(); }
    Q_INVOKABLE void shown(int ticket) { emit frameShown(ticket); }
    Q_INVOKABLE void clicked(const QString& href) { emit link(href); }
signals:
    void isReady();
    void frameShown(int ticket);
    void link(const QString& href);
};

// Runs in an isolated world of the shell, like the player's own view script.
const char kBareScript[] = R"JS(
'use strict';
var bare = (function () {
    let host = null, frame = null, live = [], opened = false;
    const afterFrame = new MessageChannel();
    afterFrame.port1.onmessage = function (e) { if (host) host.shown(e.data); };
    function whenShown(ticket) {
        requestAnimationFrame(function () { afterFrame.port2.postMessage(ticket); });
    }
    function onClick(e) {
        let a = e.target;
        while (a && !(a.localName === 'a' && a.hasAttribute('href'))) a = a.parentElement;
        if (!a) return;
        e.preventDefault();
        if (e.isTrusted && e.button === 0 && host) host.clicked(a.getAttribute('href'));
    }
    // open() drops the frame window's listeners.
    function listen() { frame.contentWindow.addEventListener('click', onClick, true); }
    function toEnd(d) { frame.contentWindow.scrollTo(0, d.documentElement.scrollHeight); }
    function lastLinks(d) {
        const last = d.body ? d.body.lastElementChild : null;
        return last ? Array.from(last.getElementsByTagName('a')) : [];
    }
    // Each move: the last move's links off, the new one in its block, scrolled to the end.
    function moves(list, ticket) {
        const d = frame.contentDocument;
        if (!opened) { d.open(); opened = true; }
        for (const html of list) {
            for (const a of live) a.removeAttribute('href');
            d.write(html);
            live = lastLinks(d);
            toEnd(d);
        }
        listen();
        whenShown(ticket);
    }
    // A new page in the frame; toEnd: scrolled to its end, its last block's links live.
    function page(html, atEnd, ticket) {
        const d = frame.contentDocument;
        d.open();
        opened = true;
        d.write(html);
        live = atEnd ? lastLinks(d) : [];
        if (atEnd) toEnd(d);
        listen();
        whenShown(ticket);
    }
    function lastLinkCentre() {
        if (!live.length) return null;
        const r = live[live.length - 1].getBoundingClientRect(), f = frame.getBoundingClientRect();
        return [f.left + r.left + r.width / 2, f.top + r.top + r.height / 2];
    }
    function start() {
        frame = document.getElementById('page');
        new QWebChannel(qt.webChannelTransport, function (channel) {
            host = channel.objects.probe;
            host.ready();
        });
    }
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
    else start();
    return { moves, page, lastLinkCentre };
})();
)JS";

const char kBareShell[] =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
    "html, body { margin: 0; padding: 0; width: 100%; height: 100%; overflow: hidden; }"
    "iframe { display: block; border: 0; margin: 0; width: 100%; height: 100%; }"
    "</style></head><body><iframe id=\"page\"></iframe></body></html>";

// A bare QWebEngineView with a blank frame and the probe, nothing of the player's.
class BareView {
public:
    explicit BareView(const QString& baseFolder) {
        profile_ = new QWebEngineProfile();
        page_ = new QWebEnginePage(profile_);
        channel_ = new QWebChannel(page_);
        channel_->registerObject("probe", &probe_);
        page_->setWebChannel(channel_, QWebEngineScript::ApplicationWorld);
        QFile channelJs(":/qtwebchannel/qwebchannel.js");
        channelJs.open(QIODevice::ReadOnly);
        QWebEngineScript script;
        script.setSourceCode(QString::fromUtf8(channelJs.readAll()) + QString::fromUtf8(kBareScript));
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setWorldId(QWebEngineScript::ApplicationWorld);
        script.setRunsOnSubFrames(false);
        page_->scripts().insert(script);
        view_ = new QWebEngineView();
        view_->setPage(page_);
        QObject::connect(&probe_, &BareProbe::isReady, [this] { ready_ = true; });
        QObject::connect(&probe_, &BareProbe::frameShown, [this](int ticket) { shownTicket_ = ticket; });
        page_->setHtml(kBareShell, QUrl::fromLocalFile(baseFolder + "/"));
    }
    ~BareView() {
        delete view_;
        delete page_;
        delete profile_;
    }
    QWebEngineView& widget() { return *view_; }
    BareProbe& probe() { return probe_; }
    bool WaitReady() { return Await([&] { return ready_; }, 20000); }
    // Runs a call of the script (its last argument the frame's ticket); the ticket.
    int Send(const QString& call) {
        page_->runJavaScript(QString("bare.%1, %2);").arg(call).arg(++ticket_),
                             QWebEngineScript::ApplicationWorld);
        return ticket_;
    }
    bool WaitShown(int ticket, int timeoutMs) {
        return Await([&] { return shownTicket_ >= ticket; }, timeoutMs);
    }
    bool Shown(int ticket) const { return shownTicket_ >= ticket; }
    QVariant Evaluate(const QString& expression) {
        QVariant value;
        bool done = false;
        page_->runJavaScript(expression, QWebEngineScript::ApplicationWorld, [&](const QVariant& v) {
            value = v;
            done = true;
        });
        Await([&] { return done; }, 5000);
        return value;
    }

private:
    QWebEngineProfile* profile_ = nullptr;
    QWebEnginePage* page_ = nullptr;
    QWebChannel* channel_ = nullptr;
    QWebEngineView* view_ = nullptr;
    BareProbe probe_;
    bool ready_ = false;
    int ticket_ = 0;
    int shownTicket_ = 0;
};

// The bare side of the game: what the player's page holds, kept by the harness itself.
class BareSide : public Side {
public:
    BareSide(BareView& view, ReleaseClock& release, const std::string& introFolder)
        : view_(view), release_(release) {
        moveCall_ = "moves([" + JsString(QString::fromStdString(MoveHtml(true))) + "]";
        introCall_ = "page(" + JsString(IntroPage(introFolder)) + ", false";
        QObject::connect(&view.probe(), &BareProbe::link, [this](const QString&) {
            if (!release_.Released() || clickTicket_ > 0) return;
            Advance(1);
            clickTicket_ = view_.Send(moveCall_);
        });
        QObject::connect(&view.probe(), &BareProbe::frameShown, [this](int ticket) {
            if (clickTicket_ > 0 && ticket >= clickTicket_) {
                clickTicket_ = 0;
                clickMs_ = release_.Take();
            }
        });
    }
    void Start() { Moves(1); }
    double EventMove() override {
        QElapsedTimer clock;
        clock.start();
        Advance(1);
        if (!view_.WaitShown(view_.Send(moveCall_), 10000)) Fail("the bare view gave no frame");
        return Ms(clock);
    }
    double ClickMove() override {
        const QVariantList xy = view_.Evaluate("bare.lastLinkCentre()").toList();
        if (xy.size() != 2) Fail("the bare page has no link");
        clickMs_ = -1;
        release_.Expect();
        ClickAt(view_.widget().mapToGlobal(QPoint(qRound(xy[0].toDouble()), qRound(xy[1].toDouble()))));
        if (!Await([&] { return clickMs_ >= 0; }, 10000)) Fail("a click in the bare view gave no frame");
        return clickMs_;
    }
    void Moves(int count) override {
        for (int done = 0; done < count;) {
            const int batch = std::min(10, count - done);
            QString list;
            for (int i = 0; i < batch; ++i) list += (i ? "," : "") + JsString(QString::fromStdString(MoveHtml(true)));
            Advance(batch);
            if (!view_.WaitShown(view_.Send("moves([" + list + "]"), 60000)) Fail("the bare moves were not shown");
            done += batch;
        }
    }
    // The intro page over the game; what the game's page held stays with the harness.
    double Menu() override {
        QElapsedTimer clock;
        clock.start();
        if (!view_.WaitShown(view_.Send(introCall_), 120000)) Fail("the bare menu was not shown");
        return Ms(clock);
    }
    // The same page written back into the frame at once.
    double Continue() override {
        const QString call = "page(" + JsString(QString::fromStdString(dead_ + MoveHtml(true))) + ", true";
        QElapsedTimer clock;
        clock.start();
        if (!view_.WaitShown(view_.Send(call), 120000)) Fail("the bare game was not shown again");
        return Ms(clock);
    }

private:
    // The page as it stands after `count` more moves: all but the last with links off.
    void Advance(int count) {
        static const std::string deadMove = MoveHtml(false);
        for (int i = 0; i < count; ++i) {
            if (moves_ > 0) dead_ += deadMove;
            ++moves_;
        }
    }

    BareView& view_;
    ReleaseClock& release_;
    QString moveCall_, introCall_;
    std::string dead_;
    int moves_ = 0;
    int clickTicket_ = 0;
    double clickMs_ = -1;
};

// --- start-up, one process per run ---

// The child's side of the bare start-up: the intro page in a bare view, then exit.
int StartBare(int argc, char** argv, const std::string& introFolder) {
    PrepareWebEngine(false);  // as the player's program does
    QApplication app(argc, argv);
    BareView view(QString::fromStdString(introFolder));
    view.widget().resize(kStartWidth, kStartHeight);
    view.widget().show();
    if (!view.WaitReady()) return 1;
    if (!view.WaitShown(view.Send("page(" + JsString(IntroPage(introFolder)) + ", false"), 10000)) return 1;
    std::puts("shown");
    std::fflush(stdout);
    return 0;
}

// Both frames must hold the same text, links and live links, or the figures compare
// different pages (the blocks differ: the player's view makes its own).
void CheckSamePage(PageView& playerView, BareView& bareView) {
    const QString frame = "document.getElementById('page').contentDocument";
    const QString playerText = InFrame(playerView, "return doc.body.textContent;").toString();
    const QString bareText = bareView.Evaluate(frame + ".body.textContent").toString();
    const QString playerLinks = InFrame(playerView, "return doc.links.length + ' ' + doc.getElementsByTagName('a').length;").toString();
    const QString bareLinks = bareView.Evaluate(frame + ".links.length + ' ' + " + frame + ".getElementsByTagName('a').length").toString();
    if (playerText.isEmpty() || playerText != bareText || playerLinks != bareLinks) {
        std::fprintf(stderr, "player: %lld characters, %s links; bare: %lld characters, %s links (live, all)\n",
                     static_cast<long long>(playerText.size()), qPrintable(playerLinks),
                     static_cast<long long>(bareText.size()), qPrintable(bareLinks));
        qsizetype at = 0;
        while (at < playerText.size() && at < bareText.size() && playerText[at] == bareText[at]) ++at;
        std::fprintf(stderr, "first difference at %lld:\nplayer: %s\nbare: %s\n", static_cast<long long>(at),
                     qPrintable(JsString(playerText.mid(std::max<qsizetype>(0, at - 40), 80))),
                     qPrintable(JsString(bareText.mid(std::max<qsizetype>(0, at - 40), 80))));
        Fail("the two pages differ");
    }
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? -1 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Row {
    const char* measure;
    std::vector<double> player, bare;
};

void PrintRow(const Row& row) {
    auto cell = [](const std::vector<double>& v) {
        char text[64];
        std::snprintf(text, sizeof text, "%.1f ms (%.1f-%.1f)", Median(v), *std::min_element(v.begin(), v.end()),
                      *std::max_element(v.begin(), v.end()));
        return std::string(text);
    };
    std::printf("| %s | %zu | %s | %s | %.2fx |\n", row.measure, row.player.size(), cell(row.player).c_str(),
                cell(row.bare).c_str(), Median(row.player) / Median(row.bare));
    std::fflush(stdout);
}

// Runs `measure` on both sides `rounds` times, the first side turned round every round.
void Interleave(int rounds, const std::function<void(bool playerFirst)>& round) {
    for (int r = 0; r < rounds; ++r) round(r % 2 == 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--start-bare") return StartBare(argc, argv, argv[2]);
    const std::string self = argv[0];
    const bool startOnly = argc > 1 && std::string(argv[1]) == "--start-only";
    if (startOnly) --argc, ++argv;
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const int longRounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const int moves = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1000;
    if (!std::getenv("DISPLAY")) Fail("needs a display (DISPLAY)");
    if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);

    // Start-up first, while this process has no windows of its own yet.
    const std::string playerProgram = KORVEL_BINARY_DIR "/app/KorvelGUI";
    const std::string introFolder = KORVEL_BINARY_DIR "/app/intro";
    std::vector<Row> rows;
    rows.push_back({"start -> first painted page (intro), process", {}, {}});
    Interleave(rounds, [&](bool playerFirst) {
        for (bool player : {playerFirst, !playerFirst}) {
            const double ms = player ? bench::TimeToShown({playerProgram}, true)
                                     : bench::TimeToShown({self, "--start-bare", introFolder}, false);
            if (ms < 0) Fail(player ? "the player's program showed no page" : "the bare view showed no page");
            (player ? rows.back().player : rows.back().bare).push_back(ms);
        }
    });
    PrintRow(rows.back());
    if (startOnly) return 0;

    EnsureApplication();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size(std::min(1200, (screen.width() - 16) / 2), std::min(900, screen.height() - 40));
    bench::HarnessProgram program("moves.pua", bench::kLinkRowQuest);
    TForm1 form(program.Dir());
    form.resize(size);
    form.FormCreate({"bare_reference", program.Quest()});
    form.StopTimer();  // no ticks between the moves
    form.ShowCentred();
    form.move(screen.topLeft());
    if (!WaitShown(*form.view(), 20000)) Fail("the player's window showed no page");

    BareView bareView(QString::fromStdString(program.Dir()));
    bareView.widget().resize(form.view()->size());
    bareView.widget().move(screen.x() + size.width() + 16, screen.y());
    bareView.widget().show();
    if (!bareView.WaitReady()) Fail("the bare view did not start");
    ReleaseClock release;
    PlayerSide player(form, release);
    BareSide bare(bareView, release, introFolder);
    bare.Start();
    Pump(300);
    CheckSamePage(*form.view(), bareView);

    auto both = [&](Row& row, bool playerFirst, double (Side::*measure)(), int settleMs) {
        for (bool p : {playerFirst, !playerFirst}) {
            Side& side = p ? static_cast<Side&>(player) : bare;
            (p ? row.player : row.bare).push_back((side.*measure)());
            Pump(settleMs);
        }
    };
    Row warmUp{"warm-up", {}, {}};
    for (int i = 0; i < 3; ++i) both(warmUp, i % 2 == 0, &Side::EventMove, 30);
    Row event{"a fresh move (event -> frame)", {}, {}};
    Row click{"a fresh move (real click -> frame)", {}, {}};
    Interleave(rounds, [&](bool playerFirst) {
        both(event, playerFirst, &Side::EventMove, 30);
        both(click, playerFirst, &Side::ClickMove, 30);
    });
    PrintRow(event);
    PrintRow(click);

    std::printf("(%d more moves on both sides)\n", moves);
    std::fflush(stdout);
    player.Moves(moves);
    bare.Moves(moves);
    Pump(500);
    CheckSamePage(*form.view(), bareView);
    const std::string laterName = "a move after " + std::to_string(moves) + " moves without cls (real click -> frame)";
    Row later{laterName.c_str(), {}, {}};
    Interleave(rounds, [&](bool playerFirst) { both(later, playerFirst, &Side::ClickMove, 50); });
    PrintRow(later);

    const std::string menuName = "Esc -> menu painted, page of " + std::to_string(moves) + " moves";
    const std::string backName = "continue -> game painted, page of " + std::to_string(moves) + " moves";
    Row menu{menuName.c_str(), {}, {}};
    Row back{backName.c_str(), {}, {}};
    Interleave(longRounds, [&](bool playerFirst) {
        both(menu, playerFirst, &Side::Menu, 300);
        both(back, playerFirst, &Side::Continue, 1000);
    });
    PrintRow(menu);
    PrintRow(back);
    CheckSamePage(*form.view(), bareView);

    rows.insert(rows.end(), {event, click, later, menu, back});
    std::printf("\n%d moves of %d links before the long-page rows; windows %dx%d\n", moves, kLinksPerMove,
                size.width(), size.height());
    std::printf("| measure | rounds | player median (min-max) | bare median (min-max) | ratio |\n|---|---|---|---|---|\n");
    for (const Row& row : rows) PrintRow(row);
    return 0;
}

#include "bare_reference.moc"
