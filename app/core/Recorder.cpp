/*
 * Turns player actions into script lines. Each action method shapes its text and passes it to
 * Write, which appends one line and flushes it. Gestures alone are gathered over several calls, in
 * stroke_, and written at the release. A null file_ means off, and Write then drops whatever it
 * gets.
 */
#include "app/core/Recorder.h"

#include <cerrno>
#include <cstring>

#include "base/VirtualKeys.h"
#include "runtime/PageField.h"
#include "runtime/Shell.h"

namespace korvel {
namespace {

std::string OneLine(std::string text) {
    // Each byte is replaced singly, so a CR LF pair becomes two blanks.
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

std::string PointText(ScreenPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

}  // namespace

Recorder::Recorder(const SystemPath& file, Shell& shell)
    : file_(std::fopen(file.c_str(), "wb")), shell_(&shell), name_(file.ToHost()) {
    if (!file_)
        shell.ShowError("Cannot write the recording \"" + name_ + "\": " + std::strerror(errno));
}

Recorder::~Recorder() {
    if (file_) std::fclose(file_);
}

void Recorder::Write(const std::string& command, const std::string& text) {
    if (!file_) return;
    std::string line = command;
    // Without text the line is the bare command, with no blank after it.
    if (!text.empty()) line += ' ' + OneLine(text);
    line += '\n';
    if (std::fwrite(line.data(), 1, line.size(), file_) == line.size() && std::fflush(file_) == 0)
        return;
    // Saved first, since fclose may change errno before the message is built.
    const int error = errno;
    std::fclose(file_);
    // Turns the recorder off, so later actions return early and the error is shown once.
    file_ = nullptr;
    shell_->ShowError("Cannot write the recording \"" + name_ + "\": " + std::strerror(error));
}

void Recorder::Click(const std::string& url) {
    if (!url.empty()) Write("click", url);
}

void Recorder::Enter(const std::string& text) { Write("enter", text); }

void Recorder::KeyReleased(int virtualKey, const std::optional<FocusedElement>& focused) {
    // Keys have codes from 1 to 255; korvel-cli names nothing else.
    if (virtualKey < 1 || virtualKey > 255) return;
    const bool inField = focused && focused->className == kPageFieldClass;
    // Records the field's whole value, so the keys typed before it need not rebuild the text.
    if (inField && virtualKey == vk::kReturn) return Write("field", focused->value);
    Write(inField ? "fieldkey" : "key", VirtualKeyName(virtualKey));
}

// Replaces any stroke still unfinished.
void Recorder::GesturePress(ScreenPoint cursor) { stroke_.assign(1, cursor); }

void Recorder::GestureMove(ScreenPoint cursor) {
    // Moves without the button, and moves that stay on the point, change nothing.
    if (stroke_.empty()) return;
    const ScreenPoint last = stroke_.back();
    if (cursor.x != last.x || cursor.y != last.y) stroke_.push_back(cursor);
}

void Recorder::GestureRelease(ScreenPoint cursor) {
    // The release point is used only here, without a press. Press at 10,10, a move to 12,10 and a
    // release give "gesture 10,10 12,10".
    if (stroke_.empty()) stroke_.push_back(cursor);
    std::string points;
    for (ScreenPoint p : stroke_) points += (points.empty() ? "" : " ") + PointText(p);
    // An empty stroke marks the button as up, which makes GestureMove ignore what follows.
    stroke_.clear();
    Write("gesture", points);
}

void Recorder::Menu() { Write("menu"); }
void Recorder::Restart() { Write("restart"); }
void Recorder::Continue() { Write("continue"); }

void Recorder::Open(const std::string& path) {
    if (!path.empty()) Write("open", path);
}

void Recorder::Answer(const std::string& text) { Write("answer", text); }

}  // namespace korvel
