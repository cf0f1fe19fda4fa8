/*
 * Checks the two calculations behind mission progress, the text for a whole set and the ratio for
 * a single mission, against sets written as JSON. Neither needs a scene or a fixture, so plain
 * tests with tables of input and expected result suffice.
 */
#include "Scripts/UIScripts/Modular/DailyMission/DailyMissionUtils.h"

#include "Platform/Json/JsonSerializer.h"

#include <gtest/gtest.h>

using namespace VIDazedize::DailyMission;
using ZiBPlatform::UI::Modular::DailyMission::DailyMissionUtils;

namespace {

std::shared_ptr<DailyMissionSetData> SetFrom(const std::string& json) {
    return Platform::JsonSerializer::Deserialize<std::shared_ptr<DailyMissionSetData>>(json);
}

// Normal counts completed missions over all of them. VideoQuest, given two missions, reads the
// second; it caps progress at the target and groups thousands in the progress alone: 1,200/1500.
// There 10.6 of 10.9 reads 10/10, and halves go to the even number, 2.5 to 2 and 3.5 to 4.
// Superstar adds dollar signs and keeps the fraction, but reads $0 unless cumulative or completed.
TEST(DailyMissionUtilsTest, ProgressTextFollowsTheSetType) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Type":"Normal","Missions":[{"Completed":true},{"Completed":true},{},{},{}]})", "2/5"},
        {R"({"Type":"VideoQuest","Missions":[{"Target":1},{"Target":10,"Progress":12}]})", "10/10"},
        {R"({"Type":"VideoQuest","Missions":[{"Target":10,"Progress":2.5}]})", "2/10"},
        {R"({"Type":"VideoQuest","Missions":[{"Target":10,"Progress":3.5}]})", "4/10"},
        {R"({"Type":"VideoQuest","Missions":[{"Target":1500,"Progress":1200}]})", "1,200/1500"},
        {R"({"Type":"VideoQuest","Missions":[{"Target":10.9,"Progress":10.6}]})", "10/10"},
        {R"({"Type":"Superstar","Missions":[{"Cumulative":true,"Progress":12.5,"Target":50}]})", "$12.5/$50"},
        {R"({"Type":"Superstar","Missions":[{"Cumulative":true,"Progress":12.5,"Target":50,"Completed":true}]})",
         "$50/$50"},
        {R"({"Type":"Superstar","Missions":[{"Progress":12.5,"Target":50}]})", "$0/$50"},
        {R"({"Type":"DediroVuruzivav","Missions":[{"Progress":1,"Target":2}]})", ""},
        {R"({"Type":"HatTrick","Missions":[{"Cumulative":true,"Progress":2.5,"Target":3}]})", "2/3"},
        {R"({"Type":"HatTrick","Missions":[{"Cumulative":true,"Progress":7,"Target":3}]})", "3/3"},
        {R"({"Missions":[{"Completed":true,"Target":4}]})", "4/4"},
        {R"({"Type":"PickAndMix","Missions":[{"Progress":2,"Target":4}]})", "0/4"},
        {R"({"Type":"VideoQuest","Missions":[]})", ""},
    };
    for (const auto& [json, text] : cases) {
        SCOPED_TRACE(json);
        EXPECT_EQ(text, DailyMissionUtils::GetProgressText(*SetFrom(json)));
    }
}

// Completed gives 1 even with a target of 0. Otherwise just cumulative progress counts, cut to the
// range 0 to 1: 3 of 4 gives 0.75, 9 of 4 gives 1 and -1 gives 0.
TEST(DailyMissionUtilsTest, ProgressRatioIsClampedAndFullOnlyWhenCompleted) {
    const std::pair<const char*, float> cases[] = {
        {R"({"Missions":[{"Completed":true,"Target":0}]})", 1.0f},
        {R"({"Missions":[{"Cumulative":true,"Target":0,"Progress":3}]})", 0.0f},
        {R"({"Missions":[{"Progress":3,"Target":4}]})", 0.0f},
        {R"({"Missions":[{"Cumulative":true,"Progress":3,"Target":4}]})", 0.75f},
        {R"({"Missions":[{"Cumulative":true,"Progress":9,"Target":4}]})", 1.0f},
        {R"({"Missions":[{"Cumulative":true,"Progress":-1,"Target":4}]})", 0.0f},
    };
    for (const auto& [json, ratio] : cases) {
        SCOPED_TRACE(json);
        EXPECT_FLOAT_EQ(ratio, DailyMissionUtils::GetProgressRatio(SetFrom(json)->Missions[0]));
    }
}

} // namespace
