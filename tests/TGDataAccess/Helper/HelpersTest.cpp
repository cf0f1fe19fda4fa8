/*
 * Drives the helper templates with small scripted inputs and compares the results with literal
 * expectations. The picker tests swap chance for a fixed list of draws, so each pick can be
 * foretold, and one batch test uses a source that counts its reads to show when work happens. The
 * path tests run one path language over parsed JSON and over records. The logger test writes into
 * a string stream and looks at the exact text.
 */
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Runtime/RangeExceptions.h"
#include "TGDataAccess/Helper/ConsoleLogger.h"
#include "TGDataAccess/Helper/IEnumerableExtensions.h"
#include "TGDataAccess/Helper/PropertyAccessor.h"
#include "TGDataAccess/Helper/WeightedRandom.h"
#include "TGDataAccess/Models/GameSetting.h"
#include "TGDataAccess/Models/League/LeagueInstance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using TGDataAccess::Helper::IEnumerableExtensions;
using TGDataAccess::Helper::PropertyAccessor;
using TGDataAccess::Helper::WeightedRandom;

// Draws exactly the given fractions of [0, 1), each a multiple of 2^-53.
class ScriptedDraws final : public Platform::RandomSource {
public:
    explicit ScriptedDraws(std::vector<double> draws) : _draws(std::move(draws)) {}
    std::uint64_t NextUInt64() override {
        // Running past the end of the script makes at() throw std::out_of_range, so a picker that
        // draws more often than foreseen fails.
        const double u = _draws.at(_next++);
        // A multiple of 2^-53 below 1 becomes a whole number below 2^53, so the cast loses
        // nothing, and the shift puts it in the top 53 of the 64 bits. For 0.25 that is 2^51, then
        // 2^62.
        return static_cast<std::uint64_t>(std::ldexp(u, 53)) << 11;
    }

private:
    std::vector<double> _draws;
    size_t _next = 0;
};

TEST(WeightedRandomTest, PicksTheFirstEntryWhoseRunningTotalReachesTheDraw) {
    // Weights 1, 0, 3: running totals 1, 1, 4, so B is never picked and a draw of exactly 1 picks A.
    struct Case {
        double u;
        char expected;
    };
    // With a total weight of 4 a draw u stands at 4u. 0.125 gives 0.5 and 0.25 gives exactly 1,
    // both within A's running total; 0.25 + 1/1024 gives just over 1, which passes A and B
    // together and lands on C.
    const Case cases[] = {{0.0, 'A'}, {0.125, 'A'},           {0.25, 'A'}, {0.25 + 1.0 / 1024, 'C'},
                          {0.5, 'C'}, {1.0 - 1.0 / 1024, 'C'}};
    std::vector<double> draws;
    for (const auto& c : cases) {
        draws.push_back(c.u);
    }
    WeightedRandom<char> picker(std::make_unique<ScriptedDraws>(draws));
    picker.AddEntry('A', 1);
    picker.AddEntry('B', 0);
    picker.AddEntry('C', 3);
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, picker.GetRandom()) << "u = " << c.u;
    }
}

// The running totals are 0 and 2. A draw of 0 is already reached by the first total, so 7 comes
// out despite its zero weight; 1/1024 stands at 1/512 and goes on to 8.
TEST(WeightedRandomTest, AFirstEntryOfWeightZeroIsPickedOnlyByADrawOfZero) {
    WeightedRandom<int> picker(std::make_unique<ScriptedDraws>(std::vector<double>{0.0, 1.0 / 1024}));
    picker.AddEntry(7, 0);
    picker.AddEntry(8, 2);
    EXPECT_EQ(7, picker.GetRandom());
    EXPECT_EQ(8, picker.GetRandom());
}

// With no entries there is no total to reach, so the result is a value-initialised T: 0 for int
// and null for a shared pointer.
TEST(WeightedRandomTest, AnEmptyPickerGivesTheDefaultValue) {
    WeightedRandom<int> numbers;
    EXPECT_EQ(0, numbers.GetRandom());
    WeightedRandom<std::shared_ptr<std::string>> references;
    EXPECT_EQ(nullptr, references.GetRandom());
}

