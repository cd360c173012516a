// Sound against its targets: a play heard within 20 ms, 32 voices mixed on one core
// without the output running dry, main.sound of a five-second WAV under 5 ms. The
// whole program runs on one core.
//
// OpenAL Soft's wave-file writer stands for the sound card. It mixes in real time, a
// period of 1024 frames (OpenAL's default) at a time, and writes each period as soon
// as it is mixed: 8 KiB of float samples, more than the C library buffers, so the file
// grows at the moment the mixer writes. KORVEL_WAVE_PERIOD sets another period (one
// under 512 frames is held in that buffer and measures late).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "runtime/Player.h"
#include "runtime/ScriptHost.h"
#include "sound/openal/OpenAlSystem.h"
#include "sound/silent/SilentSound.h"
#include "tests/support/FakeShell.h"
#include "tests/support/TempFolder.h"
#include "tests/support/sound/SoundFiles.h"
#include "tests/support/sound/WaveCapture.h"

namespace {

using namespace korvel;
using Clock = std::chrono::steady_clock;

const int kPeriod = getenv("KORVEL_WAVE_PERIOD") ? atoi(getenv("KORVEL_WAVE_PERIOD")) : 1024;

// The writer's header: RIFF, a WAVE_FORMAT_EXTENSIBLE fmt chunk of 40 bytes, the head
// of the data chunk; then stereo float frames of 8 bytes.
constexpr off_t kWaveHeader = 12 + 48 + 8;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

off_t SizeOf(int fd) {
    struct stat st;
    return ::fstat(fd, &st) == 0 ? st.st_size : 0;
}

// Watches the file grow from where it is now until a sample that is not 0 arrives;
// the time it came, or null after 200 ms.
std::optional<Clock::time_point> FirstSoundWritten(int fd, off_t from) {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(200);
    std::vector<char> bytes;
    while (Clock::now() < end) {
        const off_t size = SizeOf(fd);
        if (size > from) {
            bytes.resize(static_cast<std::size_t>(size - from));
            const ssize_t got = ::pread(fd, bytes.data(), bytes.size(), from);
            for (ssize_t i = 0; i + 4 <= got; i += 4) {
                float sample;
                std::memcpy(&sample, bytes.data() + i, 4);
                if (sample != 0.0f) return Clock::now();
            }
            from += got - got % 4;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return std::nullopt;
}

// From play to the mixer writing the voice's first sample.
void PlayToFirstSample(benchmark::State& state) {
    const std::string output = test::UseWaveOutput(kPeriod);
    test::TempFolder folder;
    const std::string tone = folder.write("tone.wav", test::ToneWav({0.05}));
    int round = 0;
    std::vector<double> latencies;
    for (auto _ : state) {
        auto system = openal::OpenAlSystem::Start();
        Sound& sound = system->Load(tone);
        // Plays land anywhere within a period.
        std::this_thread::sleep_for(std::chrono::microseconds(30000 + 997 * (round++ % 23)));
        const int fd = ::open(output.c_str(), O_RDONLY);
        const off_t seen = SizeOf(fd);
        const Clock::time_point played = Clock::now();
        sound.Play();
        const auto written = FirstSoundWritten(fd, seen - seen % 4);
        ::close(fd);
        system.reset();
        if (!written) {
            state.SkipWithError("the play was never heard");
            break;
        }
        latencies.push_back(Ms(*written - played));
        state.SetIterationTime(latencies.back() / 1000.0);
    }
    if (latencies.empty()) return;
    std::sort(latencies.begin(), latencies.end());
    state.counters["median_ms"] = latencies[latencies.size() / 2];
    state.counters["max_ms"] = latencies.back();
}
BENCHMARK(PlayToFirstSample)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

// 16 voices from whole buffers and 16 streamed (twelve long WAV files, two tracker
// modules, two MIDI files) for three seconds.
void ThirtyTwoVoicesOnOneCore(benchmark::State& state) {
    const std::string output = test::UseWaveOutput(kPeriod);
    test::TempFolder folder;
    for (int i = 0; i < 16; ++i)
        folder.write("short" + std::to_string(i) + ".wav", test::ToneWav({1.0, 220.0 + 20 * i, 0.03}));
    for (int i = 0; i < 12; ++i)
        folder.write("long" + std::to_string(i) + ".wav", test::ToneWav({12.0, 230.0 + 20 * i, 0.03}));
    folder.write("tune.mod", test::NoteMod(64));
    folder.write("tune.mid", test::NoteMidi(8));
    for (auto _ : state) {
        auto system = openal::OpenAlSystem::Start();
        const Clock::time_point opened = Clock::now();
        std::vector<Sound*> voices;
        for (int i = 0; i < 16; ++i) voices.push_back(&system->Load(folder.file("short" + std::to_string(i) + ".wav")));
        for (int i = 0; i < 12; ++i) voices.push_back(&system->Load(folder.file("long" + std::to_string(i) + ".wav")));
        for (const char* music : {"tune.mod", "tune.mod", "tune.mid", "tune.mid"})
            voices.push_back(&system->Load(folder.file(music)));
        timespec cpu0, cpu1;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu0);
        for (Sound* voice : voices) {
            voice->SetLooping(true);
            voice->Play();
        }
        // How far the writer's file trails the clock: up to a period and a half when
        // it keeps up (it mixes a period once the period is over, and sleeps half a
        // period between looks); a sound card holding three periods (OpenAL's ALSA
        // default) would run dry past three.
        const int fd = ::open(output.c_str(), O_RDONLY);
        double lagMs = 0;
        const Clock::time_point end = Clock::now() + std::chrono::seconds(3);
        while (Clock::now() < end) {
            const double writtenMs = 1000.0 * static_cast<double>(SizeOf(fd) - kWaveHeader) / 8 / 44100;
            lagMs = std::max(lagMs, Ms(Clock::now() - opened) - writtenMs);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ::close(fd);
        int playing = 0;
        for (Sound* voice : voices) playing += voice->Playing();
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu1);
        const std::uint64_t underruns = system->voices().underruns();
        system.reset();

        const double cpuMs = (cpu1.tv_sec - cpu0.tv_sec) * 1e3 + (cpu1.tv_nsec - cpu0.tv_nsec) / 1e6;
        state.counters["voices"] = playing;
        state.counters["stream_underruns"] = static_cast<double>(underruns);
        state.counters["output_lag_max_ms"] = lagMs;
        state.counters["period_ms"] = 1000.0 * kPeriod / 44100;
        state.counters["core_share_pct"] = 100.0 * cpuMs / 3000.0;
    }
}
BENCHMARK(ThirtyTwoVoicesOnOneCore)->Iterations(1)->Unit(benchmark::kSecond);

// main.sound through the script API, a new file each time: nothing comes from the
// buffer that sounds of one unchanged file share.
void MainSound(benchmark::State& state, const std::string& backend, const std::string& bytes) {
    test::UseWaveOutput(kPeriod);
    test::TempFolder folder;
    test::FakeShell shell;
    Player player(shell, folder.folder(), backend);
    player.CreateSoundSystem();
    player.CreateInterpreter();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string name = "f" + std::to_string(n++) + ".wav";
        folder.write(name, bytes);
        const std::string chunk = "s = main.sound('" + name + "')";
        state.ResumeTiming();
        player.host().RunChunk(chunk);
    }
}

const std::string& FiveSecondWav() {
    static const std::string wav = test::ToneWav({5.0});
    return wav;
}

void MainSoundFiveSecondWav(benchmark::State& state) { MainSound(state, "openal", FiveSecondWav()); }
void MainSoundFiveSecondWavSilent(benchmark::State& state) { MainSound(state, "silent", FiveSecondWav()); }
BENCHMARK(MainSoundFiveSecondWav)->Unit(benchmark::kMillisecond);
BENCHMARK(MainSoundFiveSecondWavSilent)->Unit(benchmark::kMillisecond);

// A ten-minute file: its header only, the rest streams as it plays.
void MainSoundTenMinuteWav(benchmark::State& state) {
    test::UseWaveOutput(kPeriod);
    test::TempFolder folder;
    test::FakeShell shell;
    Player player(shell, folder.folder(), "openal");
    player.CreateSoundSystem();
    player.CreateInterpreter();
    test::WriteSilentWav(folder.file("long.wav"), 600);
    for (auto _ : state) player.host().RunChunk("s = main.sound('long.wav')");
}
BENCHMARK(MainSoundTenMinuteWav)->Unit(benchmark::kMillisecond);

}  // namespace

// Every thread on one core, those of the OpenMP runtime that FluidSynth brings too:
// it counts the cores it may use as it loads, so the program starts again pinned.
int main(int argc, char** argv) {
    if (!getenv("KORVEL_BENCH_ONE_CORE")) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(0, &one);
        sched_setaffinity(0, sizeof one, &one);
        setenv("KORVEL_BENCH_ONE_CORE", "1", 1);
        execv("/proc/self/exe", argv);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
