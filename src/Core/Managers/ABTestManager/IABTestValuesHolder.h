#pragma once

#include <map>
#include <string>

namespace VIDazedize::Managers {

// The saved user record's A/B test values (test key to variant). The values are kept by the game's own
// record, which the framework does not know: that record implements this, and the framework reaches the
// values through it.
class IABTestValuesHolder {
public:
    virtual ~IABTestValuesHolder() = default;

    // The record's own map, changed in place.
    virtual std::map<std::string, std::string>& ABTestValues() = 0;

protected:
    IABTestValuesHolder() = default;
    IABTestValuesHolder(const IABTestValuesHolder&) = default;
    IABTestValuesHolder& operator=(const IABTestValuesHolder&) = default;
};

} // namespace VIDazedize::Managers
