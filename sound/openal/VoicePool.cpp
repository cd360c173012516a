/*
 * Plays sounds on a fixed set of OpenAL sources, one per slot, with one mutex over them all. Start
 * claims a slot and either queues a ready buffer and plays it at once, or leaves a Stream for the
 * starter thread, which prepares it unlocked and then attaches it. The feeder thread comes round
 * every 10 ms to refill streams and queue further runs of buffers. Callers hold a VoiceId, which
 * Find resolves under the lock, so calls for a stopped or replaced voice do nothing.
 */
#include "sound/openal/VoicePool.h"

#include <algorithm>
#include <chrono>

#include "sound/openal/Stream.h"

namespace korvel::openal {
namespace {

// Well within the shortest time a stream's queue lasts, even at a high pitch.
constexpr auto kFeedPeriod = std::chrono::milliseconds(10);
// Runs of a whole buffer queued ahead; even a blip of 10 ms lasts a few feeds.
constexpr ALint kQueuedRuns = 16;

}  // namespace

VoicePool::VoicePool(int voices, decode::DecoderOpener open) : slots_(static_cast<std::size_t>(voices)), open_(open) {
    for (Slot& slot : slots_) {
        alGenSources(1, &slot.source);
        // Every voice sounds as it is recorded: no place in space, no distance.
        alSourcei(slot.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(slot.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(slot.source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    // Both threads walk slots_, so they start once every source exists. slots_ is not resized
    // after this, which keeps a Slot pointer valid across an unlock.
    feeder_ = std::thread([this] { Feed(); });
    starter_ = std::thread([this] { StartStreams(); });
}

VoicePool::~VoicePool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    feeder_.join();
    starter_.join();
    for (Slot& slot : slots_) {
        // Detaching the buffers here also lets OpenAlSystem delete the shared ones afterwards,
        // which OpenAL refuses while a source holds them.
        Release(slot);
        alDeleteSources(1, &slot.source);
    }
}

VoicePool::Slot* VoicePool::Find(VoiceId id) {
    if (id.slot < 0 || id.slot >= static_cast<int>(slots_.size())) return nullptr;
    Slot& slot = slots_[static_cast<std::size_t>(id.slot)];
    // If voice 7 in slot 3 gave way to voice 40, the id {3, 7} finds nothing.
    return slot.used && slot.serial == id.serial ? &slot : nullptr;
}

bool VoicePool::Ended(Slot& slot) {
    if (slot.stream) return slot.stream->Ended();
    ALint state = AL_STOPPED;
    alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
    // A stopped source with runs left has only run dry; QueueRuns restarts it.
    return (state == AL_STOPPED || state == AL_INITIAL) && slot.runsToQueue == 0;
}

// Tops up the queue of a buffer played several times; restarts it if it ran dry.
void VoicePool::QueueRuns(Slot& slot) {
    ALint processed = 0, queued = 0, state = AL_STOPPED;
    alGetSourcei(slot.source, AL_BUFFERS_PROCESSED, &processed);
    // Each entry is the same buffer, so the name handed back is dropped. With 16 queued, 3 of them
    // played and 24 runs to come, 3 are added below and 21 remain.
    for (ALuint done; processed > 0; --processed) alSourceUnqueueBuffers(slot.source, 1, &done);
    alGetSourcei(slot.source, AL_BUFFERS_QUEUED, &queued);
    for (; queued < kQueuedRuns && slot.runsToQueue > 0; ++queued, --slot.runsToQueue)
        alSourceQueueBuffers(slot.source, 1, &slot.buffer);
    alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED) {
        alSourcePlay(slot.source);
        ++underruns_;
    }
}

VoicePool::Slot& VoicePool::PickSlot() {
    for (Slot& slot : slots_)
        if (!slot.used || Ended(slot)) return slot;
    // Serials only grow, so the lowest belongs to the voice that started first; a paused voice can
    // lose its source too.
    return *std::min_element(slots_.begin(), slots_.end(),
                             [](const Slot& a, const Slot& b) { return a.serial < b.serial; });
}

void VoicePool::Release(Slot& slot) {
    // The order matters: AL_BUFFER cannot change while the source plays or is paused, and ~Stream
    // can delete its buffers only after the source has let them go.
    alSourceStop(slot.source);
    alSourcei(slot.source, AL_BUFFER, 0);
    // A stream the starter is preparing is dropped by the starter when it is done.
    slot.stream.reset();
    slot.runsToQueue = 0;
    slot.used = false;
}

VoiceId VoicePool::Start(const VoiceSource& source, std::uint32_t runs) {
    std::unique_lock<std::mutex> lock(mutex_);
    Slot& slot = PickSlot();
    Release(slot);
    slot.used = true;
    slot.serial = nextSerial_++;
    const VoiceId id{static_cast<int>(&slot - slots_.data()), slot.serial};
    // The source still has the gain and pitch of its previous voice.
    alSourcef(slot.source, AL_GAIN, 1.0f);
    alSourcef(slot.source, AL_PITCH, 1.0f);
    slot.frames = source.frames;
    if (source.buffer) {
        alSourcei(slot.source, AL_LOOPING, runs == 0 ? AL_TRUE : AL_FALSE);
        slot.buffer = source.buffer;
        for (std::uint32_t i = 0; i < std::max<std::uint32_t>(runs, 1); ++i) {
            // For 40 runs, 16 are queued here and runsToQueue becomes 24. For 0, one is queued and
            // AL_LOOPING repeats it.
            if (i == kQueuedRuns) {
                slot.runsToQueue = runs - i;
                break;
            }
            alSourceQueueBuffers(slot.source, 1, &slot.buffer);
        }
        alSourcePlay(slot.source);
    } else {
        // A looping source does not report buffers as processed, so Refill would get none back.
        alSourcei(slot.source, AL_LOOPING, AL_FALSE);
        slot.stream = std::make_shared<Stream>(slot.source, source.streamFile, runs, open_);
        lock.unlock();
        // Both threads wait on wake_, so notify_one might reach only the feeder, which waits for
        // quit_ alone.
        wake_.notify_all();
    }
    return id;
}

bool VoicePool::Active(VoiceId id) {
    std::lock_guard<std::mutex> lock(mutex_);
    Slot* slot = Find(id);
    return slot && !Ended(*slot);
}

void VoicePool::TogglePause(VoiceId id) {
    std::lock_guard<std::mutex> lock(mutex_);
    Slot* slot = Find(id);
    if (!slot || Ended(*slot)) return;
    if (slot->stream) return slot->stream->TogglePause();
    ALint state = AL_STOPPED;
    alGetSourcei(slot->source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) alSourcePause(slot->source);
    else if (state == AL_PAUSED) alSourcePlay(slot->source);
}

void VoicePool::Stop(VoiceId id) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Slot* slot = Find(id)) Release(*slot);
}

void VoicePool::SetGain(VoiceId id, float gain) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Slot* slot = Find(id)) alSourcef(slot->source, AL_GAIN, gain);
}

