// The object property bridge through Lua, over a class with a property of every kind.
#include <gtest/gtest.h>

#include <string>

#include "luabind/qt/QtObjectBridge.h"
#include "tests/luabind/Sample.h"
#include "tests/support/CaseName.h"

namespace korvel::test {
namespace {

// Each test gets a Lua state, a Sample and a bridge of its own, because gtest builds a new fixture
// object per test, so a property one chunk changes is back at its start for the next case. The
// tests reach the object by running chunks through Run against the global obj, and look into
// sample_ directly where Lua cannot show the effect.
class BridgeTest : public ::testing::Test {
protected:
    // The bridge takes sample_ as its root, which decides the objects a proxy can reach: the root
    // itself and what hangs below it.
    BridgeTest() : bridge_(sample_) {
        L_ = luaL_newstate();
        luaL_openlibs(L_);
        // PushProxy leaves the proxy on top of the stack and lua_setglobal pops it, so the stack
        // is empty again before the first chunk.
        bridge_.PushProxy(L_, &sample_);
        lua_setglobal(L_, "obj");
    }
    // The state closes in the destructor's body, before the members are destroyed, so whatever Lua
    // finalizes on closing still finds the bridge and the sample alive.
    ~BridgeTest() override { lua_close(L_); }

    // What the chunk returns, each value as tostring gives it and joined by "|", or
    // "error: " and the message.
    std::string Run(const std::string& chunk) {
        // Results are counted from this mark, and both ways out set the stack back to it, so one
        // Run leaves nothing behind for the next.
        const int top = lua_gettop(L_);
        // A chunk that fails to load is not called. A failed load and a failed call both leave
        // their message on top of the stack, so one branch serves both.
        if (luaL_loadstring(L_, chunk.c_str()) != 0 || lua_pcall(L_, 0, LUA_MULTRET, 0) != 0) {
            std::string message = std::string("error: ") + lua_tostring(L_, -1);
            // The message has already been copied into a std::string here. The pointer from
            // lua_tostring belongs to a Lua string that may be collected once it is off the stack.
            lua_settop(L_, top);
            return message;
        }
        std::string out;
        // The call takes the function and the value and leaves one text, which the pop removes, so
        // each pass ends at the height it began with and the limit stays the number of results. A
        // chunk that returns nothing skips the loop and gives an empty string.
        for (int i = top + 1; i <= lua_gettop(L_); ++i) {
            lua_getglobal(L_, "tostring");
            lua_pushvalue(L_, i);
            lua_call(L_, 1, 1);
            // The bar goes before each value but the first, so the results 2 and 4 become "2|4".
            if (i > top + 1) out += "|";
            out += lua_tostring(L_, -1);
            lua_pop(L_, 1);
        }
        lua_settop(L_, top);
        return out;
    }

