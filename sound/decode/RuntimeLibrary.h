#pragma once
// A library that a decoder opens when a sound first needs it, instead of the programs
// linking it: start-up then loads neither the library nor all it pulls in (FluidSynth
// alone brings some thirty more). Its functions are resolved by name into a table of
// the decoder's own, typed by the library's header.
#include <string>

namespace korvel::decode {

class RuntimeLibrary {
public:
    // dlopen of soname, its own references bound at once; a library that is missing
    // or no library of this system leaves error() said.
    explicit RuntimeLibrary(const char* soname);
    // A library every function of which was found stays loaded for the rest of the
    // process, as the tables that point into it are kept; one that failed is closed.
    ~RuntimeLibrary();
    RuntimeLibrary(const RuntimeLibrary&) = delete;
    RuntimeLibrary& operator=(const RuntimeLibrary&) = delete;

    // Points fn at the library's function of that name; a function the library lacks
    // (or any after the library failed) leaves fn null and error() said.
    template <class Function>
    void Resolve(const char* name, Function*& fn) {
        fn = reinterpret_cast<Function*>(Find(name));
    }

    // Empty while the library and every function resolved were found; else the
    // loader's words for the first failure, naming the library and what it lacks.
    const std::string& error() const { return error_; }

private:
    void* Find(const char* name);

    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace korvel::decode
