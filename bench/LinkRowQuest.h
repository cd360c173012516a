#pragma once
// The reference page's quest: every move writes a row of links back to the same
// location and ends its line. The window's harness and the runtime's benchmark share it.

namespace korvel::bench {

inline constexpr int kLinksPerMove = 200;

inline constexpr char kLinkRowQuest[] =
    ":loc\r\n"
    "for i = 1, 200 do btn(\"loc\", \"x\" .. i .. \" \") end\r\n"
    "pln(\"\")\r\n"
    "endl\r\n";

// The same move on a page of its own: each visit clears the page and writes its 200
// links, as a quest's locations do.
inline constexpr char kLinkPageQuest[] =
    ":loc\r\n"
    "cls()\r\n"
    "for i = 1, 200 do btn(\"loc\", \"x\" .. i .. \" \") end\r\n"
    "pln(\"\")\r\n"
    "endl\r\n";

}  // namespace korvel::bench
