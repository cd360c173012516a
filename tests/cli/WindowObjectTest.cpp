// `main` over korvel-cli's window, which is never shown: the published window through
// the real script API.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/cli/CliShell.h"
#include "app/published/Form.h"
#include "luabind/qt/PropertyRegistry.h"
#include "runtime/Player.h"
#include "runtime/ScriptHost.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempFolder.h"

namespace korvel::test {
namespace {

// Each test gets a new fixture from googletest, so a property that one case changes is never seen
// by the next. A test drives the window from Lua through Run and can look at the same window from
// the C++ side through shell_, which is how a script value is checked against the real one.
class WindowObjectTest : public ::testing::Test {
protected:
    // The body runs once the members below are built, so the interpreter is created on a player
    // that already has its shell and folder.
    WindowObjectTest() { player_.CreateInterpreter(); }

    // What the chunk returns, each value through tostring and joined by "|", or
    // "error: " and the message.
    std::string Run(const std::string& chunk) {
        ScriptHost& host = player_.host();
        // The chunk is pasted in as the body of a function, so a return must be its last statement
        // and a Lua line comment in it would swallow the closing end. An error raised while it
        // runs is caught by pcall and kept in __result; a nonzero code here covers what pcall
        // cannot catch, such as a chunk that does not compile. The count comes from select because
        // the # operator is unreliable once a returned value is nil.
        if (host.RunChunk("local function pack(...) return {n = select('#', ...), ...} end "
                          "__result = pack(pcall(function() " + chunk + " end))") != 0)
            return "error: " + host.TakeErrorText();
        // Slot 1 holds pcall's success flag, so the values start at 2. For main.score, {true, 5,
        // nil} with n = 3 becomes "5|nil"; a failure {false, message} becomes "error: " and the
        // message; a chunk that returns nothing has n = 1 and gives an empty string. tostring must
        // come before table.concat, which refuses nil and booleans.
        host.RunChunk(
            "local out = {} for i = 2, __result.n do out[#out + 1] = tostring(__result[i]) end "
            "__result = (__result[1] and '' or 'error: ') .. table.concat(out, '|')");
        return host.GetGlobalText("__result");
    }

