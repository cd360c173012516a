#include "sound/decode/RuntimeLibrary.h"

#include <dlfcn.h>

namespace korvel::decode {
namespace {

// dlerror's text is the calling thread's own; it can only be missing if another call
// cleared it.
std::string LoaderError(const char* otherwise) {
    const char* said = ::dlerror();
    return said ? said : otherwise;
}

}  // namespace

RuntimeLibrary::RuntimeLibrary(const char* soname) {
    handle_ = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) error_ = LoaderError(soname);
}

RuntimeLibrary::~RuntimeLibrary() {
    if (handle_ && !error_.empty()) ::dlclose(handle_);
}

void* RuntimeLibrary::Find(const char* name) {
    if (!error_.empty()) return nullptr;
    ::dlerror();
    void* address = ::dlsym(handle_, name);
    if (!address) error_ = LoaderError(name);
    return address;
}

}  // namespace korvel::decode
