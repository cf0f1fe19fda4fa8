/*
 * Checks how daily-mission JSON turns into set, mission and state objects and what their queries
 * answer afterwards. Most cases deserialize a short literal and compare query results with
 * expected values, while the active-mission test builds its objects by hand so it can place dates
 * around the current time. Reading is tolerant of absent fields and unknown type texts, and the
 * tests pin down which fallback each one gives. The last test goes the other way and fixes the
 * exact text written for a claim request.
 */
#include "Core/Managers/DailyMission/DailyMissionDtos.h"

#include "Platform/Json/JsonSerializer.h"

#include <gtest/gtest.h>

#include <string>

using namespace VIDazedize::DailyMission;

namespace {

std::shared_ptr<DailyMissionSetData> SetFrom(const std::string& json) {
    return Platform::JsonSerializer::Deserialize<std::shared_ptr<DailyMissionSetData>>(json);
}

// Rows are filled by position, so the six bools must stay in this order. Two swapped fields would
// still compile and would test the wrong predicate.
struct PredicateCase {
    const char* name;
    const char* json;
    bool isComplete;
    bool areSubMissionsCollected;
    bool areSubMissionsCollectedOrFailed;
    bool hasFailed;
    bool hasMissionToClaim;
    bool hasAnythingToClaim;
};

// An absent Collected is not the same as false: the mission with 5 coins and no Collected is
// neither collected nor claimable, while the one with Collected false and one chest is claimable.
// An empty mission list counts as complete and as collected. A set can also be claimable by its
// own winnings when all its missions are already collected.
TEST(DailyMissionSetDataTest, PredicatesReadTheFlagsOfTheSetAndItsMissions) {
    const PredicateCase cases[] = {
        {"no missions", R"({"Missions":[]})", true, true, true, false, false, false},
        {"completed mission paying one chest only",
         R"({"Missions":[{"Completed":true,"Collected":false,"Winnings":{"ChestCount":1}}]})", true, false,
         false, false, true, true},
        {"completed mission without Collected", R"({"Missions":[{"Completed":true,"Winnings":{"Coins":5}}]})",
         true, false, false, false, false, false},
        {"completed mission with empty winnings",
         R"({"Missions":[{"Completed":true,"Collected":false,"Winnings":{"Coins":0}}]})", true, false, false,
         false, false, false},
        {"completed, uncollected set with valid winnings",
         R"({"Completed":true,"Collected":false,"Winnings":{"TicketsMinor":1},
             "Missions":[{"Completed":true,"Collected":true,"Winnings":{"Coins":5}}]})",
         true, true, true, false, false, true},
        {"collected set", R"({"Completed":true,"Collected":true,"Winnings":{"Coins":9},"Missions":[]})", true,
         true, true, false, false, false},
        {"failed mission counts as done for the collected-or-failed check",
         R"({"Missions":[{"Completed":true,"Collected":true},{"Failed":true,"Collected":false}]})", false,
         false, true, true, false, false},
        {"failed completed mission is not claimable",
         R"({"Missions":[{"Completed":true,"Failed":true,"Collected":false,"Winnings":{"Coins":5}}]})", true,
         false, true, true, false, false},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, since every row runs through the same six
        // expectations.
        SCOPED_TRACE(c.name);
        const auto set = SetFrom(c.json);
        EXPECT_EQ(c.isComplete, set->IsComplete());
        EXPECT_EQ(c.areSubMissionsCollected, set->AreSubMissionsCollected());
        EXPECT_EQ(c.areSubMissionsCollectedOrFailed, set->AreSubMissionsCollectedOrFailed());
        EXPECT_EQ(c.hasFailed, set->HasFailed());
        EXPECT_EQ(c.hasMissionToClaim, set->HasMissionToClaim());
        EXPECT_EQ(c.hasAnythingToClaim, set->HasAnythingToClaim());
    }
}

// Names match in any letter case and whole numbers match by value, so "7" gives VideoQuest. Text
// that is neither, such as "7x", falls back to All, as do an empty and an absent Type.
TEST(DailyMissionSetDataTest, SetTypeComesFromTheTypeTextIgnoringCaseOrAsANumber) {
    const std::pair<const char*, DailyMissionSetType> cases[] = {
        {R"({"Type":"videoquest"})", DailyMissionSetType::VideoQuest},
        {R"({"Type":"VIDEOQUEST"})", DailyMissionSetType::VideoQuest},
        {R"({"Type":"VideoQuest"})", DailyMissionSetType::VideoQuest},
        {R"({"Type":"7"})", DailyMissionSetType::VideoQuest},
        {R"({"Type":"101"})", DailyMissionSetType::DediroVuruzivav},
        {R"({"Type":"Normal"})", DailyMissionSetType::Normal},
        {R"({"Type":"NoSuchType"})", DailyMissionSetType::All},
        {R"({"Type":""})", DailyMissionSetType::All},
        {R"({"Type":"7x"})", DailyMissionSetType::All},
        {R"({})", DailyMissionSetType::All},
    };
    for (const auto& [json, expected] : cases) {
        SCOPED_TRACE(json);
        EXPECT_EQ(expected, SetFrom(json)->DailyMissionSetType());
    }
}

