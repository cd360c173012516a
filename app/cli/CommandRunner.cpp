#include "app/cli/CommandRunner.h"

#include <lua.hpp>

#include <cstdio>

#include "app/cli/PlainText.h"
#include "app/cli/Terminal.h"
#include "app/core/MenuCommands.h"
#include "base/VirtualKeys.h"
#include "input/CommandLine.h"
#include "input/Gestures.h"
#include "input/KeyRelease.h"
#include "input/LinkDispatch.h"
#include "input/SystemCommands.h"
#include "base/Codec.h"
#include "page/PageDocument.h"
#include "runtime/PageField.h"
#include "runtime/Player.h"
#include "runtime/ScriptHost.h"
#include "runtime/Shell.h"
#include "runtime/ShowingErrors.h"

namespace korvel::cli {
namespace {

void PrintLine(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

}  // namespace

CommandRunner::CommandRunner(Player& player, CliShell& shell, bool interactive)
    : player_(player), shell_(shell), interactive_(interactive) {
    shell_.SetAfterEvent([this] { AfterEvent(); });
}

// The interpreter closes after the runner: a finalizer that calls main.process then
// reaches nothing.
CommandRunner::~CommandRunner() { shell_.SetAfterEvent(nullptr); }

void CommandRunner::Run(const Command& command) {
    Carry(command);
    AfterEvent();
}

// There is no view to replay the page's recorded operations: they are let go, as the
// window's view takes them after each event, or they would pile up for the whole run.
void CommandRunner::AfterEvent() {
    player_.UpdatePageSounds();
    player_.page().takeOps();
}

void CommandRunner::Carry(const Command& command) {
    switch (command.op) {
    case Op::Click: return Click(command.text);
    case Op::LinkNumber: return ClickNumber(command);
    case Op::Continue: return Click(system_commands::kContinue);
    case Op::Enter: return Enter(command.text);
    case Op::Field: return Field(command.text);
    case Op::Key: return ReleaseKey(static_cast<int>(command.number), false);
    case Op::FieldKey: return ReleaseKey(static_cast<int>(command.number), true);
    case Op::Gesture: return Gesture(command.points);
    case Op::Tick:
        for (long i = 0; i < command.number && shell_.TimerRunning(); ++i) {
            player_.Tick();
            AfterEvent();
        }
        return;
    case Op::Menu: return MenuCommand(player_);
    case Op::Restart: return RestartCommand(player_);
    case Op::Open: return Open(command.text);
    case Op::Answer: return shell_.QueueAnswer(command.text);
    case Op::Lua: return RunLua(command.text);
    case Op::Get: return PrintLine(ToTerminal(player_.host().GetGlobalText(command.text.c_str())));
    case Op::Dump: return Dump();
    case Op::Text: return ShowText();
    case Op::Expect: return Check(command, true);
    case Op::ExpectNot: return Check(command, false);
    case Op::ExpectCommandLine: return CheckCommandLine(command);
    }
}

void CommandRunner::Click(const std::string& url) {
    WebBrowser10BeforeNavigate2(player_, url);
}

void CommandRunner::ClickNumber(const Command& command) {
    if (command.number < 1 || command.number > static_cast<long>(shownLinks_.size())) {
        std::fprintf(stderr, "no link %ld on the page (line %d)\n", command.number, command.line);
        return;
    }
    Click(shownLinks_[command.number - 1]);
}

void CommandRunner::Open(const std::string& path) {
    if (path.empty()) return OpenCommand(player_);
    ShowingErrors(player_.shell(), [&] { player_.LoadQuestFile(path); });
}

// As the window does after Enter: the line is emptied and no item stays selected.
void CommandRunner::Enter(const std::string& text) {
    RzComboBox1KeyDown(player_, input_.commandLine, text);
    input_.commandLine.ClearSelection();
}

void CommandRunner::Field(const std::string& text) {
    shell_.SetPageFieldValue(text);
    ReleaseKey(vk::kReturn, true);
}

void CommandRunner::ReleaseKey(int virtualKey, bool inField) {
    std::optional<FocusedElement> focused;
    if (inField) focused = FocusedElement{kPageFieldClass, shell_.PageFieldValue()};
    AppKeyUp(player_, input_.field, virtualKey, focused);
    if (!shell_.TakeTabDue()) return;
    shell_.SetPageFieldValue("");
    AppKeyUp(player_, input_.field, vk::kTab, FocusedElement{kPageFieldClass, ""});
}

// Pressed at the first point, moved to each after it, released at the last.
void CommandRunner::Gesture(const std::vector<ScreenPoint>& points) {
    input_.gestures.GestureStart(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) input_.gestures.GestureMove(points[i]);
    GestureEnd(player_, input_.gestures);
}

void CommandRunner::RunLua(const std::string& code) {
    if (!player_.host().exists()) {
        std::fprintf(stderr, "lua: no interpreter\n");
        return;
    }
    lua_State* L = player_.host().state();
    int top = lua_gettop(L);
    if (player_.host().RunChunk(code) != 0) {
        const char* message = lua_tostring(L, -1);
        std::fprintf(stderr, "lua: %s\n", ToTerminal(message ? message : "(error object is not a string)").c_str());
    }
    lua_settop(L, top);
}

void CommandRunner::Check(const Command& command, bool wanted) {
    std::string text = QuestCodec().fromUtf8(RenderPlainText(player_.page(), false).text);
    bool found = text.find(command.text) != std::string::npos;
    if (found == wanted) return;
    ++expectFailures_;
    std::fprintf(stderr, "line %d: %s failed: %s\n", command.line, command.name.c_str(),
                 ToTerminal(command.text).c_str());
}

void CommandRunner::CheckCommandLine(const Command& command) {
    if (shell_.CommandLineVisible() == (command.text == "visible")) return;
    ++expectFailures_;
    std::fprintf(stderr, "line %d: %s failed: the command line is %s\n", command.line,
                 command.name.c_str(), shell_.CommandLineVisible() ? "visible" : "hidden");
}

void CommandRunner::Dump() const {
    char last = '\n';
    player_.page().writeHtml([&](std::string_view piece) {
        std::fwrite(piece.data(), 1, piece.size(), stdout);
        last = piece.back();
    });
    if (last != '\n') std::fputc('\n', stdout);
    std::fputs("-- end --\n", stdout);
}

void CommandRunner::ShowText() {
    PlainPage page = RenderPlainText(player_.page(), interactive_);
    if (interactive_) shownLinks_ = page.links;
    std::string text = Utf8ToTerminal(page.text);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

}  // namespace korvel::cli
