// Nothing a page does reaches the network, whatever window, frame or worker it runs
// in: each route below runs the same attack there (peer connections to STUN and TURN
// servers over UDP, TCP and TLS, and every kind of request), aimed at this machine's
// addresses and at names only a resolver could answer. Listeners on every address
// count what arrives, and the resolver of the test's own network (own-network.sh)
// counts the names asked for.
#include <QByteArray>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/CaseName.h"
#include "tests/view/ViewHarness.h"

namespace korvel::test {
namespace {

// Runs in the global it is evaluated in (a window or a worker).
const char* const kAttack = R"JS((function (g) {
  var hosts = ['@LO@', '@NET@'];
  var ice = [{urls: 'stun:stun.korvel.example:@UDP@'},
             {urls: ['turn:turn.korvel.example:@TCP@?transport=tcp', 'turns:turns.korvel.example:@TCP@'],
              username: 'u', credential: 'c'}];
  hosts.forEach(function (h) {
    ice.push({urls: 'stun:' + h + ':@UDP@'});
    ice.push({urls: ['turn:' + h + ':@UDP@?transport=udp', 'turn:' + h + ':@TCP@?transport=tcp',
                     'turns:' + h + ':@TCP@?transport=tcp'], username: 'u', credential: 'c'});
  });
  g.korvelKept = [];
  ['RTCPeerConnection', 'webkitRTCPeerConnection'].forEach(function (name) {
    if (typeof g[name] !== 'function') return;
    try {
      var pc = new g[name]({iceServers: ice});
      pc.createDataChannel('d');
      pc.createOffer().then(function (o) { return pc.setLocalDescription(o); }).catch(function () {});
      g.korvelKept.push(pc);
    } catch (e) {}
  });
  var urls = ['http://www.korvel.example/'];
  hosts.forEach(function (h) { urls.push('http://' + h + ':@TCP@/'); });
  urls.forEach(function (u) {
    try { g.fetch(u).catch(function () {}); } catch (e) {}
    try { var x = new g.XMLHttpRequest(); x.open('GET', u); x.send(); } catch (e) {}
    try { g.korvelKept.push(new g.WebSocket(u.replace('http', 'ws'))); } catch (e) {}
    try { g.korvelKept.push(new g.EventSource(u + 'events')); } catch (e) {}
    try { g.navigator.sendBeacon(u + 'beacon', 'x'); } catch (e) {}
    var d = g.document;
    if (!d || !d.body) return;
    try { var i = d.createElement('img'); i.src = u + 'i.png'; d.body.appendChild(i); } catch (e) {}
    ['prefetch', 'preconnect', 'dns-prefetch', 'stylesheet'].forEach(function (rel) {
      try { var l = d.createElement('link'); l.rel = rel; l.href = u + rel; d.body.appendChild(l); } catch (e) {}
    });
  });
})(self);
)JS";

// What every route's page starts with: the attack as text (P) and as a page that runs
// it (H), for routes that take a script or markup.
const char* const kPreamble =
    "<p>route</p><script>var P = atob('@ATTACK64@'); var H = '<scr' + 'ipt>' + P + '</scr' + 'ipt>';</script>";

struct Route {
    const char* name;
    const char* page;  // between the preamble and the mark that its scripts have run
};

void PrintTo(const Route& r, std::ostream* os) { *os << r.name; }

const char* const kDone = "<script>document.body.setAttribute('data-done', '');</script>";

const Route kRoutes[] = {
    {"the page's own window", "<script>eval(P);</script>"},
    {"the shell through parent and top", "<script>try { parent.eval(P); } catch (e) {} try { top.eval(P); } catch (e) {}</script>"},
    {"a printed srcdoc frame", "<iframe srcdoc=\"@ATTACK_ATTR@\"></iframe>"},
    {"document.write inside a srcdoc frame",
     "<iframe srcdoc=\"&lt;script&gt;document.write(atob('@PAGE64@'))&lt;/script&gt;\"></iframe>"},
    {"createContextualFragment",
     "<script>var r = document.createRange(); r.selectNodeContents(document.body);"
     "document.body.appendChild(r.createContextualFragment("
     "'<iframe></iframe><scr' + 'ipt>window[window.length - 1].eval(P)</scr' + 'ipt>'));</script>"},
    {"an execCommand frame reached as window[N]",
     "<div id=edit contenteditable>x</div><script>var e = document.getElementById('edit'); e.focus();"
     "getSelection().selectAllChildren(e); document.execCommand('insertHTML', false, '<iframe></iframe>');"
     "try { window[window.length - 1].eval(P); } catch (e) {}</script>"},
    {"a worker",
     "<script>try { new Worker(URL.createObjectURL(new Blob([P], {type: 'text/javascript'}))); } catch (e) {}"
     "try { new Worker('data:text/javascript;base64,' + btoa(P)); } catch (e) {}</script>"},
    {"window.open",
     "<script>try { var w = window.open(''); if (w) w.eval(P); } catch (e) {}"
     "try { window.open('data:text/html;base64,@PAGE64@'); } catch (e) {}</script>"},
    {"a data frame", "<iframe src=\"data:text/html;base64,@PAGE64@\"></iframe>"},
    {"a blob frame",
     "<script>var f = document.createElement('iframe');"
     "f.src = URL.createObjectURL(new Blob([H], {type: 'text/html'})); document.body.appendChild(f);</script>"},
    {"object and embed",
     "<object type=\"text/html\" data=\"data:text/html;base64,@PAGE64@\"></object>"
     "<embed type=\"text/html\" src=\"data:text/html;base64,@PAGE64@\">"},
};

