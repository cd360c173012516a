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