    // The order of these members matters: bridge_ is constructed from sample_, so sample_ must be
    // declared first, and it is then also destroyed last.
    Sample sample_;
    qt::QtObjectBridge bridge_;
    lua_State* L_ = nullptr;
};

struct Case {
    const char* name;
    const char* chunk;
    // Compared whole with what Run returns, so an expected failure needs its "error: " in front
    // and the full message.
    const char* result;
};

// The parameter comes in through WithParamInterface because BridgeTest already derives from
// testing::Test, and TestWithParam would add a second Test base.
class BridgeCases : public BridgeTest, public ::testing::WithParamInterface<Case> {};

TEST_P(BridgeCases, chunkGivesItsResult) {
    EXPECT_EQ(Run(GetParam().chunk), GetParam().result);
    // The interpreter goes on after every error.
    EXPECT_EQ(Run("return 1 + 1"), "2");
}

// Some results need working out. 4294967297 is 2^32 + 1, so 1 remains after wrapping. In {Count =
// 1, 2} the bare 2 sits under the key 1, which is the name in the error. OnClick reads back empty
// after being set to 'handler' because reading and writing the event use different fields of the
// sample, while OnClick_function shows the text written. The zero bytes are spelled \\0 so that
// Lua makes them, since a real one would end the C string of the chunk.
INSTANTIATE_TEST_SUITE_P(Kinds, BridgeCases, ::testing::Values(
    Case{"integer rounds halves to even", "obj.count = 2.5 local a = obj.COUNT obj.Count = 3.5 return a, obj.count", "2|4"},
    Case{"integer wraps to 32 bits", "obj.Count = 4294967297 return obj.Count", "1"},
    Case{"integer from numeric text", "obj.Count = '12' return obj.Count", "12"},
    Case{"character reads its code, takes the first byte", "local a = obj.Letter obj.Letter = 'xyz' return a, obj.Letter", "97|120"},
    Case{"empty text is character 0", "obj.Letter = '' return obj.Letter", "0"},
    Case{"wide character", "local a = obj.Wide obj.Wide = 'c' return a, obj.Wide", "98|99"},
    Case{"boolean reads a Lua boolean", "return type(obj.Flag), obj.Flag", "boolean|false"},
    Case{"boolean takes true and True in any case", "obj.Flag = true local a = obj.Flag obj.Flag = 'FALSE' local b = obj.Flag obj.Flag = 'tRuE' return a, b, obj.Flag", "true|false|true"},
    Case{"boolean refuses other names", "obj.Flag = 'yes'", "error: Invalid property element: yes"},
    Case{"enumeration reads its name", "return obj.Mode", "mdOne"},
    Case{"enumeration takes names in any case", "obj.mode = 'MDTHREE' return obj.Mode", "mdThree"},
    Case{"unknown enumeration name", "obj.Mode = 'mdFour'", "error: Invalid property element: mdFour"},
    Case{"float", "obj.Ratio = 0.25 return obj.Ratio", "0.25"},
    Case{"string, up to the first zero byte", "obj.Label = 'ab\\0cd' return obj.Label, #obj.Label", "ab|2"},
    Case{"number as string", "obj.Label = 12 return type(obj.Label), obj.Label", "string|12"},
    Case{"non-text value as string is empty", "obj.Label = 'x' obj.Label = {} return '<' .. obj.Label .. '>'", "<>"},
    Case{"set reads bracketed names in order", "obj.Options = 'opBlue,opRed' return obj.Options", "[opRed,opBlue]"},
    Case{"set without brackets, commas and spaces", "obj.Options = '  opgreen, OPBLUE' return obj.Options", "[opGreen,opBlue]"},
    Case{"empty set", "obj.Options = '[]' return obj.Options", "[]"},
    Case{"unknown set element", "obj.Options = '[opRed,opPink]'", "error: Invalid property element: opPink"},
    Case{"64-bit integer", "obj.Big = 2^40 + 0.5 return string.format('%.0f', obj.Big)", "1099511627776"},
    Case{"unsupported kind on reading", "return obj.anything", "error: Property not supported: anything"},
    Case{"unsupported kind on writing", "obj.Anything = 1", "error: Property not supported: QVariant"},
    Case{"read-only property", "obj.Fixed = 1", "error: Property is read only: Fixed"},
    Case{"object property is a new proxy each time", "local a, b = obj.Child, obj.Child a.Value = 5 return a ~= b, b.Value, obj.Child.classname", "true|5|TSampleChild"},
    Case{"empty object property is nil", "return obj.Missing", "nil"},
    Case{"font property gives a font proxy", "local f = obj.Font return f.Size, f[1], f.ClassName", "8|n|TFont"},
    Case{"object property takes a proxy of its class", "local c = obj.canvas c.Value = 9 obj.Child = c return obj.Child.Value", "9"},
    Case{"object property refuses another class", "obj.Child = obj.Font", "error: Cannot assign a TFont to a TSampleChild"},
    Case{"object property refuses a table without object", "obj.Child = {}", "error: Cannot assign a nil to a TSampleChild"},
    Case{"object property refuses a number", "obj.Child = 5", "error: attempt to index a number value"},
    Case{"classname in any case", "return obj.classname, obj.CLASSNAME", "TSample|TSample"},
    Case{"parent of a top object is nil", "return obj.parent", "nil"},
    Case{"parent of a child", "return obj.Child.Parent.classname", "TSample"},
    Case{"canvas", "return obj.Canvas.classname", "TSampleChild"},
    Case{"script fields are stored raw and removed by nil", "obj.score = 5 local a = rawget(obj, 'score') obj.score = nil return a, obj.score", "5|nil"},
    Case{"script field string up to zero byte", "obj.note = 'a\\0b' return #rawget(obj, 'note')", "1"},
    Case{"script field function", "obj.f = function() return 3 end return obj.f()", "3"},
    Case{"unknown member reads nil", "return obj.nothing", "nil"},
    Case{"coroutine refused as script field", "obj.co = coroutine.create(function() end)", "error: Property not found: co"},
    Case{"full userdata refused as script field", "obj.u = newproxy()", "error: Property not found: u"},
    Case{"numeric key stored under its text", "obj[1] = 5 return obj[1], rawget(obj, '1')", "5|5"},
    Case{"bulk assignment", "obj._ = {Count = 3, Label = 'x', Font = {Size = 14}} return obj.Count, obj.Label, obj.Font.Size", "3|x|14"},
    Case{"a font proxy given whole is copied, not traversed", "obj.font = obj.Font obj._ = {Font = obj.Font} return obj.Font.Size", "8"},
    Case{"bulk assignment through font", "obj.FONT = {Size = 20} return obj.Font.Size", "20"},
    Case{"bulk assignment stops at an unknown key", "obj.Count = 0 obj._ = {Count = 1, 2} ", "error: Property not found: 1"},
    Case{"bulk assignment stops silently at a bad value", "obj.Options = '[opRed]' obj._ = {Options = '[opPink]'} return obj.Options", "[opRed]"},
    Case{"bulk assignment of a font with a non-table", "obj._ = {Font = 5} return obj.Font.Size", "8"},
    Case{"bulk with a non-table value stores a field", "obj._ = 5 return rawget(obj, '_')", "5"},
    Case{"event reads its function name", "return obj.OnPress", "nil"},
    Case{"event bound through its function property", "obj.OnClick = 'handler' return obj.OnClick, obj.OnClick_function", "|handler"},
    Case{"parent takes only proxies", "obj.Child.parent = 5", "error: attempt to index a number value"},
    Case{"a rewritten handle points nowhere else", "rawset(obj, 'Korvel', newproxy()) obj.Count = 4 return obj.Count, rawget(obj, 'Count')", "4|nil"},
    Case{"a value with a forged handle is no object", "local c = obj.Child rawset(c, 'Korvel', newproxy()) obj.Child = c", "error: Cannot assign a nil to a TSampleChild"},
    Case{"metamethods called on another value read their own object", "obj.Count = 6 return getmetatable(obj).__index(5, 'Count'), getmetatable(obj).__index(5, 'nothing')", "6|nil"}),
    ByName());

TEST_F(BridgeTest, ancestorsAreSearchedAfterTheClassItself) {
    SampleDerived derived;
    bridge_.PushProxy(L_, &derived);
    lua_setglobal(L_, "d");
    // Not a child of the bridge's root: no proxy reaches it.
    EXPECT_EQ(Run("return d.count, d.classname"), "nil|nil");
    // Parented to the root, so its proxy is reachable, unlike the one above. Deleting it by hand
    // below is fine for the parent, as a QObject leaves its parent's list when destroyed.
    SampleDerived* child = new SampleDerived(&sample_);
    bridge_.PushProxy(L_, child);
    lua_setglobal(L_, "d");
    // The derived class has a count of its own, so the read gives "own" and not the number from
    // Sample, while Mode is found further up and can be both written and read there.
    EXPECT_EQ(Run("d.Mode = 'mdTwo' return d.count, d.Mode, d.classname"), "own|mdTwo|TSampleDerived");
    // Lua still holds the proxy in d, so the next read goes through a proxy whose object is gone.
    delete child;
    EXPECT_EQ(Run("return d.Mode"), "nil");  // a destroyed object is no longer reached
}

TEST_F(BridgeTest, aRememberedReadEndsWithItsObject) {
    auto* child = new SampleChild(&sample_);
    child->value = 7;
    bridge_.PushProxy(L_, child);
    lua_setglobal(L_, "c");
    // The global keeps the key's string, so every read passes the same text address.
    EXPECT_EQ(Run("key = 'Value' return c[key], c[key]"), "7|7");
    delete child;
    // The key has the same text address as before. A read that went by that address alone would
    // use the deleted object instead of giving nil.
    EXPECT_EQ(Run("return c[key]"), "nil");
}

TEST_F(BridgeTest, events) {
    // The companion property takes the text and the event is bound to OnLuaClick.
    EXPECT_EQ(Run("obj.onclick = 'go'"), "");
    // The chunk wrote onclick in lower case and returned nothing, so the empty result above means
    // that no error was raised.
    EXPECT_EQ(sample_.onClickFunction, "go");
    EXPECT_TRUE(sample_.onClick.assigned);
    // The event holds a method index, which is turned back into a name through the meta object, so
    // the check does not depend on the order in which the methods are declared.
    EXPECT_EQ(sample_.metaObject()->method(sample_.onClick.method).name(), "OnLuaClick");
    // Without a companion property any value clears the event.
    EXPECT_EQ(Run("obj.OnPress = 1"), "");
    EXPECT_FALSE(sample_.onPress.assigned);
    // Reading OnClick gives this field and not onClickFunction, which the assignment above has
    // already set to "go".
    sample_.onClickFunctionName = "go";
    EXPECT_EQ(Run("return obj.OnClick"), "go");
}

TEST_F(BridgeTest, bulkAssignmentSetsWhatItTraversedBeforeAnUnknownKey) {
    // The keys traversed before the unknown one are set, those after it are not,
    // in Lua's own traversal order.
    const std::string table = "{Count = 1, Label = 'x', Zzz = 1, Ratio = 2}";
    // The order is asked from the same state with the same constructor text, not assumed, since
    // Lua promises no order for pairs. Joined, it may be "Label,Zzz,Count,Ratio".
    const std::string order = Run("local seen = {} for k in pairs(" + table +
                                  ") do seen[#seen + 1] = k end return table.concat(seen, ',')");
    EXPECT_EQ(Run("obj._ = " + table), "error: Property not found: Zzz");
    const std::size_t zzz = order.find("Zzz");
    // Each property must be set exactly when its key stands before Zzz. In the order
    // "Label,Zzz,Count,Ratio", Zzz is at 6, so Label at 0 is set and Count at 10 is not. This
    // needs values in the table that differ from the sample's initial ones, or an untouched
    // property would look set.
    EXPECT_EQ(sample_.count == 1, order.find("Count") < zzz);
    EXPECT_EQ(sample_.label == "x", order.find("Label") < zzz);
    EXPECT_EQ(sample_.ratio == 2, order.find("Ratio") < zzz);
}

TEST_F(BridgeTest, parentWriteMovesAControl) {
    EXPECT_EQ(Run("obj.Child.Parent = obj.Canvas"), "");
    // The control records the parent it was moved to, and it must be the very object behind the
    // Canvas proxy, not an equal one.
    EXPECT_EQ(sample_.child->movedTo, sample_.canvas);
}

}  // namespace
}  // namespace korvel::test