TEST(BatchTest, YieldsFullBatchesInOrderAndTheRestLast) {
    struct Case {
        int count;
        int size;
        std::vector<std::vector<int>> expected;
    };
    // An exact multiple ends without a trailing empty batch, and an empty source gives no batch at
    // all.
    const Case cases[] = {
        {7, 3, {{0, 1, 2}, {3, 4, 5}, {6}}},
        {6, 3, {{0, 1, 2}, {3, 4, 5}}},
        {0, 3, {}},
        {2, 1, {{0}, {1}}},
    };
    for (const auto& c : cases) {
        std::vector<int> source(static_cast<size_t>(c.count));
        for (int i = 0; i < c.count; ++i) {
            source[static_cast<size_t>(i)] = i;
        }
        std::vector<std::vector<int>> batches;
        for (const auto& batch : IEnumerableExtensions::Batch(source, c.size)) {
            batches.push_back(batch);
        }
        EXPECT_EQ(c.expected, batches) << c.count << " by " << c.size;
    }
}

TEST(BatchTest, ReadsTheSourceOnlyAsBatchesAreAskedForAndAgainOnEachPass) {
    int reads = 0;
    std::vector<int> source{1, 2, 3, 4, 5};
    // A source that counts the elements read from it.
    struct Counted {
        struct Iterator {
            const std::vector<int>* values = nullptr;
            size_t at = 0;
            int* reads = nullptr;
            // Iterators get copied and this operator is const, so the count lives outside them,
            // behind a pointer that the copies share.
            int operator*() const {
                ++*reads;
                return (*values)[at];
            }
            Iterator& operator++() {
                ++at;
                return *this;
            }
            bool operator!=(const Iterator& other) const { return at != other.at; }
        };
        const std::vector<int>* values;
        int* reads;
        Iterator begin() const { return {values, 0, reads}; }
        Iterator end() const { return {values, values->size(), reads}; }
    };
    Counted counted{&source, &reads};
    auto batches = IEnumerableExtensions::Batch(counted, 2);
    EXPECT_EQ(0, reads);
    auto it = batches.begin();
    // begin() fills the first batch at once, which costs two reads; building the batches object
    // cost none.
    EXPECT_EQ(2, reads);
    EXPECT_EQ((std::vector<int>{1, 2}), *it);
    int passes = 0;
    // The loop calls begin() again and starts over from the first element. The sizes add up as 2 +
    // 2 + 1 = 5, and the reads as 2 + 5 = 7.
    for (const auto& batch : batches) {
        passes += static_cast<int>(batch.size());
    }
    EXPECT_EQ(5, passes);
    EXPECT_EQ(7, reads);
    // A size of 0 is refused by the call itself, before a batch is asked for.
    EXPECT_THROW(IEnumerableExtensions::Batch(source, 0), Platform::ArgumentOutOfRangeException);
}

class PropertyAccessorTest : public testing::Test {
protected:
    Platform::JsonValue league = Platform::JsonValue::Parse(R"({
        "Id": "L1",
        "Users": [{"Un": "Ann", "A": 1, "S": 10}, {"Un": "Bob", "A": 2, "S": 20}, {"Un": "Bob", "A": 3}],
        "Scores": [5, 6],
        "Owner": {"Un": "Cy", "Flags": {"On": true}},
        "Nothing": null
    })");
};

