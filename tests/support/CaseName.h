#pragma once
// Names of parameterised cases in test listings: the case's own name, each run of
// characters a test name may not hold made one "_" (none at the ends), so that a name
// reads and stays the same run to run (the printed value of a parameter would bring its
// bytes and addresses into it).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace korvel::test {

inline std::string CaseName(std::string_view name) {
    std::string out;
    bool gap = false;
    for (char c : name) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!allowed) {
            gap = !out.empty();
            continue;
        }
        if (gap) out += '_';
        gap = false;
        out += c;
    }
    return out;
}

// The name generator of INSTANTIATE_TEST_SUITE_P for cases with a `name` member.
struct ByName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return CaseName(info.param.name);
    }
};

}  // namespace korvel::test
