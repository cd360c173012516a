#pragma once
// The host's page operations as the view's script replays them: one JSON array per
// batch, every string converted from the page's code page.
#include <QJsonArray>
#include <QPoint>
#include <QString>
#include <cstddef>
#include <string_view>
#include <vector>

#include "page/PageOps.h"

namespace korvel {

// Appends each operation as a JSON array ["write", html], ["imageSrc", index, url], ...
// A kept page written back whole goes as ["write", html, number]; when the view holds
// that page still (keptInView, 0 for none), as ["restore", number] without its text.
// Returns whether a restore went out.
bool AppendOps(QJsonArray& batch, const std::vector<PageOp>& ops, std::size_t keptInView = 0);
// The operation that sets the focused field's value.
QJsonArray ActiveValueOp(std::string_view value);
// A click of the player's at a point of the view, taken as a real click on what is there.
QJsonArray ClickOp(QPoint at);
// The script that replays a batch; it begins with `prefix` (another statement or empty).
QString ApplyScript(const QJsonArray& batch, const QString& prefix = QString());
// An image source for the view: a local path ("/..." with "/" or "\\" separators)
// becomes a file URL with everything that would break it percent-encoded; any other
// source is kept as it is.
QString ViewImageSource(std::string_view src);

}  // namespace korvel
