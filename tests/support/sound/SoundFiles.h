#pragma once
// Sound files made by the tests themselves: tones, a MIDI file and a tracker module,
// each a few hundred bytes to a few hundred kilobytes.
#include <string>

namespace korvel::test {

struct Tone {
    double seconds = 0.3;
    double hz = 440.0;
    double amplitude = 0.5;
    int rate = 44100;
};

// A sine tone as a 16-bit mono WAV file.
std::string ToneWav(const Tone& tone);
// A WAV file of seconds of silence whose samples are a hole in the file: a file of any
// length written at once (the file system reads the hole as zeros).
void WriteSilentWav(const std::string& path, double seconds, int rate = 44100);
// A Standard MIDI File: one piano note held for `beats` beats at 120 beats a minute,
// then, when fastBeats is not 0, that many beats more at 240 a minute.
std::string NoteMidi(int beats = 1, int fastBeats = 0);
// A four-channel ProTracker module: a square-wave note on its first row, and a break
// after `rows` rows of 120 ms each, which ends the song.
std::string NoteMod(int rows = 4);

}  // namespace korvel::test
