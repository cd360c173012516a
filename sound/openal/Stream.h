#pragma once
// A voice that plays a file while it decodes it: a few buffers queued on the voice's
// source, each refilled as the source finishes it. Long files, modules and MIDI files
// play this way, so none has to be decoded whole before it starts.
//
// The pool's lock guards everything here except Prepare, which opens the decoder
// (for a MIDI file that loads the sound font) without it, so the window never waits
// for that. A decoder that fails, on whichever thread, ends the voice: the file is
// reported as one that did not load.
#include <AL/al.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "sound/decode/Decoder.h"

namespace korvel::openal {

class Stream {
public:
    enum class State { Starting, Preparing, Playing, Finished };

    // runs: how many times it plays through the file; 0 for ever.
    Stream(ALuint source, std::string fileName, std::uint32_t runs,
           decode::DecoderOpener open = decode::OpenDecoder);
    // The source must hold none of the buffers any more.
    ~Stream();
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    State state() const { return state_; }
    void BeginPreparing() { state_ = State::Preparing; }
    // Without the lock: the decoder and the first pieces of the sound.
    void Prepare();
    // The pieces go onto the source, which starts unless the voice was paused.
    void Attach();
    // Refills the finished buffers and restarts the source if it ran dry; true then.
    bool Refill();
    bool Ended();

    std::int64_t Frame() const;
    void Seek(std::int64_t frame);
    void TogglePause();

private:
    struct Piece {
        std::int64_t start = 0;
        std::size_t frames = 0;
        std::vector<float> samples;
    };
    struct Queued {
        ALuint buffer;
        std::int64_t start;
        std::size_t frames;
    };

    template <class Work>
    void OrAbandon(Work&& work) noexcept;
    void Abandon() noexcept;
    void AttachPieces();
    void RefillPieces(bool& restarted);
    void SeekPieces(std::int64_t frame);
    bool Decode(Piece& piece);
    void Queue(ALuint buffer, const Piece& piece);
    void FillFreeBuffers();
    void UnqueueFinished();

    const ALuint source_;
    const std::string fileName_;
    const decode::DecoderOpener open_;
    std::uint32_t runs_;  // still to begin, this one included; 0 for ever
    State state_ = State::Starting;
    bool paused_ = false;
    std::int64_t seekTo_ = -1;  // asked for before the voice was playing

    std::unique_ptr<decode::Decoder> decoder_;
    std::vector<Piece> prepared_;
    std::int64_t next_ = 0;  // the frame the decoder reads next
    bool decoded_ = false;   // to the end, and no loop
    std::vector<ALuint> free_;
    std::deque<Queued> queued_;
};

}  // namespace korvel::openal
