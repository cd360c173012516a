#pragma once
// A player over a FakeShell, its program folder and current directory a fresh
// temporary folder, with a fresh interpreter.
#include <gtest/gtest.h>

#include <string>

#include "page/PageDocument.h"
#include "runtime/Player.h"
#include "runtime/ScriptHost.h"
#include "tests/support/FakeShell.h"
#include "tests/support/TempFolder.h"

namespace korvel::test {

class RuntimeTest : public ::testing::Test {
protected:
    RuntimeTest() { player_.CreateInterpreter(); }

    lua_State* L() { return player_.host().state(); }
    // Runs code that must succeed.
    void Run(const std::string& code) {
        const int status = player_.host().RunChunk(code);
        ASSERT_EQ(status, 0) << player_.host().TakeErrorText();
    }
    // The value of a Lua expression as text ("nil", "true", numbers as Lua writes them).
    std::string Eval(const std::string& expression) {
        Run("__result = tostring(" + expression + ")");
        return player_.host().GetGlobalText("__result");
    }
    // The result of code run in a function through tostring, or "error: " and the
    // message without the position of the test's own chunk.
    std::string Try(const std::string& code) {
        Run("__ok, __result = pcall(function() " + code + " end) __result = tostring(__result)");
        std::string result = player_.host().GetGlobalText("__result");
        if (Eval("__ok") == "true") return result;
        const std::size_t position = result.find("\"]:1: ");
        if (result.rfind("[string \"__ok", 0) == 0 && position != std::string::npos) result.erase(0, position + 6);
        return "error: " + result;
    }
    std::string Page() const { return player_.page().stream(); }
    // Writes a quest file into the folder and loads it.
    std::string LoadQuest(const std::string& name, const std::string& bytes) {
        const std::string path = folder_.write(name, bytes);
        player_.LoadQuestFile(path);
        return path;
    }

    TempFolder folder_;
    FakeShell shell_;
    Player player_{shell_, folder_.folder()};
};

}  // namespace korvel::test
