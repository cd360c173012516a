#pragma once
// Quest and save files dropped onto the main window open as the open dialog opens
// them. The drag is taken where Qt first hands it to the window, ahead of the page
// view, which would otherwise take the file for a page of its own; drags of anything
// else (text into the page's field, other files) go on as before.
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>

class QMimeData;
class QWidget;

namespace korvel {

// The first local file in data whose name ends in ".pua" or ".sav" (any letter case),
// as a host name.
std::optional<std::string> DroppedQuestFile(const QMimeData* data);

class FileDrop final : public QObject {
public:
    // open gets the file once the drop has been answered, from the event loop, so a
    // drop during a chunk's main.process waits for the chunk as Ctrl+O does.
    FileDrop(QWidget* window, std::function<void(const std::string& file)> open);
    ~FileDrop() override;

    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool InWindow(QObject* receiver) const;

    QPointer<QWidget> window_;
    std::function<void(const std::string&)> open_;
};

}  // namespace korvel
