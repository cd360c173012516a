#pragma once
// Names of parameterised cases in test listings: the case's own name, each character a
// test name may not hold made "_", so that a name reads and stays the same run to run
// (the printed value of a parameter would bring its bytes and addresses into it).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace korvel::test {

inline std::string CaseName(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!allowed) c = '_';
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
