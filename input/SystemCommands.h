#pragma once
// The commands the intro page's links name as their address, in the quests' code page.
namespace korvel::system_commands {

inline constexpr char kOpenQuest[] = "$SYSTEM_\xCE\xF2\xEA\xF0\xFB\xF2\xFC_\xEA\xE2\xE5\xF1\xF2";  // "$SYSTEM_Открыть_квест"
inline constexpr char kExit[] = "$SYSTEM_\xC2\xFB\xE9\xF2\xE8";                                    // "$SYSTEM_Выйти"
inline constexpr char kContinue[] =
    "$SYSTEM_\xCF\xF0\xEE\xE4\xEE\xEB\xE6\xE8\xF2\xFC_\xE8\xE3\xF0\xF3";  // "$SYSTEM_Продолжить_игру"

}  // namespace korvel::system_commands
