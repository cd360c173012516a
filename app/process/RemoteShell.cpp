/*
 * Turns the shell calls of the game's code into messages on the parent link. A call that needs a
 * reply goes through Ask and blocks until the front end answers; the rest go through Notify and
 * return without waiting. Setters whose value can be read back store it in model_ before they send
 * the notice.
 */
#include "app/process/RemoteShell.h"

#include "app/process/Encoding.h"
#include "app/process/Messages.h"
#include "app/process/ParentLink.h"

namespace korvel::process {
namespace {

WireWriter Message(Up kind) { return WireWriter(static_cast<std::uint8_t>(kind)); }

}  // namespace

// The one-argument Ask checks only the answer's kind, so whatever follows that byte is dropped
// unread.
void RemoteShell::ShowError(const std::string& message) { parent_.Ask(Message(Up::ShowError).Text(message)); }

std::string RemoteShell::InputBox(const std::string& caption, const std::string& prompt,
                                  const std::string& defaultText) {
    return parent_.Ask(Message(Up::InputBox).Text(caption).Text(prompt).Text(defaultText),
                       [](WireReader& in) { return in.Text(); });
}

std::optional<std::string> RemoteShell::OpenFileDialog(const std::string& filter) {
    // An answer without a text comes back as nullopt, which stays distinct from an empty text.
    return parent_.Ask(Message(Up::OpenFileDialog).Text(filter), [](WireReader& in) { return in.MaybeText(); });
}

bool RemoteShell::Confirm(const std::string& question) {
    return parent_.Ask(Message(Up::Confirm).Text(question), [](WireReader& in) { return in.Bool(); });
}

void RemoteShell::ProcessEvents() { parent_.Ask(Message(Up::ProcessEvents)); }
void RemoteShell::CloseWindow() { parent_.Notify(Message(Up::CloseWindow)); }
void RemoteShell::StartTimer(int intervalMs) { parent_.Notify(Message(Up::StartTimer).Int(intervalMs)); }
void RemoteShell::StopTimer() { parent_.Notify(Message(Up::StopTimer)); }

void RemoteShell::SetCommandLineVisible(bool visible) {
    model_.commandLineVisible = visible;
    parent_.Notify(Message(Up::CommandLineVisible).Bool(visible));
}

void RemoteShell::SetCommandLineColors(const CommandLineColors& colors) {
    model_.colors = colors;
    WireWriter notice = Message(Up::CommandLineColors);
    Write(notice, colors);
    parent_.Notify(notice);
}

void RemoteShell::SetPageFieldValue(const std::string& value) {
    parent_.Notify(Message(Up::PageFieldValue).Text(value));
}

void RemoteShell::FocusPageField() { parent_.Notify(Message(Up::FocusPageField)); }

void RemoteShell::SetFullScreenStyle(bool fullScreen) {
    parent_.Notify(Message(Up::FullScreenStyle).Bool(fullScreen));
}

void RemoteShell::SetCaption(const std::string& caption) {
    model_.caption = caption;
    parent_.Notify(Message(Up::Caption).Text(caption));
}

void RemoteShell::SetBounds(const WindowBounds& bounds) {
    // A script that sets Left and then Top makes Form read the bounds back in between, so the
    // model must hold the new ones at once.
    model_.bounds = bounds;
    WireWriter notice = Message(Up::Bounds);
    Write(notice, bounds);
    parent_.Notify(notice);
}

}  // namespace korvel::process