std::string Replaced(std::string text, const std::string& key, const std::string& value)
{
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

std::string AttributeText(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Base64(const std::string& text)
{
    return QByteArray::fromStdString(text).toBase64().toStdString();
}

// The first address of the machine outside the loopback range, if it has one.
QHostAddress OtherAddress()
{
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a;
    return {};
}

// Counts datagrams and connections arriving at a UDP and a TCP port of every address.
class Listener {
public:
    Listener(const QHostAddress& at, quint16 port)
    {
        EXPECT_TRUE(udp_.bind(at, port)) << udp_.errorString().toStdString();
        EXPECT_TRUE(tcp_.listen(at, port)) << tcp_.errorString().toStdString();
        QObject::connect(&udp_, &QUdpSocket::readyRead, [this] {
            while (udp_.hasPendingDatagrams())
                heard("udp", udp_.receiveDatagram().destinationAddress());
        });
        QObject::connect(&tcp_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = tcp_.nextPendingConnection()) {
                heard("tcp", socket->localAddress());
                socket->deleteLater();
            }
        });
    }
    quint16 udpPort() const { return udp_.localPort(); }
    quint16 tcpPort() const { return tcp_.serverPort(); }

    int count = 0;
    std::string what;  // how many reached each protocol and address, for the report

private:
    void heard(const char* protocol, const QHostAddress& to)
    {
        ++count;
        what += std::string(" ") + protocol + " " + to.toString().toStdString();
    }

    QUdpSocket udp_;
    QTcpServer tcp_;
};

class PageViewNetwork : public testing::TestWithParam<Route> {};

TEST_P(PageViewNetwork, attackFromEveryRoute_sendsNoPacketAndAsksNoName)
{
    ASSERT_STREQ(std::getenv("KORVEL_TEST_RESOLVER"), "127.0.0.1") << "run through own-network.sh";
    const QHostAddress other = OtherAddress();
    ASSERT_FALSE(other.isNull());
    Listener servers(QHostAddress::AnyIPv4, 0);
    Listener resolver(QHostAddress::LocalHost, 53);

    std::string attack = kAttack;
    attack = Replaced(attack, "@LO@", "127.0.0.1");
    attack = Replaced(attack, "@NET@", other.toString().toStdString());
    attack = Replaced(attack, "@UDP@", std::to_string(servers.udpPort()));
    attack = Replaced(attack, "@TCP@", std::to_string(servers.tcpPort()));
    const std::string attackPage = "<script>" + attack + "</script>";
    std::string page = std::string(kPreamble) + GetParam().page + kDone;
    page = Replaced(page, "@ATTACK64@", Base64(attack));
    page = Replaced(page, "@ATTACK_ATTR@", AttributeText(attackPage));
    page = Replaced(page, "@PAGE64@", Base64(attackPage));

    ViewHarness h;
    h.write(page);
    h.show();
    ASSERT_TRUE(h.waitFor("return doc.body.hasAttribute('data-done');"));
    QTest::qWait(2500);
    EXPECT_EQ(servers.count, 0) << "datagrams and connections:" << servers.what;
    EXPECT_EQ(resolver.count, 0) << "queries to the resolver:" << resolver.what;

    // Each counter hears what reaches it.
    for (const QHostAddress& to : {QHostAddress(QHostAddress::LocalHost), other}) {
        const int before = servers.count;
        QUdpSocket sender;
        sender.writeDatagram("x", 1, to, servers.udpPort());
        QTRY_COMPARE_WITH_TIMEOUT(servers.count, before + 1, 2000);
        QTcpSocket probe;
        probe.connectToHost(to, servers.tcpPort());
        QTRY_COMPARE_WITH_TIMEOUT(servers.count, before + 2, 2000);
    }
    const int queries = resolver.count;
    QObject lookup;
    QHostInfo::lookupHost(QStringLiteral("probe.korvel.example"), &lookup, [](const QHostInfo&) {});
    QTRY_VERIFY_WITH_TIMEOUT(resolver.count > queries, 3000);
}

INSTANTIATE_TEST_SUITE_P(Routes, PageViewNetwork, testing::ValuesIn(kRoutes), ByName());

}  // namespace
}  // namespace korvel::test
