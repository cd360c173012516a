#pragma once
// The decoders of each library, tried by OpenDecoder in turn. Each returns null when
// the file is not in its formats.
#include <memory>
#include <string>

#include "sound/decode/Decoder.h"

namespace korvel::decode {

// bytes: the whole file. A file that starts as MIDI but is none is reported.
std::unique_ptr<Decoder> OpenMidi(const std::string& fileName, const std::string& bytes);
std::unique_ptr<Decoder> OpenSndfile(const std::string& fileName);
std::unique_ptr<Decoder> OpenModule(const std::string& fileName, const std::string& bytes);

}  // namespace korvel::decode
