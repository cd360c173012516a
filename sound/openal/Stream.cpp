/*
 * Keeps four buffers moving between free_, where they wait for decoded samples, and queued_, where
 * the voice's source plays them. Prepare decodes the first pieces without touching the source,
 * Attach queues them and enters Playing, and repeated Refill calls then recycle what the source
 * has finished. Until Playing, Seek and TogglePause only leave their wishes in seekTo_ and
 * paused_. queued_ keeps the source's own order, which Frame and UnqueueFinished rely on.
 */
#include "sound/openal/Stream.h"

#include <AL/alext.h>

#include "sound/decode/LoadFailure.h"

namespace korvel::openal {
namespace {

// Together the pieces hold 16384 frames, about 372 ms at 44.1 kHz; at a pitch of 2 they last half
// as long.
constexpr int kBuffers = 4;
constexpr std::size_t kPieceFrames = 4096;  // about 93 ms at 44.1 kHz

ALenum FloatFormat(int channels) { return channels == 1 ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32; }

}  // namespace

Stream::Stream(ALuint source, std::string fileName, std::uint32_t runs, decode::DecoderOpener open)
    : source_(source), fileName_(std::move(fileName)), open_(open), runs_(runs) {
    free_.resize(kBuffers);
    alGenBuffers(kBuffers, free_.data());
}

Stream::~Stream() {
    for (const Queued& q : queued_) free_.push_back(q.buffer);
    alDeleteBuffers(static_cast<ALsizei>(free_.size()), free_.data());
}

// The next piece from where the decoder is; at the end a sound that loops, or has runs
// left, goes round.
bool Stream::Decode(Piece& piece) {
    if (decoded_ || !decoder_) return false;
    piece.samples.resize(kPieceFrames * decoder_->channels());
    piece.start = next_;
    piece.frames = decoder_->Read(piece.samples.data(), kPieceFrames);
    // The end shows as an empty read. With runs_ at 3, the first end leaves 2 and the second
    // leaves 1, so the third is final. next_ > 0 keeps a file that yields nothing from going
    // round.
    if (piece.frames == 0 && runs_ != 1 && next_ > 0 && decoder_->Seek(0)) {
        if (runs_ > 1) --runs_;
        next_ = piece.start = 0;
        piece.frames = decoder_->Read(piece.samples.data(), kPieceFrames);
    }
    next_ += static_cast<std::int64_t>(piece.frames);
    // In the last run a short piece already marks the end: 10000 frames come as 4096, 4096 and
    // 1808. With runs left, the next call gets the empty read and rewinds.
    if (piece.frames == 0 || (piece.frames < kPieceFrames && runs_ == 1)) decoded_ = true;
    return piece.frames > 0;
}

// Without the lock, so it touches nothing but what is its own until Attach: a failure
// leaves no decoder, and Attach then ends the voice.
void Stream::Prepare() {
    const bool prepared = decode::LoadGuarded(fileName_, [this] {
        decoder_ = open_(fileName_);
        for (int i = 0; i < kBuffers; ++i) {
            Piece piece;
            if (!Decode(piece)) break;
            prepared_.push_back(std::move(piece));
        }
    });
    if (prepared) return;
    decoder_.reset();
    prepared_.clear();
}

template <class Work>
void Stream::OrAbandon(Work&& work) noexcept {
    if (!decode::LoadGuarded(fileName_, work)) Abandon();
}

// The voice ends for good, its buffers back in free_, which never holds fewer places
// than there are buffers, so nothing here allocates.
void Stream::Abandon() noexcept {
    // OpenAL refuses to change AL_BUFFER while a source plays or is paused, so the stop comes
    // first; 0 then detaches the whole queue.
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    for (const Queued& q : queued_) free_.push_back(q.buffer);
    queued_.clear();
    prepared_.clear();
    decoder_.reset();
    state_ = State::Finished;
}

// The piece is listed before the source holds it, so a failure leaves the buffer free.
void Stream::Queue(ALuint buffer, const Piece& piece) {
    queued_.push_back({buffer, piece.start, piece.frames});
    const int channels = decoder_->channels();
    alBufferData(buffer, FloatFormat(channels), piece.samples.data(),
                 static_cast<ALsizei>(piece.frames * channels * sizeof(float)), decoder_->rate());
    alSourceQueueBuffers(source_, 1, &buffer);
}

void Stream::FillFreeBuffers() {
    Piece piece;
    while (!free_.empty() && Decode(piece)) {
        Queue(free_.back(), piece);
        free_.pop_back();
    }
}

void Stream::Attach() { OrAbandon([this] { AttachPieces(); }); }

void Stream::AttachPieces() {
    if (!decoder_) {
        state_ = State::Finished;
        return;
    }
    if (seekTo_ >= 0) {
        // Moved while it started: what was decoded lies elsewhere.
        prepared_.clear();
        decoder_->Seek(seekTo_);
        next_ = seekTo_;
        FillFreeBuffers();
    }
    for (const Piece& piece : prepared_) {
        Queue(free_.back(), piece);
        free_.pop_back();
    }
    prepared_.clear();
    if (queued_.empty()) {
        state_ = State::Finished;
        return;
    }
    state_ = State::Playing;
    if (!paused_) alSourcePlay(source_);
}

void Stream::UnqueueFinished() {
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    // The source gives buffers back in the order they were queued, so the front of queued_ is the
    // one returned.
    for (; processed > 0 && !queued_.empty(); --processed) {
        ALuint buffer = queued_.front().buffer;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        free_.push_back(buffer);
        queued_.pop_front();
    }
}

bool Stream::Refill() {
    if (state_ != State::Playing) return false;
    bool restarted = false;
    OrAbandon([&] { RefillPieces(restarted); });
    return restarted;
}

void Stream::RefillPieces(bool& restarted) {
    UnqueueFinished();
    FillFreeBuffers();
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_STOPPED || paused_) return;
    if (queued_.empty()) {
        state_ = State::Finished;
        return;
    }
    alSourcePlay(source_);
    restarted = true;
}

