/*
 * Drives a real PageView for the tests and turns its frame into text lines. Construction and a
 * base folder change block until the view reports ready, and show() flushes written content and
 * waits for the paint. Everything read back passes through eval(): waitFor() polls it, and
 * viewDom() uses it to fetch a JSON list of nodes that becomes DomNode values and then lines.
 * Failed waits are recorded as non-fatal expectations, so the calling test carries on after them.
 */
#include "tests/view/ViewHarness.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include "tests/support/window/Application.h"
#include "tests/support/window/Screenshots.h"
#include "tests/support/window/ViewFrame.h"
#include "tests/view/DomLines.h"

namespace korvel::test {

namespace {

// The frame's nodes below its root element, as [depth, kind, name or text, attributes].
// The view's own line blocks are left out: their children count as the body's.
const char* const kWalkScript = R"JS(
    const out = [];
    function walk(node, depth) {
        if (LineBlocks.isBlock(node)) {
            for (const child of node.childNodes) walk(child, depth);
        } else if (node.nodeType === 1) {
            const attrs = [];
            for (const a of node.attributes) attrs.push([a.name, a.value]);
            out.push([depth, 'e', node.localName, attrs]);
            const kids = node.localName === 'template' ? node.content.childNodes : node.childNodes;
            for (const child of kids) walk(child, depth + 1);
        } else if (node.nodeType === 3) {
            out.push([depth, 't', node.data]);
        } else if (node.nodeType === 8) {
            out.push([depth, 'c', node.data]);
        }
    }
    if (doc.documentElement)
        for (const child of doc.documentElement.childNodes) walk(child, 0);
    return JSON.stringify(out);
)JS";

// A local image source is a file URL in the view and a path in the document.
std::string AttributeValue(const std::string& element, const QString& name, const QString& value)
{
    if (element == "img" && name == QLatin1String("src") && value.startsWith(QLatin1String("file:")))
        return QUrl(value).toLocalFile().toStdString();
    return value.toStdString();
}

}  // namespace

ViewHarness::ViewHarness(bool attach)
    : view(std::make_unique<PageView>())
{
    view->resize(800, 600);
    if (attach)
        view->attach(&page);
    view->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    // The window wait above runs the event loop, so the signal may already have fired; waiting for
    // another would then time out.
    if (!view->isReady()) {
        QSignalSpy ready(view.get(), &PageView::ready);
        EXPECT_TRUE(ready.wait(20000)) << "the view never became ready";
    }
}

// Members go in reverse order of declaration, so the view is destroyed before the page it may be
// attached to.
ViewHarness::~ViewHarness() = default;

void ViewHarness::setBaseFolder(const std::string& folder8bit)
{
    QSignalSpy ready(view.get(), &PageView::ready);
    view->setBaseFolder(folder8bit);
    // Counts only a signal that arrives during the wait, so a call that triggers no reload fails
    // after 20 seconds.
    EXPECT_TRUE(ready.wait(20000)) << "the view did not reload";
}

void ViewHarness::show()
{
    view->flush();
    EXPECT_TRUE(WaitShown(*view)) << "the view did not paint";
}

bool ViewHarness::waitFor(const QString& body, int timeoutMs)
{
    // A result that does not convert to true, such as an invalid QVariant, just means another
    // poll.
    return WaitUntil([&] { return eval(body).toBool(); }, timeoutMs);
}

QPoint ViewHarness::centreOf(const QString& element)
{
    const std::optional<QPoint> centre = CentreOf(*view, element);
    EXPECT_TRUE(centre) << "no element " << element.toStdString();
    // A missing element fails the test but still yields (0, 0), the view's top left corner.
    return centre.value_or(QPoint());
}

std::vector<std::string> ViewHarness::viewDom()
{
    // A p with id x holding "hi", directly in the body, arrives as [1,"e","p",[["id","x"]]] and
    // [2,"t","hi"]. A result that is not a JSON array gives no rows.
    const QJsonArray rows = QJsonDocument::fromJson(eval(kWalkScript).toString().toUtf8()).array();
    std::vector<DomNode> nodes;
    for (const auto& rowValue : rows) {
        const QJsonArray row = rowValue.toArray();
        DomNode node;
        node.depth = row[0].toInt();
        const QString kind = row[1].toString();
        node.kind = kind == "e" ? DomNode::Kind::Element : kind == "t" ? DomNode::Kind::Text : DomNode::Kind::Comment;
        node.text = row[2].toString().toStdString();
        // Text and comment rows have no fourth item; it reads as undefined, which converts to an
        // empty array.
        for (const auto& attr : row[3].toArray()) {
            const QJsonArray pair = attr.toArray();
            node.attributes.emplace_back(pair[0].toString().toStdString(),
                                         AttributeValue(node.text, pair[0].toString(), pair[1].toString()));
        }
        nodes.push_back(std::move(node));
    }
    return DomLines(nodes);
}

QString ViewHarness::screenshot(const QString& name)
{
    Screenshot(*view, name, ShotArea::Widget, 500);
    return ScreenshotPath(name);
}

}  // namespace korvel::test
