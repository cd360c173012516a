#pragma once
// A real page view in a shown window, mirroring a PageDocument, with helpers to wait
// for it and to read its frame back.
#include <QPoint>
#include <QString>
#include <QVariant>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "page/PageDocument.h"
#include "page/view/PageView.h"

namespace korvel::test {

class ViewHarness {
public:
    // The view is shown and ready; attached to `page` unless told otherwise.
    explicit ViewHarness(bool attach = true);
    ~ViewHarness();

    // Writes into the document; the view sees it at the next flush.
    void write(std::string_view html) { page.write(html); }
    // Sets the view's base folder and waits until the reloaded view is ready.
    void setBaseFolder(const std::string& folder8bit);
    // Flushes and waits until the view has painted the batch.
    void show();
    QVariant eval(const QString& body) { return view->evaluateInFrame(body); }
    // Polls `body` until it returns true (false after timeoutMs).
    bool waitFor(const QString& body, int timeoutMs = 5000);
    // The centre of an element (a script expression over doc) in view coordinates.
    QPoint centreOf(const QString& element);
    // The frame's DOM below its root element, in the form of DomLines.h.
    std::vector<std::string> viewDom();
    // Grabs the view as the display shows it (see Screenshots.h); returns the file name.
    QString screenshot(const QString& name);

    PageDocument page;
    std::unique_ptr<PageView> view;
};

}  // namespace korvel::test
