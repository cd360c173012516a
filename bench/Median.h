#pragma once
// The median the window harnesses print: of an even count the upper of the middle two,
// so it is always a time that was measured; -1 when nothing was.
#include <algorithm>
#include <vector>

namespace korvel::bench {

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace korvel::bench