TEST_F(PropertyAccessorTest, ReadsAlongPathsAndFilters) {
    struct Case {
        const char* path;
        const char* expected; // its JSON form, or nullptr for nothing
    };
    // Of two matching Bobs the first is taken, hence 2 and not 3. Quotes round a filter value are
    // optional, and a filter on a single object yields that object when it matches. Member names
    // are case-sensitive, and a malformed filter, a trailing dot, an empty path or a JSON null
    // gives nothing rather than an exception.
    const Case cases[] = {
        {"Id", R"("L1")"},
        {"Users[Un='Bob'].A", "2"},
        {"Users[Un=Bob].S", "20"},
        {"Users[Un='Ann']", R"({"Un":"Ann","A":1,"S":10})"},
        {"Users[A=3].Un", R"("Bob")"},
        {"Owner.Flags.On", "true"},
        {"Owner.Flags[On=True]", R"({"On":true})"},
        {"Scores", "[5,6]"},
        // A filter after a list of numbers leaves the list as it is.
        {"Scores[x=1]", "[5,6]"},
        {"id", nullptr},
        {"Missing", nullptr},
        {"Users[Un='Bob'", nullptr},
        {"Users[Un]", nullptr},
        {"Users[Un=a=b]", nullptr},
        {"Users[Un='Dan'].A", nullptr},
        {"Nothing", nullptr},
        {"Owner.", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const auto value = PropertyAccessor::GetValue(league, c.path);
        if (c.expected) {
            ASSERT_TRUE(value.has_value()) << c.path;
            EXPECT_EQ(c.expected, value->Dump()) << c.path;
        } else {
            // The streamed text is evaluated just when the check fails, so the empty optional is
            // not dereferenced on the expected path.
            EXPECT_FALSE(value.has_value()) << c.path << " gave " << value->Dump();
        }
    }
}

TEST_F(PropertyAccessorTest, ReadsARecordThroughItsFieldTable) {
    TGDataAccess::Models::League::LeagueInstance instance;
    auto bob = std::make_shared<TGDataAccess::Models::League::LeagueInstanceUser>();
    bob->Un = "Bob";
    bob->A = 4;
    instance.Users.push_back(bob);
    const auto avatar = PropertyAccessor::GetValue(instance, "Users[Un='Bob'].A");
    ASSERT_TRUE(avatar.has_value());
    EXPECT_EQ(4, avatar->AsInt64());
}

// A record's values compare in their text form: an enumeration by its name, a number by its value.
TEST_F(PropertyAccessorTest, FiltersARecordsEnumerationsByNameAndNumbersByValue) {
    TGDataAccess::Models::GameSetting setting;
    TGDataAccess::Models::PowerUp android;
    android.Name = "android";
    android.Platform = TGDataAccess::Models::Platform::Android;
    android.Weight = 1.0;
    TGDataAccess::Models::PowerUp both;
    both.Name = "both";
    both.Weight = 2.5;
    // `both` comes first, so a filter for Android must pass over it. Its Platform is left unset
    // and is still found under the name Both.
    setting.AvailablePowerUps = std::vector<TGDataAccess::Models::PowerUp>{both, android};
    // 1 matches 1.0 and 2.50 matches 2.5, so numbers are not compared as spelled; 1x is no number
    // and does not match the weight 1.
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"AvailablePowerUps[Platform='Android'].Name", R"("android")"},
        {"AvailablePowerUps[Platform=Both].Name", R"("both")"},
        {"AvailablePowerUps[Weight='1'].Name", R"("android")"},
        {"AvailablePowerUps[Weight=2.5].Name", R"("both")"},
        {"AvailablePowerUps[Weight=2.50].Name", R"("both")"},
        {"AvailablePowerUps[Weight=3].Name", nullptr},
        {"AvailablePowerUps[Weight=1x].Name", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto value = PropertyAccessor::GetValue(setting, c.path);
        if (c.expected) {
            ASSERT_TRUE(value.has_value());
            EXPECT_EQ(c.expected, value->Dump());
        } else {
            EXPECT_FALSE(value.has_value());
        }
    }
}

TEST(ConsoleLoggerTest, WritesTheFormattedTextAsOneLineWhateverTheLevel) {
    std::ostringstream out;
    TGDataAccess::Helper::ConsoleLogger<int> logger(out);
    const auto formatter = [](const std::any& state, std::exception_ptr) -> std::optional<std::string> {
        if (!state.has_value()) {
            return std::nullopt;
        }
        return std::any_cast<std::string>(state);
    };
    logger.Log(TGDataAccess::Helper::LogLevel::Critical, {7, "ev"}, std::string("first"), nullptr, formatter);
    logger.Log(TGDataAccess::Helper::LogLevel::Trace, {}, std::any(), nullptr, formatter);
    // The missing message still ends a line, hence the second newline; neither the level nor the
    // event id leaves a trace in the output.
    EXPECT_EQ("first\n\n", out.str());
    EXPECT_TRUE(logger.IsEnabled(TGDataAccess::Helper::LogLevel::Trace));
    EXPECT_TRUE(logger.IsEnabled(TGDataAccess::Helper::LogLevel::None));
    EXPECT_EQ(nullptr, logger.BeginScope(std::string("scope")));
}

} // namespace
