/*
 * Checks what LiveOpGameState and JourneyLiveOpGameState answer about level number, progress
 * target, gameplay type and rewards, without entering either state or running a game. The fixture
 * registers bus listeners that hand out whatever its league or journey member holds, so a test
 * sets that member first and builds the state after. Each listener also keeps the argument it was
 * asked with, which lets the tests check the request as well as the answers. Both tests walk a
 * table of cases that goes from a filled model down to none at all.
 */
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Scripts/PlatformCore/Managers/States/GameStateTypes.h"
#include "Scripts/PlatformCore/Managers/States/JourneyLiveOpGameState.h"
#include "Scripts/PlatformCore/Managers/States/LiveOpGameState.h"
#include "TGDataAccess/Models/FeaturePrize.h"
#include "TGDataAccess/Models/JourneyMode/Journey.h"
#include "TGDataAccess/Models/League/LeagueInstance.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Platform;
using TGDataAccess::Models::FeaturePrize;
using TGDataAccess::Models::FeaturePrizeType;
using TGDataAccess::Models::FilterCondition;
using TGDataAccess::Models::PropertyConditionFilter;
using TGDataAccess::Models::JourneyMode::Journey;
using TGDataAccess::Models::JourneyMode::JourneyLevel;
using TGDataAccess::Models::League::LeagueDefinition;
using TGDataAccess::Models::League::LeagueInstance;
using TGDataAccess::Models::League::LeagueLevel;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::States::JourneyLiveOpGameState;
using ZiBPlatform::States::LiveOpGameState;

namespace {

// The questions the gameplay asks a live-op or journey state about its level, answered from the league or
// journey that the bus hands the state at construction (or from their absence).
class LiveOpGameStateQuestionsTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        Bus().SetRequestListener(CoreEvents::LiveopLeague::Request_LiveOpLeague,
                                 RequestHandler(this, "league", [this](const ArgsPtr& args) {
                                     askedLeague = Extensions::GetNextArgAndDispose<LeagueLevel>(args);
                                     // A null league is answered with an empty Value and not with
                                     // a Value that wraps a null pointer.
                                     return league ? Value(league) : Value();
                                 }));
        Bus().SetRequestListener(CoreEvents::Journey::Request_JourneyFromID,
                                 RequestHandler(this, "journey", [this](const ArgsPtr& args) {
                                     askedJourney = Extensions::GetNextArgAndDispose<std::string>(args);
                                     return journey ? Value(journey) : Value();
                                 }));
    }

    // Without a list the definition carries no filter at all, which differs from a filter with an
    // empty list. The id is fixed, so a state that found the definition reports hard-def-7 as its
    // gameplay type id.
    static std::shared_ptr<LeagueInstance> League(std::optional<std::string> eligible) {
        auto instance = std::make_shared<LeagueInstance>();
        instance->LeagueDefinition = std::make_shared<LeagueDefinition>();
        instance->LeagueDefinition->Id = "hard-def-7";
        if (eligible) {
            instance->LeagueDefinition->EligibilityFilters.push_back(
                PropertyConditionFilter{"level", FilterCondition::inlist, *eligible});
        }
        return instance;
    }

    // Levels are numbered from 1 in the order of the ids, and the level at index i is worth 10 *
    // (i + 1) coins: for a, b, c the prizes are 10, 20 and 30. levelsCount is set on its own and
    // need not match the number of ids, so a test can tell which of the two the progress target
    // comes from.
    static std::shared_ptr<Journey> JourneyOf(const std::vector<std::string>& ids, int levelsCount) {
        auto result = std::make_shared<Journey>();
        result->Id = "j-1";
        result->LevelsCount = levelsCount;
        for (size_t i = 0; i < ids.size(); ++i) {
            JourneyLevel level;
            level.LevelId = ids[i];
            level.Level = static_cast<int>(i) + 1;
            level.Prizes.push_back(
                FeaturePrize{Decimal(static_cast<int>(10 * (i + 1))), FeaturePrizeType::Coins});
            result->Levels.push_back(level);
        }
        return result;
    }

    std::shared_ptr<LeagueInstance> league;
    std::shared_ptr<Journey> journey;
    // This and askedJourney stay empty until the first request arrives, and an empty optional
    // equals no level or id.
    std::optional<LeagueLevel> askedLeague;
    std::optional<std::string> askedJourney;
};

} // namespace