bool Stream::Ended() {
    // Until decoded_ is set, a stopped source has only run dry, and Refill restarts it.
    if (state_ == State::Playing && decoded_ && !paused_) {
        ALint state = AL_PLAYING;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            UnqueueFinished();
            if (queued_.empty()) state_ = State::Finished;
        }
    }
    return state_ == State::Finished;
}

std::int64_t Stream::Frame() const {
    if (state_ != State::Playing) return seekTo_ >= 0 ? seekTo_ : 0;
    // The offset counts from the start of the oldest buffer still queued. With pieces of 4096
    // frames starting at 8192 and 12288, an offset of 5000 leaves 904 in the second: frame 13192.
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    std::size_t left = offset > 0 ? static_cast<std::size_t>(offset) : 0;
    for (const Queued& q : queued_) {
        if (left < q.frames) return q.start + static_cast<std::int64_t>(left);
        left -= q.frames;
    }
    return next_;
}

void Stream::Seek(std::int64_t frame) {
    if (state_ == State::Finished) return;
    // Prepare may be using the decoder on the starter thread, so the frame is only stored; a later
    // call replaces it.
    if (state_ != State::Playing) {
        seekTo_ = frame;
        return;
    }
    OrAbandon([&] { SeekPieces(frame); });
}

void Stream::SeekPieces(std::int64_t frame) {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    for (const Queued& q : queued_) free_.push_back(q.buffer);
    queued_.clear();
    // A failed seek counts as the end: Decode then gives nothing and the voice finishes. One that
    // works clears an earlier end, so a sound in its last pieces can go back.
    decoded_ = !decoder_->Seek(frame);
    next_ = frame;
    FillFreeBuffers();
    if (queued_.empty()) state_ = State::Finished;
    else if (!paused_) alSourcePlay(source_);
}

void Stream::TogglePause() {
    if (state_ == State::Finished) return;
    paused_ = !paused_;
    // Before Playing there is nothing on the source to pause; AttachPieces reads the flag.
    if (state_ != State::Playing) return;
    if (paused_) alSourcePause(source_);
    else alSourcePlay(source_);
}

}  // namespace korvel::openal
