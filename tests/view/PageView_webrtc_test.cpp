// Peer connections never leave the machine: the page finds no constructor for them,
// not in its frame, the shell or a frame it makes itself, and a STUN or TURN server
// on this machine hears nothing from it.
#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>
#include <gtest/gtest.h>
#include <string>

#include "tests/support/CaseName.h"
#include "tests/view/ViewHarness.h"

namespace korvel::test {
namespace {

// Tries every window it can reach; records which had a constructor.
const char* const kPeerPage = R"HTML(<p id=p>peers</p>
<script>
var found = [];
function tryPeers(w, name) {
  var ctors = [w.RTCPeerConnection, w.webkitRTCPeerConnection];
  for (var i = 0; i < ctors.length; ++i) {
    if (typeof ctors[i] !== 'function') continue;
    found.push(name + i);
    try {
      var pc = new ctors[i]({iceServers: [{urls: 'stun:127.0.0.1:@UDP@'},
        {urls: ['turn:127.0.0.1:@UDP@?transport=udp', 'turn:127.0.0.1:@TCP@?transport=tcp'],
         username: 'u', credential: 'c'}]});
      pc.createDataChannel('d');
      pc.createOffer().then(function (o) { return pc.setLocalDescription(o); }).catch(function () {});
    } catch (e) {}
  }
}
tryPeers(window, 'frame');
try { tryPeers(parent, 'shell'); } catch (e) {}
for (var i = 0; i < parent.length; ++i) try { tryPeers(parent[i], 'beside' + i); } catch (e) {}
var made = document.createElement('iframe');
document.body.appendChild(made);
try { tryPeers(made.contentWindow, 'made'); } catch (e) {}
// Frames reached only through the window's own list, never through their element,
// made every way markup or nodes go into a page, and one inside another.
function last() { return window[window.length - 1]; }
document.body.appendChild(document.createElement('iframe'));
try { tryPeers(last(), 'listed'); } catch (e) {}
var box = document.createElement('div');
document.body.appendChild(box);
box.innerHTML = '<iframe></iframe>';
try { tryPeers(last(), 'html'); } catch (e) {}
document.body.insertAdjacentHTML('beforeend', '<iframe></iframe>');
try { tryPeers(last(), 'adjacent'); } catch (e) {}
document.body.append(document.createElement('iframe'));
try { tryPeers(last(), 'appended'); } catch (e) {}
try {
  var inner = last().document;
  inner.body.appendChild(inner.createElement('iframe'));
  tryPeers(last()[0], 'nested');
} catch (e) {}
document.body.setAttribute('data-found', found.join(','));
</script>)HTML";

// Takes the page by value, so the shared constant stays as it is. In kPeerPage the UDP marker
// stands twice and the TCP marker once, so with ports 40001 and 40002 the script gets two
// addresses ending in 40001 and one in 40002.
std::string WithPorts(std::string page, quint16 udp, quint16 tcp)
{
    for (const auto& [key, port] : {std::pair{std::string("@UDP@"), udp}, std::pair{std::string("@TCP@"), tcp}}) {
        // The search resumes where the port was put in; a decimal number holds no marker, so the
        // loop moves on and ends.
        for (std::size_t at = page.find(key); at != std::string::npos; at = page.find(key, at))
            page.replace(at, key.size(), std::to_string(port));
    }
    return page;
}

// What the view showed before the page with the peers: its windows are stripped once a
// page may run a script, not before.
struct Before {
    const char* name;
    // A plain function pointer, so the lambdas given for it must capture nothing.
    void (*steps)(ViewHarness&);
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Before;
// without it a failing case would print the struct's raw bytes.
void PrintTo(const Before& b, std::ostream* os) { *os << b.name; }

class PageViewWebRtc : public testing::TestWithParam<Before> {};

TEST_P(PageViewWebRtc, peerConnectionsToLocalServers_findNoConstructorAndSendNothing)
{
    QUdpSocket udp;
    // Port 0 lets the system pick a free one. Both sockets must be open before the page is
    // written, since their real ports go into its script.
    ASSERT_TRUE(udp.bind(QHostAddress::LocalHost, 0));
    int packets = 0;
    QObject::connect(&udp, &QUdpSocket::readyRead, [&] {
        while (udp.hasPendingDatagrams()) {
            // Qt signals readyRead again only after the waiting datagram has been read, so it is
            // taken even though its content is not used.
            udp.receiveDatagram();
            ++packets;
        }
    });
    QTcpServer tcp;
    ASSERT_TRUE(tcp.listen(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&tcp, &QTcpServer::newConnection, [&] {
        // One signal may stand for several connections; the null returned when none is left ends
        // the loop.
        while (QTcpSocket* socket = tcp.nextPendingConnection()) {
            ++connections;
            socket->deleteLater();
        }
    });

    ViewHarness h;
    GetParam().steps(h);
    h.write(WithPorts(kPeerPage, udp.localPort(), tcp.serverPort()));
    h.show();
    // The script sets the attribute as its last statement, also when the list is empty. Without
    // this wait, a script that had not finished would read as an empty result too.
    ASSERT_TRUE(h.waitFor("return doc.body.hasAttribute('data-found');"));
    // An entry is the window's name plus the constructor's index: "made1" would mean
    // webkitRTCPeerConnection in the frame the page made.
    EXPECT_EQ(h.eval("return doc.body.getAttribute('data-found');").toString().toStdString(), "");
    // Offers and connections go on after the script ends, and the wait runs the event loop that
    // delivers both sockets' signals.
    QTest::qWait(3000);
    EXPECT_EQ(packets, 0);
    EXPECT_EQ(connections, 0);

    // Both counters work.
    QUdpSocket sender;
    // One datagram and one connection from the test itself must raise the counts from 0 to 1,
    // which shows that the zeros above did not come from deaf listeners.
    sender.writeDatagram("x", 1, QHostAddress::LocalHost, udp.localPort());
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, tcp.serverPort());
    QTRY_COMPARE_WITH_TIMEOUT(packets, 1, 2000);
    QTRY_COMPARE_WITH_TIMEOUT(connections, 1, 2000);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageViewWebRtc,
    testing::Values(Before{"nothing", [](ViewHarness&) {}},
                    Before{"a page without scripts, written on",
                           [](ViewHarness& h) {
                               // The document stays open, so the page with the peers is added to
                               // one already shown.
                               h.write("<p>plain</p>");
                               h.show();
                           }},
                    Before{"a page without scripts, kept behind the next",
                           [](ViewHarness& h) {
                               h.write("<p>kept</p>");
                               h.show();
                               h.page.keepPage();
                               // Closing makes the next write start a new document, so here the
                               // script arrives in a fresh one.
                               h.page.close();
                           }}),
    ByName());

}  // namespace
}  // namespace korvel::test