TEST(DailyMissionSetDataTest, ExactParsingKeepsLetterCase) {
    // Starts as Normal, so finding VideoQuest below proves that the successful parse wrote the
    // result.
    DailyMissionSetType type = DailyMissionSetType::Normal;
    EXPECT_FALSE(TryParseDailyMissionSetType("videoquest", false, type));
    // Surrounding spaces are trimmed even in exact mode; letter case is what exact mode is strict
    // about.
    EXPECT_TRUE(TryParseDailyMissionSetType(" VideoQuest ", false, type));
    EXPECT_EQ(DailyMissionSetType::VideoQuest, type);
    EXPECT_TRUE(TryParseDailyMissionSetType("-1", false, type));
    EXPECT_EQ(DailyMissionSetType::All, type);
    EXPECT_EQ("VideoQuest", DailyMissionSetTypeName(DailyMissionSetType::VideoQuest));
    // A value without a name is written as its digits.
    EXPECT_EQ("42", DailyMissionSetTypeName(static_cast<DailyMissionSetType>(42)));
}

TEST(DailyMissionSetDataTest, ActiveMissionIsTheRunningOneEndingFirst) {
    // Read once, so every mission is placed against the same moment; offsets of an hour or more
    // keep the time the test takes from mattering.
    const auto now = Platform::DateTime::UtcNow();
    auto set = std::make_shared<DailyMissionSetData>();
    EXPECT_EQ(-1, set->GetActiveMissionDataIndex());
    EXPECT_EQ(nullptr, set->GetActiveMissionData());
    const auto mission = [&](const char* id, double startHours, double endHours) {
        DailyMissionData m;
        m.Id = id;
        m.StartDate = now.AddHours(startHours);
        m.EndDate = now.AddHours(endHours);
        return m;
    };
    // Both "late" and "early" are running. "early" ends in 2 hours against 10, so index 1 wins
    // although "late" comes first in the list.
    set->Missions = {mission("past", -5, -1), mission("late", -1, 10), mission("early", -1, 2),
                     mission("future", 1, 3)};
    EXPECT_EQ(1, set->GetActiveMissionDataIndex());
    ASSERT_NE(nullptr, set->GetActiveMissionData());
    EXPECT_EQ("early", *set->GetActiveMissionData()->Id);
    // With nothing running the index falls back to the last entry, here 1, while the data getter
    // gives null. An index other than -1 is therefore no proof that a mission is running.
    set->Missions = {mission("past", -5, -1), mission("future", 1, 3)};
    EXPECT_EQ(1, set->GetActiveMissionDataIndex()) << "none running: the last index";
    EXPECT_EQ(nullptr, set->GetActiveMissionData());
}

TEST(DailyMissionStateTest, ReadsDecimalsExactlyAndFindsSetsRunningFirst) {
    const auto state = Platform::JsonSerializer::Deserialize<std::shared_ptr<DailyMissionState>>(R"({
        "ActiveDailyMissionSets":[null,{"Id":"a","Type":"Superstar","LocalProgress":0.1,
            "Missions":[{"Id":"m","Progress":12.5,"Target":50.00,"Collected":null}]}],
        "PastUncollectedDailyMissionSets":[{"Id":"a","Type":"Normal"},{"Id":"b","Type":"VideoQuest"}]})");
    // The null entry is kept in the list, so the lookups below have to step over it.
    ASSERT_EQ(2u, state->ActiveDailyMissionSets.size());
    const auto running = state->GetDailyMissionSetData("a");
    ASSERT_NE(nullptr, running);
    // Id "a" stands in both lists with different types; Superstar shows that the active list is
    // searched before the past one.
    EXPECT_EQ(DailyMissionSetType::Superstar, running->DailyMissionSetType());
    EXPECT_EQ("0.1", running->LocalProgress.ToString());
    EXPECT_EQ("12.5", running->Missions[0].Progress.ToString());
    // The trailing zeros survive, which reading through a floating-point number would lose.
    EXPECT_EQ("50.00", running->Missions[0].Target.ToString());
    EXPECT_FALSE(running->Missions[0].Collected.has_value());
    EXPECT_EQ("b", *state->GetDailyMissionSetData(DailyMissionSetType::VideoQuest)->Id);
    // The active "a" is a Superstar set, so a search for Normal passes it and reaches the past set
    // with the same id.
    EXPECT_EQ("a", *state->GetDailyMissionSetData(DailyMissionSetType::Normal)->Id);
    EXPECT_EQ(nullptr, state->GetDailyMissionSetData("A")) << "ids compare by ordinal";
    EXPECT_EQ(nullptr, state->GetDailyMissionSetData(DailyMissionSetType::HatTrick));
}

TEST(DailyMissionStateTest, ClaimBodyUsesTheBackendsMemberName) {
    PostDailyMissionCollectDto body;
    body.dailyMissionSetId = "abc";
    // Compares the whole text, so a change in the member's letter case or an extra member fails
    // here.
    EXPECT_EQ(R"({"dailyMissionSetId":"abc"})", Platform::JsonSerializer::Serialize(body));
}

} // namespace
