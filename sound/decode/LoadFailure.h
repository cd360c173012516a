#pragma once
// A sound file that did not load: one line on standard error naming the file, and a
// sound that stands for nothing (its length 0, its plays ending at once). Wherever a
// decoder runs (opening a file, the voices' threads, the page's and the scripts'
// loads), a failure of any kind ends as that, never as an abort or a C++ message.
#include <exception>
#include <new>
#include <string_view>

namespace korvel::decode {

// "korvel: the sound file "NAME" did not load: WHY"; never throws.
void ReportNotLoaded(std::string_view fileName, std::string_view why) noexcept;

// Runs work that loads or decodes the file; an exception ends it and is reported as
// the file's failure to load. False then.
template <class Work>
bool LoadGuarded(std::string_view fileName, Work&& work) noexcept {
    try {
        work();
        return true;
    } catch (const std::bad_alloc&) {
        ReportNotLoaded(fileName, "not enough memory");
    } catch (...) {
        ReportNotLoaded(fileName, "its decoder failed");
    }
    return false;
}

}  // namespace korvel::decode
