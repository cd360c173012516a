// The sound objects of the scripts: main.sound(file) loads the file and returns a
// table that stands for the sound. Its raw fields are the handle, the handle of the
// latest play and the methods play, pause and stop; the properties playing,
// frequency, volume, length, position and loop are no fields, so every read and
// write of them comes through the table's metatable.
//
// A table only stands for a sound that main.sound made in this interpreter: the
// interpreter's registry keeps the handles it gave out, so a table a script puts
// together with any other handle reaches no sound and reads like a file that did
// not load.
#include <cstdint>
#include <string>

#include "base/FileName.h"
#include "base/FolderNames.h"
#include "luabind/LuaUtils.h"
#include "runtime/Api.h"
#include "runtime/GameFolder.h"
#include "runtime/HostFunction.h"
#include "sound/SoundSystem.h"

namespace korvel::api {
namespace {

constexpr char kChannelField[] = "KorvelChannel";
constexpr char kSoundsKey[] = "korvel.sounds";

enum class SoundKey { Playing, Frequency, Volume, Length, Position, Loop, Other };

// In the order of SoundKey; a number key is left in its string form, which is what an
// unknown key reads back as.
SoundKey ReadSoundKey(lua_State* L, int index) {
    const int key = lua::KeyIndex(L, index, {"playing", "frequency", "volume", "length", "position", "loop"});
    return key < 0 ? SoundKey::Other : static_cast<SoundKey>(key);
}

// The name ends at its first zero byte, as a file name always does.
std::string FileNameArgument(lua_State* L) {
    std::string name = lua::ReadText(L, 1);
    name.resize(std::char_traits<char>::length(name.c_str()));
    return name;
}

// The sound of the object in argument 1; null for anything main.sound did not make.
Sound* SoundOf(lua_State* L) {
    if (!lua_istable(L, 1)) return nullptr;
    lua_pushstring(L, lua::kHandleField);
    lua_rawget(L, 1);
    void* handle = lua_islightuserdata(L, -1) ? lua_touserdata(L, -1) : nullptr;
    lua_pop(L, 1);
    if (!handle) return nullptr;
    lua_getfield(L, LUA_REGISTRYINDEX, kSoundsKey);
    bool known = false;
    if (lua_istable(L, -1)) {
        lua_pushlightuserdata(L, handle);
        lua_rawget(L, -2);
        known = lua_toboolean(L, -1);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return known ? static_cast<Sound*>(handle) : nullptr;
}

void Remember(lua_State* L, Sound* sound) {
    lua_getfield(L, LUA_REGISTRYINDEX, kSoundsKey);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        OpenSound(L, PlayerOf(L));
        lua_getfield(L, LUA_REGISTRYINDEX, kSoundsKey);
    }
    lua_pushlightuserdata(L, sound);
    lua_pushboolean(L, 1);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

// Each play of an object gets a handle of its own in the channel field, so a script
// can tell one play from the next.
void NextChannel(lua_State* L) {
    lua::RawGetField(L, 1, kChannelField);
    const auto previous = reinterpret_cast<std::uintptr_t>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    lua::RawSetUserData(L, 1, kChannelField, reinterpret_cast<void*>(previous + 1));
}

int SoundPlay(lua_State* L) {
    Sound* sound = SoundOf(L);
    if (!sound) return 0;
    bool started = false;
    RunHostWork(PlayerOf(L), [&] {
        sound->Play();
        started = sound->Playing();
    });
    if (started) NextChannel(L);
    return 0;
}

int SoundPause(lua_State* L) {
    if (Sound* sound = SoundOf(L)) RunHostWork(PlayerOf(L), [&] { sound->Pause(); });
    return 0;
}

int SoundStop(lua_State* L) {
    if (Sound* sound = SoundOf(L)) RunHostWork(PlayerOf(L), [&] { sound->Stop(); });
    return 0;
}

// What a property reads as; a table that reaches no sound reads as one without samples.
struct Reading {
    bool flag = false;
    double number = 0.0;
};

// Frequency, volume and position belong to the latest voice: while none plays (before
// the first play, after it ended, for a file that did not load) they read 0 and a
// write reaches nothing, as a call on a channel that is gone would.
bool IsVoiceProperty(SoundKey key) {
    return key == SoundKey::Frequency || key == SoundKey::Volume || key == SoundKey::Position;
}

Reading ReadProperty(Player& player, Sound* sound, SoundKey key) {
    Reading r;
    if (!sound) return r;
    RunHostWork(player, [&] {
        if (IsVoiceProperty(key) && !sound->Playing()) return;
        switch (key) {
            case SoundKey::Playing: r.flag = sound->Playing(); break;
            case SoundKey::Frequency: r.number = sound->Frequency(); break;
            case SoundKey::Volume: r.number = sound->Volume(); break;
            // Milliseconds go to the script as signed 32-bit numbers.
            case SoundKey::Length: r.number = static_cast<std::int32_t>(sound->LengthMs()); break;
            case SoundKey::Position: r.number = static_cast<std::int32_t>(sound->PositionMs()); break;
            case SoundKey::Loop: r.flag = sound->Looping(); break;
            case SoundKey::Other: break;
        }
    });
    return r;
}

int SoundIndex(lua_State* L) {
    const SoundKey key = ReadSoundKey(L, 2);
    if (key == SoundKey::Other) {
        lua_settop(L, 2);
        return 1;
    }
    const Reading r = ReadProperty(PlayerOf(L), SoundOf(L), key);
    if (key == SoundKey::Playing || key == SoundKey::Loop) lua::PushBool(L, r.flag);
    else lua_pushnumber(L, r.number);
    return 1;
}

int SoundNewIndex(lua_State* L) {
    const SoundKey key = ReadSoundKey(L, 2);
    Sound* sound = SoundOf(L);
    if (!sound) return 0;
    const double number = lua_tonumber(L, 3);
    const std::int64_t integer = lua::ToInteger(L, 3);
    const bool flag = lua::ToBool(L, 3);
    RunHostWork(PlayerOf(L), [&] {
        if (IsVoiceProperty(key) && !sound->Playing()) return;
        switch (key) {
            case SoundKey::Frequency: sound->SetFrequency(static_cast<float>(number)); break;
            case SoundKey::Volume: sound->SetVolume(static_cast<float>(number)); break;
            // The low 32 bits, as an unsigned number of milliseconds.
            case SoundKey::Position: sound->SetPositionMs(static_cast<std::uint32_t>(integer)); break;
            case SoundKey::Loop: sound->SetLooping(flag); break;
            default: break;  // read-only or unknown: nothing is stored
        }
    });
    return 0;
}

const luaL_Reg kMethods[] = {{"stop", SoundStop}, {"play", SoundPlay}, {"pause", SoundPause}, {nullptr, nullptr}};

}  // namespace

int SoundCreate(lua_State* L) {
    Player& player = PlayerOf(L);
    Sound* sound = nullptr;
    HostText refused;
    {
        const std::string name = FileNameArgument(L);
        RunHostWork(player, [&] {
            if (player.sandboxed() && !SandboxAllowsName(player, name)) {
                KeepHostText(refused, name);
                return;
            }
            player.CreateSoundSystem();
            sound = &player.sound()->Load(player.folder().File(name).str());
        });
    }
    if (refused.data) {
        PushHostText(L, refused);
        RefuseOutside(L, "main.sound", lua_tostring(L, -1));
    }
    lua_newtable(L);
    const int object = lua_gettop(L);
    lua::SetFieldUserData(L, object, lua::kHandleField, sound);
    lua::SetFieldUserData(L, object, kChannelField, nullptr);
    lua::SetFieldClosures(L, object, kMethods, &player);
    lua_pushnumber(L, 0);
    lua_pushstring(L, "n");
    lua_rawset(L, object);
    lua::SetMetamethod(L, object, "__index", SoundIndex, &player);
    lua::SetMetamethod(L, object, "__newindex", SoundNewIndex, &player);
    if (sound) Remember(L, sound);
    return 1;
}

void OpenSound(lua_State* L, Player& player) {
    lua_newtable(L);
    lua_setfield(L, LUA_REGISTRYINDEX, kSoundsKey);
}

}  // namespace korvel::api