TEST_F(LiveOpGameStateQuestionsTest, ALeagueLevelIsPlacedInItsChallengesEligibleList) {
    struct Case {
        const char* name;
        std::shared_ptr<LeagueInstance> league;
        const char* levelId;
        int levelNumber;
        int progressTarget;
        const char* typeId;
    };
    // The eligible list is one string split at commas and semicolons alike, so lvl-a,lvl-b;lvl-c
    // has three entries: lvl-b is number 2 and the target is 3. A level outside the list, or a
    // definition with no list, gives number 0, while no league at all gives number 1. The target
    // is -1 when there is no list to count.
    const Case cases[] = {
        {"second of three", League("lvl-a,lvl-b;lvl-c"), "lvl-b", 2, 3, "hard-def-7"},
        {"not in the list", League("lvl-a,lvl-b;lvl-c"), "lvl-z", 0, 3, "hard-def-7"},
        {"a definition without a list", League(std::nullopt), "lvl-b", 0, -1, "hard-def-7"},
        {"no league running", nullptr, "lvl-b", 1, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        league = c.league;
        // The league has to be in place before this line, as the constructor sends the request
        // that reads it.
        auto state = std::make_shared<LiveOpGameState>(c.levelId, LeagueLevel::LiveOpsHardChallenge);
        EXPECT_EQ(LeagueLevel::LiveOpsHardChallenge, askedLeague);
        EXPECT_EQ(c.levelNumber, state->GetLevelNumber());
        EXPECT_EQ(c.progressTarget, state->RequestGameProgressTarget(nullptr));
        EXPECT_EQ(c.typeId, state->GetGameplayTypeID(nullptr));
        EXPECT_EQ("LiveOpsHardChallenge", state->GetGameplayType(nullptr));
        EXPECT_EQ(std::string(c.levelId) + "[LiveOpsHardChallenge]", state->CommonLevelIdentifier());
        // The rewards stay empty in all four cases, even when a league is running and the level is
        // on its list.
        EXPECT_FALSE(state->RequestLevelRewards(nullptr).HasValue());
        EXPECT_EQ("_LiveOp", state->Analytics().Suffix());
        // Addresses are compared, so the state must return the shared type object itself and not
        // an equal copy.
        EXPECT_EQ(&ZiBPlatform::States::GameStateTypes::LiveOpGameState, &state->StateType());
    }
}

TEST_F(LiveOpGameStateQuestionsTest, AJourneyLevelIsPlacedInItsJourneyWithItsPrizes) {
    struct Case {
        const char* name;
        std::shared_ptr<Journey> journey;
        const char* levelId;
        int levelNumber;
        int progressTarget;
        // Coins expected for the level, or empty when the state must give no rewards.
        std::optional<int> prize;
    };
    // The target follows LevelsCount, 12, and not the three levels listed. Ids are matched by
    // case, so C is not found although c is there; it gets number 0 and no prize but keeps the
    // target of 12. With no journey the number falls back to 1 and the target to -1.
    const Case cases[] = {
        {"third of three", JourneyOf({"a", "b", "c"}, 12), "c", 3, 12, 30},
        {"not in the journey", JourneyOf({"a", "b", "c"}, 12), "C", 0, 12, std::nullopt},
        {"no such journey", nullptr, "c", 1, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journey = c.journey;
        auto state = std::make_shared<JourneyLiveOpGameState>(c.levelId, "j-1");
        EXPECT_EQ("j-1", askedJourney);
        EXPECT_EQ(c.levelNumber, state->GetLevelNumber());
        EXPECT_EQ(c.progressTarget, state->RequestGameProgressTarget(nullptr));
        EXPECT_EQ("Journey", state->GetGameplayType(nullptr));
        EXPECT_EQ("", state->GetGameplayTypeID(nullptr));
        // The identifier is built from the ids passed to the constructor, so it reads c[j-1] even
        // when no journey came back.
        EXPECT_EQ(std::string(c.levelId) + "[j-1]", state->CommonLevelIdentifier());
        EXPECT_EQ("_Journey", state->Analytics().Suffix());
        std::vector<FeaturePrize> prizes;
        const bool hasPrizes = state->RequestLevelRewards(nullptr).TryGet(prizes);
        // A mismatch ends the test here, so the checks below look at prizes only when rewards were
        // really handed over.
        ASSERT_EQ(c.prize.has_value(), hasPrizes);
        if (c.prize) {
            ASSERT_EQ(1u, prizes.size());
            EXPECT_EQ(Decimal(*c.prize), prizes[0].Value);
            EXPECT_EQ(FeaturePrizeType::Coins, prizes[0].Type);
        }
    }
}
