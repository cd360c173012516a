/*
 * Reads the rendered page by running script in the view's frame, and turns the places of elements
 * into points for real clicks. CentreOf gives view coordinates; the link helpers build its element
 * expression and map the result to the screen.
 */
#include "tests/support/window/ViewFrame.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QObject>

#include "page/view/PageView.h"
#include "tests/support/window/Application.h"

namespace korvel::test {

bool WaitShown(PageView& view, int timeoutMs) {
    if (!WaitUntil([&] { return view.isReady(); }, timeoutMs)) return false;
    bool shown = false;
    // Connected before the request, so that a signal that comes at once is not missed. The lambda
    // refers to a local, hence the disconnect before returning.
    auto connection = QObject::connect(&view, &PageView::shown, [&] { shown = true; });
    view.notifyWhenShown();
    bool ok = WaitUntil([&] { return shown; }, timeoutMs);
    QObject::disconnect(connection);
    return ok;
}

QVariant InFrame(PageView& view, const QString& body) {
    return view.evaluateInFrame(body);
}

QString ViewText(PageView& view) {
    return InFrame(view, "return doc && doc.body ? doc.body.innerText : '';").toString();
}

std::optional<QPoint> CentreOf(PageView& view, const QString& element) {
    // The frame may sit anywhere in the shell page: its offset is part of the answer.
    const QVariantList xy = InFrame(view, QStringLiteral(R"(
        const e = (%1);
        if (!e) return null;
        const r = e.getBoundingClientRect();
        const f = win.frameElement ? win.frameElement.getBoundingClientRect() : {left: 0, top: 0};
        return [f.left + r.left + r.width / 2, f.top + r.top + r.height / 2];)").arg(element))
                                .toList();
    // A script null converts to an empty list, so a missing element gives nullopt and not the
    // point 0,0.
    if (xy.size() != 2) return std::nullopt;
    return QPoint(qRound(xy[0].toDouble()), qRound(xy[1].toDouble()));
}

QPoint LinkCentre(PageView& view, const QString& text) {
    // A JSON array of one string doubles as a script literal: its quotes and backslashes are
    // escaped, and [0] takes the string out again.
    const QString quoted = QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact));
    const std::optional<QPoint> centre = CentreOf(view, QStringLiteral(
        "Array.prototype.find.call(doc.getElementsByTagName('a'), a => a.textContent.indexOf(%1[0]) >= 0)")
                                                            .arg(quoted));
    return centre ? view.mapToGlobal(*centre) : QPoint();
}

QPoint LastLinkCentre(PageView& view) {
    const std::optional<QPoint> centre = CentreOf(view, "doc.links[doc.links.length - 1]");
    return centre ? view.mapToGlobal(*centre) : QPoint();
}

}  // namespace korvel::test
