#pragma once
// File names related to folders, worked out on the names alone: "\\" counts as "/",
// "." parts are dropped and a ".." takes back the part before it. Host names (bytes
// in the quests' code page) go in and come out unchanged otherwise.
#include <string>
#include <string_view>

namespace korvel {

// Whether a host name is absolute: it begins with "/" or "\\".
bool IsAbsoluteName(std::string_view name);
// The name with its "." and ".." parts resolved and "/" between its parts.
std::string LexicalName(std::string_view name);
// name as seen from folder: itself when it is absolute or folder is empty, else within folder.
std::string ResolveName(std::string_view name, std::string_view folder);
// An absolute name: name itself when it begins with "/", else name within currentDir.
// Empty when name is relative and currentDir is not absolute (not known).
std::string AbsoluteName(std::string_view name, std::string_view currentDir);
// The absolute file named from the absolute folder: relative ("../" where it climbs)
// when the two share a folder below the root, else the file's absolute name, so that
// a game folder moved whole keeps its names and a far-off file keeps its own.
std::string RelativeName(std::string_view file, std::string_view folder);

// The scheme an address begins with ("file", "http", "about"; "c" in "c:\\x"), in ASCII
// lower case: a Latin letter, then Latin letters, digits, "+", "-" or ".", up to the first
// ":". Empty when the address has none.
std::string UrlScheme(std::string_view address);

}  // namespace korvel