void VoicePool::SetPitch(VoiceId id, float pitch) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Slot* slot = Find(id)) alSourcef(slot->source, AL_PITCH, pitch);
}

std::optional<std::int64_t> VoicePool::Frame(VoiceId id) {
    std::lock_guard<std::mutex> lock(mutex_);
    Slot* slot = Find(id);
    if (!slot || Ended(*slot)) return std::nullopt;
    if (slot->stream) return slot->stream->Frame();
    ALint offset = 0;
    alGetSourcei(slot->source, AL_SAMPLE_OFFSET, &offset);
    // A buffer queued for several runs counts from the first run still queued.
    return slot->frames > 0 ? offset % slot->frames : 0;
}

void VoicePool::Seek(VoiceId id, std::int64_t frame) {
    std::lock_guard<std::mutex> lock(mutex_);
    Slot* slot = Find(id);
    if (!slot || Ended(*slot)) return;
    if (slot->stream) return slot->stream->Seek(frame);
    // Within the run it is in: the runs still to come stay.
    ALint offset = 0;
    // The offset spans all the queued runs: with 1000 frames and an offset of 2300, run is 2, and
    // a seek to 500 sets 2500.
    alGetSourcei(slot->source, AL_SAMPLE_OFFSET, &offset);
    const std::int64_t run = slot->frames > 0 ? offset / slot->frames : 0;
    alSourcei(slot->source, AL_SAMPLE_OFFSET, static_cast<ALint>(run * slot->frames + frame));
}

void VoicePool::Feed() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!quit_) {
        for (Slot& slot : slots_) {
            if (slot.stream && slot.stream->Refill()) ++underruns_;
            if (slot.used && slot.runsToQueue > 0) QueueRuns(slot);
        }
        // The wait gives up the lock, which is when callers and the starter get their turn.
        wake_.wait_for(lock, kFeedPeriod, [this] { return quit_; });
    }
}

VoicePool::Slot* VoicePool::Starting() {
    for (Slot& slot : slots_)
        if (slot.stream && slot.stream->state() == Stream::State::Starting) return &slot;
    return nullptr;
}

void VoicePool::StartStreams() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        Slot* slot = nullptr;
        wake_.wait(lock, [&] { return quit_ || (slot = Starting()); });
        if (quit_) return;
        // This reference keeps the stream alive through Prepare even if Release clears the slot's
        // own meanwhile.
        std::shared_ptr<Stream> stream = slot->stream;
        stream->BeginPreparing();
        lock.unlock();
        // The pool's destructor, joining this thread, waits for a Prepare under way.
        stream->Prepare();
        lock.lock();
        // Stopped or taken over meanwhile: the stream goes with the last reference.
        if (slot->stream == stream) stream->Attach();
    }
}

}  // namespace korvel::openal
