#pragma once
// The fixed set of voices that can sound at once, one OpenAL source each. A new voice
// takes a free source, or else the source of the voice that started first, as a pool
// of hardware channels would; the voice that lost it ends. A voice is known by its
// source and the serial number of its start, so a stale id never reaches the voice
// that took its place.
//
// Every call locks the pool. Two threads of its own serve the streaming voices: the
// starter opens each new stream's file and decodes its first pieces (a MIDI file
// loads its sound font then), the feeder refills the streams that play, so a slow
// start never leaves the others to run dry.
#include <AL/al.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "sound/decode/Decoder.h"

namespace korvel::openal {

class Stream;

// What a voice plays: the whole sound in one buffer, or a file it decodes as it plays.
struct VoiceSource {
    ALuint buffer = 0;
    std::string streamFile;
    int rate = 0;
    std::int64_t frames = 0;
};

struct VoiceId {
    int slot = -1;
    std::uint64_t serial = 0;
};

class VoicePool {
public:
    // Needs the output's context to be current. open: how a stream opens its file.
    VoicePool(int voices, decode::DecoderOpener open = decode::OpenDecoder);
    ~VoicePool();
    VoicePool(const VoicePool&) = delete;
    VoicePool& operator=(const VoicePool&) = delete;

    // Starts at once at full volume and the sound's own pitch, to play through the
    // sound runs times (0: for ever); a stream starts as soon as the starter has
    // decoded its first pieces.
    VoiceId Start(const VoiceSource& source, std::uint32_t runs);
    // From Start until the voice ends, is stopped or loses its source.
    bool Active(VoiceId id);
    void TogglePause(VoiceId id);
    void Stop(VoiceId id);
    void SetGain(VoiceId id, float gain);
    void SetPitch(VoiceId id, float pitch);
    // The frame of the sound the voice is at; null once it is not active.
    std::optional<std::int64_t> Frame(VoiceId id);
    void Seek(VoiceId id, std::int64_t frame);

    // Streams that ran dry before the feeder refilled them.
    std::uint64_t underruns() const { return underruns_; }

private:
    struct Slot {
        ALuint source = 0;
        std::uint64_t serial = 0;
        bool used = false;
        std::shared_ptr<Stream> stream;
        // A whole buffer played several times is queued again and again: the runs
        // still to be queued, and the buffer's length.
        ALuint buffer = 0;
        std::uint32_t runsToQueue = 0;
        std::int64_t frames = 0;
    };

    Slot* Find(VoiceId id);
    void QueueRuns(Slot& slot);
    bool Ended(Slot& slot);
    Slot& PickSlot();
    void Release(Slot& slot);
    void Feed();
    void StartStreams();
    Slot* Starting();

    std::mutex mutex_;
    std::condition_variable wake_;
    bool quit_ = false;
    std::vector<Slot> slots_;
    std::uint64_t nextSerial_ = 1;
    std::atomic<std::uint64_t> underruns_{0};
    const decode::DecoderOpener open_;
    std::thread feeder_;
    std::thread starter_;
};

}  // namespace korvel::openal
