// What the quest's page can and cannot do: its scripts never reach the bridge or
// report clicks, it reaches no server, and the browser's own menu and selection stay off.
#include <QApplication>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

#include "tests/support/window/RealInput.h"
#include "tests/view/ViewHarness.h"

namespace korvel::test {
namespace {

// Probes every name the bridge could be reached by, then tries to click and type
// by itself, once while it is written and once later.
const char* const kProbingPage = R"HTML(<a id="l" href="target">link</a>
<script>
var seen = [typeof qt, typeof korvel, typeof QWebChannel, typeof parent.qt, typeof top.qt,
            typeof parent.korvel, typeof parent.QWebChannel];
document.body.setAttribute('data-probe', seen.join(','));
function fake() {
  var a = document.getElementById('l');
  a.click();
  a.dispatchEvent(new MouseEvent('click', {bubbles: true, cancelable: true, view: window}));
  document.dispatchEvent(new KeyboardEvent('keyup', {keyCode: 65, bubbles: true}));
}
fake();
setTimeout(function () { fake(); document.body.setAttribute('data-done', '1'); }, 200);
</script>)HTML";

TEST(PageViewIsolation, pageScripts_cannotReachTheBridgeNorFakeClicksOrKeys)
{
    ViewHarness h;
    // Both spies exist before the page is written, because its first fake click and key release
    // happen while the script is being parsed.
    QSignalSpy links(h.view.get(), &PageView::linkClicked);
    QSignalSpy keys(h.view.get(), &PageView::keyReleased);
    h.write(kProbingPage);
    h.show();
    // The mark is set after the second round of fakes, so from here on both rounds have run.
    ASSERT_TRUE(h.waitFor("return doc.body.getAttribute('data-done') === '1';"));
    // typeof gives "undefined" for a missing name without throwing, so the script gets through all
    // seven probes and the answer has seven words.
    EXPECT_EQ(h.eval("return doc.body.getAttribute('data-probe');").toString().toStdString(),
              "undefined,undefined,undefined,undefined,undefined,undefined,undefined");
    // A report would reach the host later than the script event behind it; counting at once could
    // find zero too early.
    QTest::qWait(300);
    EXPECT_EQ(links.count(), 0);
    EXPECT_EQ(keys.count(), 0);
    // The faked clicks did not navigate: the frame still takes writes.
    h.write("<p id=after>after</p>");
    h.show();
    EXPECT_TRUE(h.eval("return doc.getElementById('after') !== null && doc.getElementById('l') !== null;").toBool());
}

TEST(PageViewIsolation, pageReferringToALoopbackServer_makesNoRequest)
{
    // Declared before the harness and so destroyed after it: the server listens for as long as the
    // view lives.
    QTcpServer server;
    // With no port given the system picks a free one, which serverPort() tells below.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        // One signal can stand for several waiting connections, so the queue is emptied.
        // Connections are counted and not requests: even one that sends nothing would fail the
        // test.
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            ++connections;
            socket->deleteLater();
        }
    });
    // The scheme is left off, so that http, https and ws addresses can all be built from the same
    // host and port.
    const std::string base = "//127.0.0.1:" + std::to_string(server.serverPort()) + "/";
    ViewHarness h;
    // Each element loads in a different way: sheet, image, frame, background, sound, film, script,
    // fetch and socket. The script catches its own failures.
    h.write("<link rel=stylesheet href=\"http:" + base + "style.css\">"
            "<img src=\"http:" + base + "image.png\"><img src=\"https:" + base + "secure.png\">"
            "<iframe src=\"http:" + base + "frame.htm\"></iframe>"
            "<div style=\"background:url(http:" + base + "back.png)\">back</div>"
            "<audio autoplay src=\"http:" + base + "sound.mp3\"></audio>"
            "<video autoplay src=\"http:" + base + "film.webm\"></video>"
            "<script src=\"http:" + base + "script.js\"></script>"
            "<script>fetch('http:" + base + "fetch').catch(function () {});"
            "try { new WebSocket('ws:" + base + "socket'); } catch (e) {}</script>"
            "<p id=end>end</p>");
    h.show();
    // Nothing signals that a request was not made, so a fixed time is given for one to arrive.
    QTest::qWait(1500);
    EXPECT_EQ(connections, 0);
    // The page went on past every refused request.
    EXPECT_TRUE(h.eval("return doc.getElementById('end') !== null;").toBool());

    QTcpSocket probe;  // the counter itself works
    probe.connectToHost(QHostAddress::LocalHost, server.serverPort());
    ASSERT_TRUE(probe.waitForConnected(2000));
    // Exactly one: the probe is counted, and nothing from the page has come in late.
    QTRY_COMPARE_WITH_TIMEOUT(connections, 1, 2000);
}

// Tried on plain text and on a link, as a browser's menu usually differs between the two.
TEST(PageViewIsolation, rightClick_opensNoMenu)
{
    ViewHarness h;
    h.write("<p id=t style=\"font-size:40px\">right click here</p><a href=x>link</a>");
    h.show();
    ClickAt(h.view.get(), h.centreOf("doc.getElementById('t')"), 3);
    QTest::qWait(500);
    // A context menu would be a popup widget of this application, so none may be active.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    ClickAt(h.view.get(), h.centreOf("doc.links[0]"), 3);
    QTest::qWait(500);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST(PageViewIsolation, dragAndDoubleClickOverText_selectNothing)
{
    ViewHarness h;
    h.write("<p id=t style=\"font-size:40px\">some words to select</p>");
    h.show();
    const QPoint centre = h.centreOf("doc.getElementById('t')");
    // Drags 300 pixels across the middle of the text, which would normally select the words passed
    // over.
    DragAt(h.view.get(), centre - QPoint(150, 0), centre + QPoint(150, 0));
    QTest::qWait(200);
    // A null QString equals an empty one, so this holds for an empty selection.
    EXPECT_EQ(h.eval("return win.getSelection().toString();").toString(), QString());
    // Two quick left clicks, which by default select the word under the pointer.
    ClickAt(h.view.get(), centre, 1, 2);
    QTest::qWait(200);
    EXPECT_EQ(h.eval("return win.getSelection().toString();").toString(), QString());
}

}  // namespace
}  // namespace korvel::test
