/*
 * Checks how a user's id and a list of settings lead to one variant of an A/B test. The helpers
 * build the settings of a test named K, and Pick passes them to the service. The id is reduced to
 * the sum of its UTF-16 code units, that sum is taken modulo the total weight, and the variant
 * whose share of the range holds the remainder is the answer. Settings with no running test, no
 * variants or no usable weights give the empty text. The expected answers are worked out by hand
 * from the id sums.
 */
#include "TGDataAccess/Services/ABTestService.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using TGDataAccess::Models::GenericAppSetting;
using TGDataAccess::Models::User;
using TGDataAccess::Services::ABTestService;

namespace {

GenericAppSetting Setting(std::string key, std::string value) {
    GenericAppSetting setting;
    setting.Key = std::move(key);
    setting.Value = std::move(value);
    return setting;
}

User UserWithId(std::string id) {
    User user;
    user.Id = std::move(id);
    return user;
}

// Test "K": running, with the given variants and, when not empty, splits.
std::vector<GenericAppSetting> TestK(std::string variants, std::string splits = "") {
    // The test's name is the prefix of each key, so these three keys belong to K and to no other
    // test. The values are JSON texts, which lets a case pass malformed ones.
    std::vector<GenericAppSetting> settings = {Setting("KABTestActive", "true"),
                                               Setting("KABTestAssetKeys", std::move(variants))};
    if (!splits.empty()) {
        settings.push_back(Setting("KABTestSplits", std::move(splits)));
    }
    return settings;
}

std::string Pick(const std::vector<GenericAppSetting>& settings, const std::string& id) {
    // A new service for each pick keeps one case from influencing the next; the answer rests on
    // the id and the settings alone.
    ABTestService service;
    return service.GetABTestValue(UserWithId(id), settings, "K");
}

} // namespace

TEST(ABTestServiceTest, WithoutWeightsTheVariantsRepeatOneTwoThreeTimes) {
    // A, B, B: "ab" sums to 195 (index 0), "b" to 98 (index 2), "a" to 97 (index 1).
    const auto settings = TestK(R"(["A","B"])");
    EXPECT_EQ("A", Pick(settings, "ab"));
    EXPECT_EQ("B", Pick(settings, "b"));
    EXPECT_EQ("B", Pick(settings, "a"));
    // A, B, B, C, C, C: 99 ("c") mod 6 is 3.
    EXPECT_EQ("C", Pick(TestK(R"(["A","B","C"])"), "c"));
}

TEST(ABTestServiceTest, WeightsThreeAndOneGiveAToSumsZeroToTwoAndBToThree) {
    const auto settings = TestK(R"(["A","B"])", "[3,1]");
    // The total weight is 4, so remainders 0 to 2 fall in A's share and 3 in B's. The ids d to g
    // walk through the four remainders once, which pins both edges of A's share.
    const struct {
        const char* id;
        const char* expected;
    } cases[] = {
        {"d", "A"},                        // 100 mod 4 = 0
        {"e", "A"},                        // 101 mod 4 = 1
        {"f", "A"},                        // 102 mod 4 = 2
        {"g", "B"},                        // 103 mod 4 = 3
        {"ab", "B"},                       // 195 mod 4 = 3
        {"5f2b8c1e9a7d3e4f6a0b1c2d", "A"}, // 1818 mod 4 = 2
        {"5f2b8c1e9a7d3e4f6a0b1c2e", "B"}, // 1819 mod 4 = 3
        {"", "A"},                         // sum 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, Pick(settings, c.id)) << c.id;
    }
}

TEST(ABTestServiceTest, WeightsOfAnotherLengthOrUnreadableFallBackToRisingWeights) {
    // Taken as they stand, [0,9,...] would give B to everyone; 1, 2 give "ab" A.
    for (const char* splits : {"[0,9,9]", "[0]", "[]", "[0,9", "\"0,9\"", "[\"x\",\"y\"]"}) {
        // The list holds one length too long, one too short, an empty one, a cut-off array, a JSON
        // string and an array of texts. With weights 1 and 2 the total is 3: 195 mod 3 is 0,
        // giving A, and 98 mod 3 is 2, giving B.
        const auto settings = TestK(R"(["A","B"])", splits);
        EXPECT_EQ("A", Pick(settings, "ab")) << splits;
        EXPECT_EQ("B", Pick(settings, "b")) << splits;
    }
}

