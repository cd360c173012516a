// A decoder's library opened at run time: one that is not installed says so, naming
// itself, and gives no function. Broken ones are the quest cases' (broken-decoders,
// with them where the loader looks first), installed ones the decoders' tests'.
#include <gtest/gtest.h>

#include <cmath>

#include "sound/decode/RuntimeLibrary.h"

namespace korvel {
namespace {

TEST(RuntimeLibrary, libraryNotInstalled_givesNoFunctionAndSaysWhichLibrary) {
    double (*cosine)(double) = &std::cos;
    decode::RuntimeLibrary library("libkorvel-not-installed.so.1");
    library.Resolve("cos", cosine);
    EXPECT_EQ(cosine, nullptr);
    EXPECT_NE(library.error().find("libkorvel-not-installed.so.1: cannot open shared object file"), std::string::npos)
        << library.error();
}

}  // namespace
}  // namespace korvel
