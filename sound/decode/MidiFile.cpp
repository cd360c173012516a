/*
 * Works out how long a MIDI file plays by walking its events, without rendering anything.
 * MidiTiming::Read checks the header and runs a TrackReader over each MTrk chunk, all of them
 * adding to one latest end tick and one list of tempo changes. From that list it builds segments
 * of constant tempo, which SecondsAt and TickAt walk to convert in either direction. A RIFF file
 * has to go through SmfOf first, since Read accepts only bytes that begin with MThd.
 */
#include "sound/decode/MidiFile.h"

#include <algorithm>

namespace korvel::decode {
namespace {

constexpr double kDefaultMicrosPerQuarter = 500000.0;  // 120 beats a minute

// The caller must have checked that count bytes, at most 4, lie at that offset. The three bytes 07
// A1 20 give 500000.
std::uint32_t BigEndian(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::uint32_t LittleEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Reads the events of one track; false when the track ends inside one.
class TrackReader {
public:
    explicit TrackReader(std::string_view track) : track_(track) {}

    // Both arguments gather over all tracks: endTick only ever grows, and tempos is appended to
    // with ticks counted from the start of this track.
    bool ReadAll(std::int64_t& endTick, std::vector<std::pair<std::int64_t, std::uint32_t>>& tempos) {
        std::int64_t tick = 0;
        unsigned char running = 0;
        while (at_ < track_.size()) {
            std::uint32_t delta;
            if (!VarLen(delta)) return false;
            tick += delta;
            if (at_ >= track_.size()) return false;
            unsigned char status = Byte(at_);
            if (status >= 0x80) {
                ++at_;
            } else if (running) {
                // Running status: the byte just read is already data, so at_ stays on it.
                status = running;
            } else {
                return false;
            }
            if (status == 0xFF) {
                if (at_ >= track_.size()) return false;
                const unsigned char type = Byte(at_++);
                std::uint32_t length;
                // Comparing with what is left, not adding length to at_, keeps a huge claimed
                // length from passing the check.
                if (!VarLen(length) || track_.size() - at_ < length) return false;
                if (type == 0x51 && length == 3) tempos.emplace_back(tick, BigEndian(track_, at_, 3));
                at_ += length;
                if (type == 0x2F) break;
            } else if (status == 0xF0 || status == 0xF7) {
                std::uint32_t length;
                if (!VarLen(length) || track_.size() - at_ < length) return false;
                at_ += length;
            } else {
                running = status < 0xF0 ? status : 0;
                const unsigned char kind = status & 0xF0;
                // Program change (0xC0) and channel pressure (0xD0) carry one data byte.
                const std::size_t data = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
                if (track_.size() - at_ < data) return false;
                at_ += data;
            }
        }
        endTick = std::max(endTick, tick);
        return true;
    }

private:
    unsigned char Byte(std::size_t i) const { return static_cast<unsigned char>(track_[i]); }

    // Seven bits a byte, high bit set on all but the last: 81 48 gives 1 * 128 + 72 = 200. A
    // fourth byte that still has the high bit set fails the track.
    bool VarLen(std::uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            if (at_ >= track_.size()) return false;
            const unsigned char b = Byte(at_++);
            value = value << 7 | (b & 0x7F);
            if (!(b & 0x80)) return true;
        }
        return false;
    }

    std::string_view track_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<MidiTiming> MidiTiming::Read(std::string_view smf) {
    if (smf.size() < 14 || smf.substr(0, 4) != "MThd") return std::nullopt;
    const std::uint32_t headerLength = BigEndian(smf, 4, 4);
    if (headerLength < 6 || smf.size() - 8 < headerLength) return std::nullopt;
    const std::uint32_t tracks = BigEndian(smf, 10, 2);
    const std::uint32_t division = BigEndian(smf, 12, 2);
    if (tracks == 0 || division == 0) return std::nullopt;

    std::vector<std::pair<std::int64_t, std::uint32_t>> tempoEvents;
    MidiTiming timing;
    std::size_t at = 8 + headerLength;
    std::uint32_t found = 0;
    // The offset never passes the end, as each length is checked before it is added, so the
    // subtraction cannot wrap. Other chunks are skipped uncounted, and fewer tracks than the
    // header promises are accepted if there is at least one.
    while (found < tracks && smf.size() - at >= 8) {
        const std::uint32_t length = BigEndian(smf, at + 4, 4);
        if (smf.size() - at - 8 < length) return std::nullopt;
        if (smf.substr(at, 4) == "MTrk") {
            if (!TrackReader(smf.substr(at + 8, length)).ReadAll(timing.endTick_, tempoEvents))
                return std::nullopt;
            ++found;
        }
        at += 8 + length;
    }
    if (found == 0) return std::nullopt;

    if (division & 0x8000) {
        // Time code: frames a second (the high byte, negative) times ticks a frame.
        const int framesPerSecond = -static_cast<signed char>(division >> 8);
        const int ticksPerFrame = division & 0xFF;
        if (framesPerSecond <= 0 || ticksPerFrame == 0) return std::nullopt;
        // A division of 0xE728 means 25 frames of 40 ticks, so 1 ms a tick; the tempo events play
        // no part here.
        timing.tempos_.push_back({0, 1.0 / (framesPerSecond * ticksPerFrame)});
        return timing;
    }
    // Tracks were read one after another, so their events need merging by tick; a stable sort lets
    // the last one read win at equal ticks.
    std::stable_sort(tempoEvents.begin(), tempoEvents.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    timing.tempos_.push_back({0, kDefaultMicrosPerQuarter / 1e6 / division});
    for (const auto& [tick, micros] : tempoEvents) {
        const double secondsPerTick = micros / 1e6 / division;
        // Replacing keeps ticks strictly rising, and lets a tempo at tick 0 override the default.
        if (tick == timing.tempos_.back().tick) timing.tempos_.back().secondsPerTick = secondsPerTick;
        else timing.tempos_.push_back({tick, secondsPerTick});
    }
    return timing;
}

// With 1 ms a tick up to tick 1000 and 2 ms after it, tick 1500 is at 1.0 + 500 * 0.002 = 2
// seconds.
double MidiTiming::SecondsAt(std::int64_t tick) const {
    double seconds = 0.0;
    for (std::size_t i = 0; i < tempos_.size(); ++i) {
        const std::int64_t next = i + 1 < tempos_.size() ? tempos_[i + 1].tick : INT64_MAX;
        if (tick <= next) return seconds + (tick - tempos_[i].tick) * tempos_[i].secondsPerTick;
        seconds += (next - tempos_[i].tick) * tempos_[i].secondsPerTick;
    }
    return seconds;
}

// The inverse of SecondsAt, rounded down to a whole tick; the last segment has no end, so it takes
// every later moment.
std::int64_t MidiTiming::TickAt(double seconds) const {
    double start = 0.0;
    for (std::size_t i = 0; i < tempos_.size(); ++i) {
        const bool last = i + 1 == tempos_.size();
        const double span = last ? 0.0 : (tempos_[i + 1].tick - tempos_[i].tick) * tempos_[i].secondsPerTick;
        if (last || seconds < start + span)
            return tempos_[i].tick + static_cast<std::int64_t>((seconds - start) / tempos_[i].secondsPerTick);
        start += span;
    }
    return 0;
}

// The result points into file, whose bytes must outlive it. It is empty when an RMID file has no
// complete data chunk, and Read then rejects it as too short.
std::string_view SmfOf(std::string_view file) {
    if (file.size() < 12 || file.substr(0, 4) != "RIFF" || file.substr(8, 4) != "RMID") return file;
    for (std::size_t at = 12; file.size() - at >= 8;) {
        const std::uint32_t length = LittleEndian32(file, at + 4);
        const std::size_t body = at + 8;
        if (file.size() - body < length) break;
        if (file.substr(at, 4) == "data") return file.substr(body, length);
        // Chunks begin on even offsets; the last one may come without its pad byte.
        at = std::min(file.size(), body + length + (length & 1));
    }
    return {};
}

}  // namespace korvel::decode
