// The cost of opening a file a quest names: as written (one stat), in another letter
// case in a folder of 10,000 files the first time in a load (the folder is listed)
// and after that (the kept listing is searched). A miss must stay under 5 ms; most
// of the first one is the file system's own reading of the folder (BM_ReaddirAlone).
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "base/FileName.h"
#include "base/FolderNames.h"

using namespace korvel;

namespace {

constexpr int kFiles = 10000;

// A folder of kFiles pictures, a tenth of them with Cyrillic names, made once.
class Folder {
public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvel-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        for (int i = 0; i < kFiles; ++i) {
            // "зал" in UTF-8 for every tenth file.
            const std::string stem = i % 10 ? "picture" : "\xD0\xB7\xD0\xB0\xD0\xBB";
            std::ofstream(path_ + "/" + stem + std::to_string(i) + ".jpg");
        }
        // A listing made right after the folder changed is not kept (see FolderNames).
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ~Folder() { std::filesystem::remove_all(path_); }
    std::string host(const std::string& name) const { return HostName(path_) + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The listings a game keeps, as the Player holds them.
FolderListings& Listings() {
    static FolderListings listings;
    return listings;
}

Folder& TheFolder() {
    static Folder folder;
    return folder;
}

void BM_NameAsWritten(benchmark::State& state) {
    const std::string name = TheFolder().host("picture4321.jpg");
    for (auto _ : state) benchmark::DoNotOptimize(SystemPath::FromHost(name, &Listings()));
}
BENCHMARK(BM_NameAsWritten)->Unit(benchmark::kMicrosecond);

// The floor of listing: the system's own reading of the folder, nothing kept.
void BM_ReaddirAlone(benchmark::State& state) {
    for (auto _ : state) {
        DIR* dir = ::opendir(TheFolder().path().c_str());
        int entries = 0;
        while (::readdir(dir)) ++entries;
        ::closedir(dir);
        benchmark::DoNotOptimize(entries);
    }
}
BENCHMARK(BM_ReaddirAlone)->Unit(benchmark::kMillisecond);

// "Зал5000.JPG" for "зал5000.jpg", the folder listed anew as at each load.
void BM_OtherCaseFirstInALoad(benchmark::State& state) {
    const std::string name = TheFolder().host("\xC7\xE0\xEB" "5000.JPG");
    for (auto _ : state) {
        state.PauseTiming();
        Listings().Forget();
        state.ResumeTiming();
        SystemPath path = SystemPath::FromHost(name, &Listings());
        if (path.str().find(".jpg") == std::string::npos) state.SkipWithError("not found");
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_OtherCaseFirstInALoad)->Unit(benchmark::kMillisecond);

void BM_OtherCaseListed(benchmark::State& state) {
    const std::string name = TheFolder().host("PICTURE4321.JPG");
    Listings().Forget();
    for (auto _ : state) benchmark::DoNotOptimize(SystemPath::FromHost(name, &Listings()));
}
BENCHMARK(BM_OtherCaseListed)->Unit(benchmark::kMicrosecond);

// A name that is not there in any case: what a file about to be written costs.
void BM_MissingInAnyCase(benchmark::State& state) {
    const std::string name = TheFolder().host("Saves.sav");
    Listings().Forget();
    for (auto _ : state) benchmark::DoNotOptimize(SystemPath::FromHost(name, &Listings()));
}
BENCHMARK(BM_MissingInAnyCase)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
