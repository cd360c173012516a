#pragma once
#include <gumbo.h>

namespace korvel {

// Parse without keeping parse errors: gumbo copies the open-element stack into
// each error, which makes a page of thousands of unclosed elements cost memory
// by the square of their number.
inline const GumboOptions& QuietGumboOptions() {
    static const GumboOptions options = [] {
        GumboOptions o = kGumboDefaultOptions;
        o.max_errors = 0;
        return o;
    }();
    return options;
}

}  // namespace korvel
