#pragma once
// The host functions of the script API, by the names quests see. ScriptHost registers
// them in their fixed order; each is defined beside the code it exposes.
struct lua_State;

namespace korvel::api {

// main
int MainProcess(lua_State* L);    // main.process
int MainSound(lua_State* L);      // main.sound
int MainIndex(lua_State* L);      // __index of main
int MainNewIndex(lua_State* L);   // __newindex of main

// font (FontTable.cpp)
int FontClear(lua_State* L);
int FontColor(lua_State* L);
int FontBackColor(lua_State* L);
int FontIndex(lua_State* L);
int FontNewIndex(lua_State* L);

// library (Library*.cpp)
int ExecString(lua_State* L);     // execstring
int Include(lua_State* L);        // include
int ShowImages(lua_State* L);     // showimages
int LowercaseR(lua_State* L);     // lowercaseR
int UppercaseR(lua_State* L);     // uppercaseR
int Input(lua_State* L);          // input
int Contact(lua_State* L);        // contact
int Cls(lua_State* L);            // cls
int Proc(lua_State* L);           // proc
int Rnd(lua_State* L);            // rnd
int P(lua_State* L);              // p and print
int Pln(lua_State* L);            // pln
int Get(lua_State* L);            // get
int Set(lua_State* L);            // set

// links (LinkFunctions.cpp)
int Btn(lua_State* L);
int Btnl(lua_State* L);
int Act(lua_State* L);
int Actl(lua_State* L);

}  // namespace korvel::api
