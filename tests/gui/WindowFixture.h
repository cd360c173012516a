#pragma once
// A window of its own for each test, over a program folder of its own (a copy of
// the intro page), so that state files and the current directory stay apart.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "app/gui/TForm1.h"
#include "page/view/PageView.h"
#include "runtime/Player.h"
#include "runtime/ScriptHost.h"
#include "tests/support/window/Application.h"
#include "tests/support/window/Dialogs.h"
#include "tests/support/window/RealInput.h"
#include "tests/support/window/Screenshots.h"
#include "tests/support/window/ViewFrame.h"

namespace korvel::test {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the start-up with these arguments (the program's path is put first),
    // shows the window and waits until the page is painted.
    void Start(std::vector<std::string> args = {});
    std::string ProgramDir() const { return programDir_.path().toStdString() + "/"; }
    // A copy of the fixture quest folder; returns the quest's path.
    std::string CopyWalkQuest();
    PageView& View() { return *form->view(); }
    Player& P() { return form->player(); }
    std::string Global(const char* name) { return P().host().GetGlobalText(name); }
    // Brings the view up to date and waits for its frame.
    void Settle();

    QTemporaryDir programDir_;
    QTemporaryDir questDir_;
    QString startDir_;
    std::unique_ptr<TForm1> form;
};

}  // namespace korvel::test
