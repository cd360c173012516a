// The state file reader: any bytes either set the window's bounds or fail with
// std::runtime_error.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "app/core/StateFile.h"
#include "fuzz/ScratchFolder.h"
#include "tests/support/FakeShell.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = korvel::fuzz::ScratchFolder("state") + "state.stat";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    korvel::test::FakeShell shell;
    try {
        korvel::ApplyStateFile(korvel::SystemPath::FromSystem(path), shell);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
