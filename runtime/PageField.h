#pragma once
// Script mode's input field at the end of the page: the class the player writes it
// with, and by which a key released in the page is known to be in it.
namespace korvel {

inline constexpr char kPageFieldClass[] = "input1";

}  // namespace korvel
