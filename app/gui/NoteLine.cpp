#include "app/gui/NoteLine.h"

#include <QSizePolicy>

#include "page/view/ViewText.h"

namespace korvel {

NoteLine::NoteLine(QWidget* parent) : QLabel(parent) {
    setObjectName("NoteLine");
    setTextFormat(Qt::PlainText);
    // One line: a long text is cut at the window's edge rather than widening it.
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setStyleSheet("QLabel { background: #fff4c2; color: #3a3000; padding: 2px 6px; "
                  "border-top: 1px solid #d8c37a; }");
    hide();
}

void NoteLine::Show(const std::optional<std::string>& text) {
    if (!text) return hide();
    setText(ToQt(*text));
    show();
}

void NoteLine::ActionTaken(const Action& action) {
    if (action.kind != ActionKind::Tick && action.kind != ActionKind::Seed) hide();
}

}  // namespace korvel
