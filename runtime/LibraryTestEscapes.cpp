// What a quest could do if it got past the sandbox, for the tests that show the
// operating system's limits beneath it hold (korvel-cli's test-only switch): the
// library's own functions under names of their own, and a socket.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <lua.hpp>

#include "runtime/Api.h"

namespace korvel::api {
namespace {

int Connect(lua_State* L) {
    const int port = static_cast<int>(luaL_checkinteger(L, 1));
    int error = 0;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = errno;
    } else {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) error = errno;
        ::close(fd);
    }
    // A refused connection reached the port: nothing stopped the socket.
    if (error == 0 || error == ECONNREFUSED) lua_pushstring(L, "ok");
    else lua_pushfstring(L, "%s: %s", fd < 0 ? "socket" : "connect", std::strerror(error));
    return 1;
}

void Expose(lua_State* L, const char* table, const char* name, const char* as) {
    lua_getglobal(L, table);
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, name);
        lua_setglobal(L, as);
    }
    lua_pop(L, 1);
}

}  // namespace

void OpenTestEscapes(lua_State* L) {
    Expose(L, "io", "open", "test_io_open");
    Expose(L, "os", "execute", "test_os_execute");
    Expose(L, "io", "popen", "test_io_popen");
    lua_pushcfunction(L, Connect);
    lua_setglobal(L, "test_connect");
}

}  // namespace korvel::api
