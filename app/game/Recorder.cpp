#include "app/game/Recorder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "base/VirtualKeys.h"
#include "runtime/PageField.h"
#include "runtime/Shell.h"

namespace korvel {
namespace {

bool EndsLine(char c) { return c == '\r' || c == '\n'; }

// The bytes a line cannot hold as %XX, and % itself, for a command written with "%".
std::string Escaped(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        if (!EndsLine(c) && c != '%') {
            out += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
    }
    return out;
}

std::string PointText(ScreenPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

}  // namespace

Recorder::Recorder(const SystemPath& file, Shell& shell, const ProgramTexts& texts)
    : file_(std::fopen(file.c_str(), "wb")), shell_(&shell), name_(file.ToHost()), texts_(texts) {
    if (!file_) ReportFailure(errno);
}

void Recorder::ReportFailure(int error) {
    shell_->ShowError(texts_.Format({ProgramText::CannotWriteRecording, {name_, std::string(std::strerror(error))}}));
}

// Ticks after the last action change the page too.
Recorder::~Recorder() {
    if (!file_) return;
    if (ticks_ > 0) {
        const std::string line = "tick " + std::to_string(ticks_) + "\n";
        std::fwrite(line.data(), 1, line.size(), file_);
    }
    std::fclose(file_);
}

void Recorder::ActionTaken(const Action& action) {
    switch (action.kind) {
    case ActionKind::Link: return action.text.empty() ? void() : Write("click", action.text);
    case ActionKind::Continue: return Write("continue");
    case ActionKind::Command: return Write("enter", action.text);
    case ActionKind::Key: return KeyReleased(action);
    case ActionKind::Gesture: return Gesture(action);
    case ActionKind::Menu: return Write("menu");
    case ActionKind::Restart: return Write("restart");
    case ActionKind::Open: return action.text.empty() ? void() : Write("open", action.text);
    case ActionKind::Tick: ++ticks_; return;
    case ActionKind::Code: return Write("lua", action.text);
    case ActionKind::Seed: return Write("seed", action.text);
    }
}

void Recorder::DialogAnswered(const std::string& answer) { Write("answer", answer); }

void Recorder::KeyReleased(const Action& action) {
    if (action.key < 1 || action.key > 255) return;
    const bool inField = action.focused && action.focused->className == kPageFieldClass;
    if (inField && action.key == vk::kReturn) return Write("field", action.focused->value);
    Write(inField ? "fieldkey" : "key", VirtualKeyName(action.key));
}

void Recorder::Gesture(const Action& action) {
    std::string points;
    for (ScreenPoint p : action.stroke) points += (points.empty() ? "" : " ") + PointText(p);
    Write("gesture", points);
}

void Recorder::WriteTicks() {
    if (ticks_ == 0) return;
    Write("tick", std::to_string(std::exchange(ticks_, 0)));
}

void Recorder::Write(const std::string& command, const std::string& text) {
    if (!file_) return;
    if (command != "tick") WriteTicks();
    if (!file_) return;
    // A text with a line break in it (a link's code, say) is written with escapes, so that
    // it replays byte for byte; any other as it is.
    const bool escape = std::any_of(text.begin(), text.end(), EndsLine);
    std::string line = escape ? command + "%" : command;
    if (!text.empty()) line += ' ' + (escape ? Escaped(text) : text);
    line += '\n';
    if (std::fwrite(line.data(), 1, line.size(), file_) == line.size() && std::fflush(file_) == 0)
        return;
    const int error = errno;
    std::fclose(file_);
    file_ = nullptr;
    ReportFailure(error);
}

}  // namespace korvel
