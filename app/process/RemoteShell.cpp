#include "app/process/RemoteShell.h"

#include "app/process/Encoding.h"
#include "app/process/Messages.h"
#include "app/process/ParentLink.h"

namespace korvel::process {
namespace {

WireWriter Message(Up kind) { return WireWriter(static_cast<std::uint8_t>(kind)); }

}  // namespace

void RemoteShell::ShowError(const std::string& message) { parent_.Ask(Message(Up::ShowError).Text(message)); }

std::string RemoteShell::InputBox(const std::string& caption, const std::string& prompt,
                                  const std::string& defaultText) {
    std::string answer = parent_.Ask(Message(Up::InputBox).Text(caption).Text(prompt).Text(defaultText));
    try {
        WireReader in(answer);
        return in.Text();
    } catch (const WireError& e) {
        parent_.Lost(e.what());
    }
}

std::optional<std::string> RemoteShell::OpenFileDialog(const std::string& filter) {
    std::string answer = parent_.Ask(Message(Up::OpenFileDialog).Text(filter));
    try {
        WireReader in(answer);
        return in.MaybeText();
    } catch (const WireError& e) {
        parent_.Lost(e.what());
    }
}

bool RemoteShell::Confirm(const std::string& question) {
    std::string answer = parent_.Ask(Message(Up::Confirm).Text(question));
    try {
        WireReader in(answer);
        return in.Bool();
    } catch (const WireError& e) {
        parent_.Lost(e.what());
    }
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
    model_.bounds = bounds;
    WireWriter notice = Message(Up::Bounds);
    Write(notice, bounds);
    parent_.Notify(notice);
}

}  // namespace korvel::process
