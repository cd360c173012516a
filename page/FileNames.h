#pragma once
// Host file names are bytes in the quests' code page, like every host string; the
// file system spells names in UTF-8. Names cross between the two only here.
#include <string>
#include <string_view>

namespace korvel {

// A host name as the file system spells it.
std::string ToFileSystem(std::string_view hostName);
// A name from the file system (argv, the current directory, environment) as a host
// name. A character the code page lacks becomes '?', so such a name is not found.
std::string FromFileSystem(std::string_view systemName);

}  // namespace korvel
