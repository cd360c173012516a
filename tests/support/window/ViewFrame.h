#pragma once
// Waiting on the real page view and reading its frame back.
#include <QPoint>
#include <QString>
#include <QVariant>
#include <optional>

namespace korvel {
class PageView;
}

namespace korvel::test {

// Waits until the view is ready and has painted everything flushed so far.
bool WaitShown(PageView& view, int timeoutMs = 10000);
// A value computed in the view's frame: body of a function of (doc, win).
QVariant InFrame(PageView& view, const QString& body);
// The page's plain text as the view shows it.
QString ViewText(PageView& view);
// The centre of an element of the frame (a script expression over doc and win) in the
// view's coordinates; nothing when the expression gives no element.
std::optional<QPoint> CentreOf(PageView& view, const QString& element);
// Global position of the centre of the first link in the view whose text contains
// text (anchors with or without href); null when there is none.
QPoint LinkCentre(PageView& view, const QString& text);
// Global position of the centre of the frame's last link (of document.links: those
// with an href); null when there is none.
QPoint LastLinkCentre(PageView& view);

}  // namespace korvel::test