    // The order of these members matters: player_ is built from the other two, so it must be
    // declared after them, and it is destroyed before them.
    TempFolder folder_;
    cli::CliShell shell_;
    Player player_{shell_, folder_.folder()};
};

struct Case {
    const char* name;
    // Lua statements, run as the body of a function.
    const char* chunk;
    // The whole text Run must give, including the "|" between values and the "error: " prefix.
    const char* result;
};

class MainCases : public WindowObjectTest, public ::testing::WithParamInterface<Case> {};

TEST_P(MainCases, chunkGivesItsResult) {
    EXPECT_EQ(Run(GetParam().chunk), GetParam().result);
    // The same interpreter is used again, even after a chunk that failed. The width a script reads
    // must also be the shell's: after the row that asks for 100000, both must be 1280.
    EXPECT_EQ(Run("return main.Width"), std::to_string(shell_.Bounds().width));  // still usable
}

// The rows about place and size assume a screen of 1280 by 1024. Left = 5000 ends at 480, which is
// 1280 less a starting width of 800; a width of 600 stops at 680, and widening it to 900 pulls
// Left back to 380. The screen wins over a minimum size, though MinWidth still reads back as it
// was set. Font heights fit -Size * 96 / 72, rounded: size 8 gives -11 and size 14 gives -19.
INSTANTIATE_TEST_SUITE_P(Main, MainCases, ::testing::Values(
    Case{"names ignore letter case", "return main.caption, main.CAPTION, main.ClassName, main.CLASSNAME", "Korvel GUI|Korvel GUI|TForm1|TForm1"},
    Case{"caption is the window's", "main.Caption = 'Quest' return main.Caption", "Quest"},
    Case{"set reads bracketed", "return main.BorderIcons", "[biSystemMenu,biMinimize,biMaximize]"},
    Case{"set without brackets", "main.BorderIcons = 'biSystemMenu, biMaximize' return main.BorderIcons", "[biSystemMenu,biMaximize]"},
    Case{"unknown set element", "main.BorderIcons = '[biSystemMenu,biClose]'", "error: Invalid property element: biClose"},
    Case{"visible is a boolean", "local a = main.Visible main.Visible = true local b = main.Visible main.Visible = 'FALSE' local c = main.Visible main.Visible = 'True' return type(a), a, b, c, main.Visible", "boolean|false|true|false|true"},
    Case{"enumeration in capitals", "main.WindowState = 'WSMAXIMIZED' return main.WindowState", "wsMaximized"},
    Case{"unknown enumeration name", "main.WindowState = 'wsHuge'", "error: Invalid property element: wsHuge"},
    Case{"script field set read and removed", "main.score = 5 local a = main.score main.score = nil return a, main.score", "5|nil"},
    Case{"unknown member reads nil", "return main.nothing", "nil"},
    Case{"coroutine refused", "main.nothing = coroutine.create(function() end)", "error: Property not found: nothing"},
    Case{"bulk assignment", "main._ = {Caption = 'Bulk', Width = 800, Font = {Size = 14, Style = '[fsBold]'}} return main.Caption, main.Width, main.Font.Size, main.Font.Style, main.Font.Height", "Bulk|800|14|[fsBold]|-19"},
    Case{"bulk assignment through font", "main.font = {Color = 255} return main.Font.Color", "255"},
    Case{"bulk assignment stops at an unknown key", "main._ = {Tag = 1, Nonsense = 2}", "error: Property not found: Nonsense"},
    Case{"two font reads change one font", "local a, b = main.Font, main.Font a.Size = 20 return a ~= b, b.Size, main.Font.Size", "true|20|20"},
    Case{"numeric key", "main[1] = 5 return main[1], main[0]", "5|n"},
    Case{"window has no parent", "return main.parent", "nil"},
    Case{"empty object property is nil", "return main.Action, main.PopupMenu, main.WindowMenu", "nil|nil|nil"},
    Case{"objects reached from the window", "return main.Constraints.classname, main.HorzScrollBar.Increment, main.Icon.classname, main.Menu.Name, main.Menu.Items.classname", "TSizeConstraints|8|TIcon|MainMenu1|TMenuItem"},
    Case{"canvas with pen brush and font", "local c = main.canvas c.Pen.Width = 3 return c.classname, c.Pen.Mode, c.Pen.Width, c.Brush.Style, c.Brush.Color, c.Font.Name, c.CopyMode", "TCanvas|pmCopy|3|bsSolid|16777215|MS Sans Serif|13369376"},
    Case{"font defaults", "local f = main.Font return f.Name, f.Size, f.Height, f.Pitch, f.Style, f.Charset", "MS Sans Serif|8|-11|fpDefault|[]|1"},
    Case{"object property copies another object", "main.canvas.Font.Size = 30 main.Font = main.canvas.Font return main.Font.Size", "30"},
    Case{"object property of another class", "main.Font = main.Constraints", "error: Cannot assign a TSizeConstraints to a TFont"},
    Case{"constraints limit the size", "main.Constraints.MaxWidth = 500 local a = main.Width main.Width = 900 return a, main.Width", "500|500"},
    Case{"client size moves the outer size", "main.ClientWidth = 640 main.ClientHeight = 300 return main.Width, main.Height", "640|300"},
    Case{"moves", "main.Left = 10 main.Top = 20 return main.Left, main.Top", "10|20"},
    Case{"size beyond the screen is the screen's", "main.Width = 100000 main.Height = 1e9 return main.Width, main.Height", "1280|1024"},
    Case{"client size beyond the screen", "main.ClientWidth = 1e9 return main.Width, main.ClientWidth", "1280|1280"},
    Case{"place off the screen moves onto it", "main.Left = 5000 main.Top = -300 return main.Left, main.Top", "480|0"},
    Case{"wider window moves back onto the screen", "main.Width = 600 main.Left = 1000 local a = main.Left main.Width = 900 return a, main.Left, main.Width", "680|380|900"},
    Case{"minimum size beyond the screen", "main.Constraints.MinWidth = 1e9 main.Constraints.MinHeight = 1e9 return main.Width, main.Height, main.Constraints.MinWidth", "1280|1024|1000000000"},
    Case{"events read nil", "return main.OnClose, main.OnClick", "nil|nil"},
    Case{"properties with no meaning here keep their values", "main.HelpFile = 'h.hlp' main.DockSite = true main.PrintScale = 'poPrintToFit' main.Tag = 7 return main.HelpFile, main.DockSite, main.PrintScale, main.Tag", "h.hlp|true|poPrintToFit|7"}),
    ByName());

TEST_F(WindowObjectTest, mainHoldsTheWindowObjectAndItsBridge) {
    lua_State* L = player_.host().state();
    lua_getglobal(L, "main");
    lua_getfield(L, -1, "Korvel");
    // For a full userdata Lua would return the address of its own block, so equality needs a light
    // userdata that holds the form's QObject pointer. The cast makes both sides the same base
    // address.
    EXPECT_EQ(lua_touserdata(L, -1), static_cast<QObject*>(&shell_.form()));
    // Takes off both main and the field, leaving the stack as it was before Run uses the same
    // state.
    lua_pop(L, 2);
    EXPECT_EQ(Run("main.Width = 1024 return main.Width"), "1024");
    EXPECT_EQ(shell_.Bounds().width, 1024);
    // An empty result also shows that the assignment raised no error.
    EXPECT_EQ(Run("main.Caption = 'Seen'"), "");
    EXPECT_EQ(shell_.Caption(), "Seen");
}

// OnClose reads nil in scripts, so the effect of assigning it is checked on the form itself. A
// plain number is enough to take the handler away.
TEST_F(WindowObjectTest, onCloseTakesTheWindowsOwnHandlerAway) {
    EXPECT_TRUE(shell_.form().HandlesClose());
    EXPECT_EQ(Run("main.OnClose = 1"), "");
    EXPECT_FALSE(shell_.form().HandlesClose());
}

// Every member of the window's table, by the kind scripts see; nothing else is published.
TEST_F(WindowObjectTest, theWindowPublishesItsNinetyFourProperties) {
    // Keyed by what Lua's type() gives. Enumerations and sets count as strings; events and empty
    // object properties as nil.
    const std::map<std::string, std::string> kinds = {
        {"number", "Left Top Width Height ClientWidth ClientHeight Color TransparentColorValue AlphaBlendValue BorderWidth PixelsPerInch SnapBuffer Cursor HelpContext Tag"},
        {"boolean", "AlphaBlend AutoScroll AutoSize Ctl3D DockSite Enabled KeyPreview OldCreateOrder ParentBiDiMode ParentFont Scaled ScreenSnap ShowHint TransparentColor UseDockManager Visible"},
        {"string", "Align BiDiMode BorderStyle DefaultMonitor DragKind DragMode FormStyle HelpType Position PrintScale WindowState Anchors BorderIcons Caption Hint HelpFile HelpKeyword Name"},
        {"table", "Constraints Font HorzScrollBar Icon Menu VertScrollBar"},
        {"nil", "Action ActiveControl ObjectMenuItem PopupMenu WindowMenu OnActivate OnCanResize OnClick OnClose OnCloseQuery OnConstrainedResize OnContextPopup OnCreate OnDblClick OnDeactivate OnDestroy OnDockDrop OnDockOver OnDragDrop OnDragOver OnEndDock OnGetSiteInfo OnHelp OnHide OnKeyDown OnKeyPress OnKeyUp OnMouseDown OnMouseMove OnMouseUp OnMouseWheel OnMouseWheelDown OnMouseWheelUp OnPaint OnResize OnShortCut OnShow OnStartDock OnUnDock"},
    };
    std::set<std::string> expected;
    for (const auto& [kind, names] : kinds) {
        std::istringstream in(names);
        for (std::string name; in >> name;) {
            expected.insert(name);
            // For the nil group this check alone proves little, since an unknown member reads nil
            // too; the comparison with the published names below settles that those exist.
            EXPECT_EQ(Run("return type(main." + name + ")"), kind) << name;
        }
    }
    std::set<std::string> published;
    qt::PublishedClass type(*shell_.form().metaObject());
    for (const qt::PublishedProperty& property : type.properties()) published.insert(property.meta.name());
    // Set equality fails both for a listed name that is not published and for a published one that
    // is not listed.
    EXPECT_EQ(published, expected);
    // 15 + 16 + 18 + 6 + 39 names. A name listed twice would collapse in the set and bring the
    // count below 94.
    EXPECT_EQ(expected.size(), 94u);
}

}  // namespace
}  // namespace korvel::test