TEST(ABTestServiceTest, ATestThatIsNotRunningOrLeavesNothingToPickGivesTheEmptyText) {
    // The last two cases have positive totals, 3 - 1 = 2 and -1 + 2 = 1, so looking at the total
    // alone would let them through. One negative weight is enough to leave nothing to pick.
    const struct {
        const char* name;
        std::vector<GenericAppSetting> settings;
    } cases[] = {
        {"no settings", {}},
        {"not active", {Setting("KABTestActive", "false"), Setting("KABTestAssetKeys", R"(["A"])")}},
        {"active missing", {Setting("KABTestAssetKeys", R"(["A"])")}},
        {"active not a boolean", {Setting("KABTestActive", "yes"), Setting("KABTestAssetKeys", R"(["A"])")}},
        {"another test active", {Setting("JABTestActive", "true"), Setting("KABTestAssetKeys", R"(["A"])")}},
        {"no variants", {Setting("KABTestActive", "true")}},
        {"empty variants", TestK("[]")},
        {"malformed variants", TestK(R"(["A",)")},
        {"all weights zero", TestK(R"(["A","B"])", "[0,0]")},
        {"a negative weight", TestK(R"(["A","B"])", "[3,-1]")},
        {"a negative weight cancelling a positive", TestK(R"(["A","B"])", "[-1,2]")},
    };
    for (const auto& c : cases) {
        // Three ids with different sums, one of them 0, show that the empty text does not depend
        // on the id.
        for (const char* id : {"ab", "b", ""}) {
            EXPECT_EQ("", Pick(c.settings, id)) << c.name << " / " << id;
        }
    }
}

TEST(ABTestServiceTest, ActiveReadsTrueInAnyCaseWithSpacesAround) {
    std::vector<GenericAppSetting> settings = {Setting("KABTestActive", " TRUE "),
                                               Setting("KABTestAssetKeys", R"(["A"])")};
    EXPECT_EQ("A", Pick(settings, "anyone"));
}

TEST(ABTestServiceTest, AZeroWeightVariantIsNeverPicked) {
    // A weight of 0 gives A an empty share, so even remainder 0 passes over it to B. The total is
    // 2.
    const auto settings = TestK(R"(["A","B","C"])", "[0,1,1]");
    for (const char* id : {"a", "b", "c", "d", "ab"}) {
        EXPECT_NE("A", Pick(settings, id)) << id;
    }
    EXPECT_EQ("B", Pick(settings, "b")); // 98 mod 2 = 0
    EXPECT_EQ("C", Pick(settings, "a")); // 97 mod 2 = 1
}

TEST(ABTestServiceTest, HugeWeightsPickWithoutOverflowOrAHugeList) {
    // The sum 98 lies below 2000000000 and so in A's share. In the next case A's share is just 0,
    // and 98 falls to B, provided the total does not turn negative.
    EXPECT_EQ("A", Pick(TestK(R"(["A","B"])", "[2000000000,1]"), "b"));
    // The total, 2^31, passes the 32-bit range.
    EXPECT_EQ("B", Pick(TestK(R"(["A","B"])", "[1,2147483647]"), "b"));
}

TEST(ABTestServiceTest, TheIdSumCountsUtf16CodeUnits) {
    // Malformed bytes count as U+FFFD, and the cases fix how many of them each sequence yields:
    // one for a sequence cut short, two for the overlong form, three for the encoded surrogate.
    const struct {
        const char* name;
        std::string id;
        long long expected;
    } cases[] = {
        {"ASCII", "ab", 195},
        {"empty", "", 0},
        {"two-byte letter", "\xC3\xA9", 0xE9},
        {"three-byte sign", "\xE2\x82\xAC", 0x20AC},
        {"above U+FFFF: two surrogates", "\xF0\x9F\x98\x80", 0xD83D + 0xDE00},
        {"mixed", "a\xC3\xA9\xF0\x9F\x98\x80z", 97 + 0xE9 + 0xD83D + 0xDE00 + 122},
        {"stray byte", "\xFF", 0xFFFD},
        {"stray continuation", "a\x80", 97 + 0xFFFD},
        {"truncated sequence counts once", "\xE2\x82", 0xFFFD},
        {"truncated then ASCII", "\xE2\x82z", 0xFFFD + 122},
        {"overlong form", "\xC0\xAF", 2 * 0xFFFD},
        {"encoded surrogate", "\xED\xA0\x80", 3 * 0xFFFD},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, ABTestService::SumOfUtf16CodeUnits(c.id)) << c.name;
    }
    // Variants A and B with weights 1, 1: U+00E9 sums to 233 (odd, B); its two bytes would sum to 428.
    EXPECT_EQ("B", Pick(TestK(R"(["A","B"])", "[1,1]"), "\xC3\xA9"));
}
