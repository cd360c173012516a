#include "app/gui/ReloadLine.h"

#include <QSizePolicy>

#include "page/view/ViewText.h"

namespace korvel {

ReloadLine::ReloadLine(QWidget* parent) : QLabel(parent) {
    setObjectName("ReloadLine");
    setTextFormat(Qt::PlainText);
    // One line: a long text is cut at the window's edge rather than widening it.
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setStyleSheet("QLabel { background: #fff4c2; color: #3a3000; padding: 2px 6px; "
                  "border-top: 1px solid #d8c37a; }");
    hide();
}

void ReloadLine::Show(const std::optional<std::string>& text) {
    if (!text) return hide();
    setText(ToQt(*text));
    show();
}

void ReloadLine::ActionTaken(const Action& action) {
    if (action.kind != ActionKind::Tick && action.kind != ActionKind::Seed) hide();
}

}  // namespace korvel
