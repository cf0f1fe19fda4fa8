/*
 * Pins the JSON form of a league definition and the values worked out from it. Defaults are
 * compared as exact text, so a change to a key, its order or a default number fails a test.
 * Backend text is then read to show which values are taken over, which are filled in and which are
 * ignored. The last tests cover what is computed on demand: the level name from Level, and the
 * eligible game ids and their count from EligibilityFilters. The clock is replaced for one test
 * only and must be put back, since it is shared state.
 */
#include "TGDataAccess/Models/League/LeagueDefinition.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/ClockSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using Platform::Decimal;
using Platform::JsonSerializer;
using Platform::JsonValue;
using TGDataAccess::Models::FeaturePrizeType;
using TGDataAccess::Models::FilterCondition;
using TGDataAccess::Models::PropertyConditionFilter;
using namespace TGDataAccess::Models::League;

namespace {

// A new model is stamped with the UTC time of its making.
const std::string kBase =
    R"("SchemeVer":0,"Created":"2024-05-01T10:00:00Z","LastUpdated":"2024-05-01T10:00:00Z","IsDeleted":false,)"
    R"("Id":null)";

TEST(LeagueDefinitionTest, ANewDefinitionHasTheDefaultsAndNoRulesOrLook) {
    // The fixed time must be in place before the definition is constructed, because that is when
    // the stamps expected in kBase are taken.
    Platform::ClockSource::SetCurrent(std::make_shared<Platform::FixedClockSource>(
        Platform::DateTime(2024, 5, 1, 10, 0, 0, Platform::DateTimeKind::Utc)));
    const std::string text = JsonSerializer::Serialize(LeagueDefinition());
    // The text is already captured, so the real clock can return before the comparison.
    Platform::ClockSource::Reset();
    EXPECT_EQ("{" + kBase +
                  R"(,"Level":30,"DurationType":0,"DurationMinutes":60,"StartDate":"0001-01-01T00:00:00",)"
                  R"("EndDate":"0001-01-01T00:00:00","InstanceMaxPlayers":99,"PromoteTopCount":30,)"
                  R"("RelegateBottomCount":0,"Prizes":[],"EligibilityFilters":[],"ScoringRules":null,)"
                  R"("PerformanceRules":null,"VisualLayout":null})",
              text);
}

// These are text comparisons, so key spelling, key order and the scale of decimals all count: a
// multiplier written as 2 instead of 2.0 would fail. Stored data uses the same keys, which makes
// renaming a member a change of format.
TEST(LeagueDefinitionTest, NewRulesAndLookCarryTheirDefaults) {
    EXPECT_EQ(R"({"DefaultPointsPerLevel":20,"ThemeLevelMultiplier":2.0,"TravelLevelMultiplier":3.0,)"
              R"("HardLevelMultiplier":4.0,"BossLevelMultiplier":5.0})",
              JsonSerializer::Serialize(ScoringRules()));
    EXPECT_EQ(
        R"({"MinNonRelegationGames":20,"MinPromotionGames":0,"MinTopXGames":0,"TopX":5,)"
        R"("RefreshNonPlayingIntervalMinutes":60,"IsRefreshUpdateConstant":true,"ExternalMultiplier":1.0,)"
        R"("GravitateToTopPercent":10,"GravitateToTopChallengersPercent":10,"GravitateToUserPercent":10,)"
        R"("GravitateToUserChallengersPercent":10,"GravitateToBottomPercent":10,)"
        R"("GravitateToBottomChallengersPercent":10,"MaxAllowedLeaderobardJump":12,)"
        R"("UseGroupPerfomanceMultiplierForFirstXSteps":6,)"
        R"("UseGroupPerfomanceMultiplierAfterEachXStepsAfter":4,"UsersToUpdateFromRelevantGroups":2,)"
        R"("UsersToUpdateFromNoneGroup":8,"UsersToUpdateFromUserGroupOnPlay":3,)"
        R"("AllowUsersFromPGsIncreaseOnNeutralPerformanceScoreMultiplier":true,)"
        R"("UsersToUpdateFromGroupsIncreaseCount":2,"ForceScoresUnderAvgIncrementPointsForTopX":true,)"
        R"("AllowScoresUnderAvgIncrementPointsForTopX":true,"ScoreUnderAvgPointsForTopXOnUserPlay":10,)"
        R"("ScoreUnderAvgPointsForTopXOnUserVisit":20,"BypassUserVisitScoringFromUserplay":true})",
        JsonSerializer::Serialize(PerformanceRules()));
    EXPECT_EQ(R"({"LeagueGroups":0,"LeaderboardAssetKey":"","MainIconAssetKey":"","DisplayTitle":"",)"
              R"("ParticleName":"","BorderColor":"","BGPrimaryColour":"","BGSecondaryColor":""})",
              JsonSerializer::Serialize(VisualLayout()));
}

TEST(LeagueDefinitionTest, RulesAndLookMissingFromTheBackendStayAbsent) {
    // A key that is left out and a key sent as null must end the same way, with a null pointer and
    // not a default-made record. Code that uses these rules therefore has to check the pointer
    // first.
    for (const std::string json :
         {R"({"Level":50})",
          R"({"Level":50,"ScoringRules":null,"PerformanceRules":null,"VisualLayout":null})"}) {
        SCOPED_TRACE(json);
        const auto definition = JsonSerializer::Deserialize<LeagueDefinition>(json);
        EXPECT_EQ(LeagueLevel::Gold, definition.Level);
        EXPECT_EQ(nullptr, definition.ScoringRules);
        EXPECT_EQ(nullptr, definition.PerformanceRules);
        EXPECT_EQ(nullptr, definition.VisualLayout);
        // Scalars behave differently from the three records: when absent, they keep the defaults
        // of a new definition, 99 players and 60 minutes.
        EXPECT_EQ(99, definition.InstanceMaxPlayers);
        EXPECT_EQ(60, definition.DurationMinutes);
        EXPECT_TRUE(definition.Prizes.empty());
        EXPECT_TRUE(definition.EligibilityFilters.empty());
    }
}

// The sample leaves out keys in several places, both in the filters and in the nested records, to
// show that gaps are filled by defaults at each depth.
TEST(LeagueDefinitionTest, ReadsTheBackendFormAndWritesItBackUnchanged) {
    const std::string backend =
        R"({"Id":"def-gold","SchemeVer":3,"Level":50,"DurationType":4,"DurationMinutes":90,)"
        R"("StartDate":"2024-05-06T00:00:00Z","EndDate":"2024-05-13T00:00:00Z","InstanceMaxPlayers":50,)"
        R"("PromoteTopCount":10,"RelegateBottomCount":5,)"
        R"("Prizes":[{"MinPosition":0,"Prizes":[{"Value":250,"Type":0},{"Value":2,"Type":11}]},)"
        R"({"MinPosition":3,"Prizes":[{"Value":100.50,"Type":1}]}],)"
        R"("EligibilityFilters":[{"Property":"gamelevelfe","Condition":"gte","Value":"20"},)"
        R"({"Property":"level","Condition":"inlist","Value":"L10;L11,L12","ValueType":"string","Group":1}],)"
        R"("ScoringRules":{"DefaultPointsPerLevel":25,"BossLevelMultiplier":6.5},)"
        R"("PerformanceRules":{"TopX":7,"RefreshNonPlayingIntervalMinutes":30,"ExternalMultiplier":1.25},)"
        R"("VisualLayout":{"LeagueGroups":2,"DisplayTitle":"Gold League","BorderColor":"#FFD700"},)"
        R"("LevelName":"Legend"})";
    const auto definition = JsonSerializer::Deserialize<LeagueDefinition>(backend);

    EXPECT_EQ("def-gold", definition.Id);
    EXPECT_EQ(3, definition.SchemeVer);
    EXPECT_EQ(DurationType::Preset, definition.DurationType);
    EXPECT_EQ(Platform::DateTime(2024, 5, 6, 0, 0, 0, Platform::DateTimeKind::Utc), definition.StartDate);
    EXPECT_EQ(5, definition.RelegateBottomCount);
    ASSERT_EQ(2u, definition.Prizes.size());
    // Prizes is an optional inside each position entry. The ASSERT stops the test here, because
    // the dereference below would be undefined without a value.
    ASSERT_TRUE(definition.Prizes[0].Prizes.has_value());
    ASSERT_EQ(2u, definition.Prizes[0].Prizes->size());
    EXPECT_EQ(FeaturePrizeType::PowerUpA, (*definition.Prizes[0].Prizes)[1].Type);
    EXPECT_EQ(3, definition.Prizes[1].MinPosition);
    ASSERT_TRUE(definition.Prizes[1].Prizes.has_value());
    EXPECT_EQ(Decimal::Parse("100.50"), (*definition.Prizes[1].Prizes)[0].Value);
    ASSERT_EQ(2u, definition.EligibilityFilters.size());
    EXPECT_EQ(FilterCondition::gte, definition.EligibilityFilters[0].Condition);
    // The first filter was sent without ValueType and Group, so these are the filter's own
    // defaults. The second filter sets both.
    EXPECT_EQ("decimal", definition.EligibilityFilters[0].ValueType);
    EXPECT_EQ(-1, definition.EligibilityFilters[0].Group);
    EXPECT_EQ(FilterCondition::inlist, definition.EligibilityFilters[1].Condition);
    // A rules record the backend sent only in part keeps the record's own defaults for the rest.
    ASSERT_NE(nullptr, definition.ScoringRules);
    EXPECT_EQ(25, definition.ScoringRules->DefaultPointsPerLevel);
    EXPECT_EQ(Decimal(2), definition.ScoringRules->ThemeLevelMultiplier);
    EXPECT_EQ(Decimal::Parse("6.5"), definition.ScoringRules->BossLevelMultiplier);
    ASSERT_NE(nullptr, definition.PerformanceRules);
    EXPECT_EQ(7, definition.PerformanceRules->TopX);
    EXPECT_EQ(20, definition.PerformanceRules->MinNonRelegationGames);
    EXPECT_TRUE(definition.PerformanceRules->BypassUserVisitScoringFromUserplay);
    ASSERT_NE(nullptr, definition.VisualLayout);
    EXPECT_EQ(LeagueGroups::Weekly, definition.VisualLayout->LeagueGroups);
    EXPECT_EQ("#FFD700", definition.VisualLayout->BorderColor);
    // The stored name is never taken over: it follows Level.
    EXPECT_EQ("Gold", definition.LevelName());

    // Two details must survive writing: the condition goes out by name and not as a number, and
    // 100.50 keeps its trailing zero.
    const std::string written = JsonSerializer::Serialize(definition);
    EXPECT_NE(std::string::npos, written.find(R"("Condition":"inlist")")) << written;
    EXPECT_NE(std::string::npos, written.find(R"("Value":100.50,"Type":1)")) << written;
    // The comparison is between two writings, not with the backend text. The first writing already
    // differs from the input because it spells out defaults, for example all five scoring values
    // where the backend sent two.
    EXPECT_EQ(written, JsonSerializer::Serialize(JsonSerializer::Deserialize<LeagueDefinition>(written)));
}

// Values with a name give that name. Others, such as 35 and -1, give their decimal digits, so a
// level added by the backend still has a usable text.
TEST(LeagueDefinitionTest, LevelNameIsTheLevelsNameOrItsNumber) {
    const std::vector<std::pair<int, std::string>> cases = {
        {30, "Bronze"}, {10, "Starter"}, {0, "None"}, {205, "LiveOpsMode6Challenge"}, {35, "35"}, {-1, "-1"},
    };
    for (const auto& [level, name] : cases) {
        SCOPED_TRACE(level);
        LeagueDefinition definition;
        definition.Level = static_cast<LeagueLevel>(level);
        EXPECT_EQ(name, definition.LevelName());
    }
}

struct EligibleCase {
    const char* name;
    std::vector<PropertyConditionFilter> filters;
    // No value means that no inlist filter exists, while an empty list means that one exists but
    // names no ids. Callers can tell the two apart only through this optional.
    std::optional<std::vector<std::string>> ids;
};

// Builds a filter on the property "level", leaving ValueType and Group at their defaults.
PropertyConditionFilter Filter(FilterCondition condition, std::string value) {
    PropertyConditionFilter filter;
    filter.Property = "level";
    filter.Condition = condition;
    filter.Value = std::move(value);
    return filter;
}

// The first filter whose condition is inlist supplies the ids, and other conditions are passed
// over. Its value is split at both ; and , with empty pieces dropped and letters lowered:
// "A1;b2,,C3" splits into A1, b2, an empty piece and C3, which leaves a1, b2, c3. A second inlist
// filter is not merged in, so L3 is absent from the result of L1,L2.
TEST(LeagueDefinitionTest, TheEligibleLevelsComeFromTheFirstInListFilter) {
    using Ids = std::vector<std::string>;
    const std::vector<EligibleCase> cases = {
        {"no filters", {}, std::nullopt},
        {"no inlist filter",
         {Filter(FilterCondition::eq, "A1"), Filter(FilterCondition::gte, "3")},
         std::nullopt},
        {"mixed separators and an empty piece",
         {Filter(FilterCondition::inlist, "A1;b2,,C3")},
         Ids{"a1", "b2", "c3"}},
        {"first inlist wins",
         {Filter(FilterCondition::eq, "x9"), Filter(FilterCondition::inlist, "L1,L2"),
          Filter(FilterCondition::inlist, "L3")},
         Ids{"l1", "l2"}},
        {"leading and trailing separators", {Filter(FilterCondition::inlist, ";,Lvl_7;")}, Ids{"lvl_7"}},
        {"an inlist filter listing nothing", {Filter(FilterCondition::inlist, "")}, Ids{}},
        {"separators only", {Filter(FilterCondition::inlist, ",;,")}, Ids{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LeagueDefinition definition;
        definition.EligibilityFilters = c.filters;
        EXPECT_EQ(c.ids, definition.GetEligibleGamesIdsList());
        // The count is 0 both for no list and for an empty list, so it cannot replace a check of
        // the optional itself.
        EXPECT_EQ(c.ids ? static_cast<int>(c.ids->size()) : 0, definition.GetMaxNumberOfGames());
    }
}

TEST(LeagueDefinitionTest, TheEligibleLevelsOfABackendDefinition) {
    // These filters carry no Property key and the ids are still found, after an eq filter has been
    // skipped.
    const auto definition = JsonSerializer::Deserialize<LeagueDefinition>(
        R"({"EligibilityFilters":[{"Condition":"eq","Value":"Z"},{"Condition":"inlist","Value":"A1;b2,,C3"}]})");
    EXPECT_EQ((std::vector<std::string>{"a1", "b2", "c3"}), definition.GetEligibleGamesIdsList());
    EXPECT_EQ(3, definition.GetMaxNumberOfGames());
}

} // namespace
