#pragma once

#include "TGDataAccess/Models/GenericAppSetting.h"
#include "TGDataAccess/Models/User.h"

#include <string>
#include <string_view>
#include <vector>

namespace TGDataAccess::Services {

// Picks a player's variant of one A/B test from the test's settings. The pick is a pure function of the
// player's id and the settings, so a player lands in the same variant every time the settings are the same.
//
// The settings of test K: K + "ABTestActive" (true when it runs), K + "ABTestAssetKeys" (a JSON array of
// the variant texts) and K + "ABTestSplits" (a JSON array of integer weights, one per variant).
class ABTestService {
public:
    ABTestService() = default;
    virtual ~ABTestService() = default;

    // The variant text, or the empty text when the test is not running or leaves nothing to pick.
    virtual std::string GetABTestValue(const Models::User& u,
                                       const std::vector<Models::GenericAppSetting>& genericAppSettings,
                                       const std::string& abTestKey);

    // The sum of the UTF-16 code units of the text (given as UTF-8): the bytes for ASCII; a code point above
    // U+FFFF counts as its two surrogates, and a malformed byte as one U+FFFD.
    static long long SumOfUtf16CodeUnits(std::string_view text) noexcept;
};

} // namespace TGDataAccess::Services
