#pragma once
// A temporary current folder holding a copy of one of the input fixtures.
#include <string>

#include "tests/support/TempFolder.h"

namespace korvel::test {

class QuestFolder : public TempFolder {
public:
    explicit QuestFolder(const std::string& fixture = "")
        : TempFolder(fixture.empty() ? std::string()
                                     : std::string(KORVEL_SOURCE_DIR "/tests/input/fixtures/") + fixture) {}
};

}  // namespace korvel::test
