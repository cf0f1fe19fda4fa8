/*
 * Checks when an ad placement is reported as cooling down, by asking the cooldown manager over the
 * event bus while the test moves the clock. The fixture answers the manager's settings and level
 * requests from its own fields, so a test steers the manager by changing those fields. Start has
 * to run before Ask, because it builds and initialises the manager; the gap calculation is static
 * and is tested without one. Timed checks ask just before a limit and again just after it.
 */
#include "Core/Managers/AdCooldownManager/AdCooldownManager.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Settings/AdSettingsBase.h"

#include <gtest/gtest.h>

using namespace VIDazedize::Managers;
using namespace VIDazedize::Managers::AdCooldown;
using VIDazedize::Events::CoreEvents;

namespace {

class AdCooldownManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        DatesFollowTheLoop();
        // Both handlers read the fixture's fields when a request arrives, so a level or settings
        // object changed after SetUp, null included, is what the manager receives.
        Bus().SetRequestListener(CoreEvents::VIDazedizeAppSettings::Request_GetAdSettings,
                                 RequestHandler(this, "settings", [this](const Platform::ArgsPtr&) {
                                     return Platform::Value(settings);
                                 }));
        Bus().SetRequestListener(CoreEvents::Game::Request_CurrentGameLevel,
                                 RequestHandler(this, "level", [this](const Platform::ArgsPtr&) {
                                     return Platform::Value(level);
                                 }));
    }
    // Disposes the manager while the base fixture is still up. GapTable creates no manager, hence
    // the null check.
    void TearDown() override {
        if (manager) {
            manager->Dispose();
        }
        manager.reset();
        CoreTestFixture::TearDown();
    }
    // The group text goes into the settings before the manager starts, since the manager reads it
    // while initialising.
    void Start(std::string groups) {
        settings->AdCooldownGroups = std::move(groups);
        manager = std::make_shared<AdCooldownManager>();
        manager->StartInitializing();
        ASSERT_TRUE(Pump([this] { return manager->IsInitialized(); })) << Log().Dump();
    }
    // With shown false this is only a question; with true it also reports a show, which can start
    // the group's timer. The answer is true while the placement is cooling down.
    bool Ask(const std::string& placement, bool shown) {
        return Bus().Request<bool>(CoreEvents::Advertisements::Request_IsAdInCooldown, placement, shown);
    }

    std::shared_ptr<VIDazedize::Settings::AdSettingsBase> settings =
        std::make_shared<VIDazedize::Settings::AdSettingsBase>();
    std::shared_ptr<AdCooldownManager> manager;
    int level = 10;
};

TEST_F(AdCooldownManagerTest, GapTable) {
    struct Case {
        std::vector<std::pair<int, int>> filters;
        int level;
        int gap;
    };
    // A filter applies only when its level is above zero-or-lower limits set by the rows and
    // strictly below the player's: at level 21 the 21 filter is still out, so 600 holds, and at 22
    // it gives 300. With no match the gap is 600.
    const Case cases[] = {
        {{{41, 180}, {0, 600}}, 50, 600}, // the last match wins; the list is not sorted
        {{{0, 600}, {21, 300}, {41, 180}}, 21, 600},
        {{{0, 600}, {21, 300}, {41, 180}}, 22, 300},
        {{{0, 600}, {21, 300}, {41, 180}}, 42, 180},
        {{{0, 600}, {21, 300}}, 0, 600}, // at level 0 nothing matches
        {{{-1, 5}}, 10, 600},            // a negative level never applies
        {{{10, 5}}, 10, 600},            // at the filter's own level it does not apply
        {{}, 99, 600},
    };
    for (const auto& c : cases) {
        AdCooldownDTO group;
        for (const auto& [filterLevel, time] : c.filters) {
            group.Cooldowns.push_back(AdCooldownFilter{filterLevel, time});
        }
        // Ends each list with an empty entry, so every row also proves that empty entries are
        // skipped; the row without filters holds nothing else.
        group.Cooldowns.push_back(std::nullopt);
        EXPECT_EQ(c.gap, AdCooldownManager::GapSeconds(group, c.level)) << "level " << c.level;
    }
}

TEST_F(AdCooldownManagerTest, StartInCooldownTrueCoolsFromTheFirstQuestion) {
    Start(std::string(VIDazedize::Settings::AdSettingsBase::DefaultAdCooldownGroups));
    EXPECT_TRUE(Ask("EndLevelInterstitial", false));
    EXPECT_TRUE(Ask("EndLevelInterstitial", true)); // a show asked during the cooldown changes nothing
    // The gap at level 10 is 600 s: 599 s after the first question it still cools, and at 601 s it
    // is over.
    AdvanceSeconds(599);
    EXPECT_TRUE(Ask("EndLevelInterstitial", false));
    AdvanceSeconds(2);
    EXPECT_FALSE(Ask("EndLevelInterstitial", false));
    // The show restarts the timer from 30 s after it.
    EXPECT_FALSE(Ask("EndLevelInterstitial", true));
    // 30 s plus the 600 s gap makes 630 s after the show, so 629 s still cools and 631 s does not.
    AdvanceSeconds(629);
    EXPECT_TRUE(Ask("EndLevelInterstitial", false));
    AdvanceSeconds(2);
    EXPECT_FALSE(Ask("EndLevelInterstitial", false));
    // A placement in no group never cools down.
    EXPECT_FALSE(Ask("PowerupReward", true));
}

TEST_F(AdCooldownManagerTest, StartInCooldownFalseTimesFromTheFirstShow) {
    // StartInCooldown is left out and counts as false. The level 0 filter applies at level 10, so
    // the gap is 100 s.
    Start(R"({"AdCooldowns":[{"GroupPlacements":["A","B"],"Cooldowns":[{"Level":0,"Time":100}]}]})");
    EXPECT_FALSE(Ask("A", false));
    EXPECT_FALSE(Ask("A", false)); // asking starts nothing
    EXPECT_FALSE(Ask("A", true));  // the first show starts the timer at that moment
    // One timer for the group's two placements.
    EXPECT_TRUE(Ask("B", false));
    // No 30 s is added to this first show: the group cools at 99 s and is free at 101 s.
    AdvanceSeconds(99);
    EXPECT_TRUE(Ask("A", false));
    AdvanceSeconds(2);
    EXPECT_FALSE(Ask("B", false));
}

TEST_F(AdCooldownManagerTest, GroupsWithOneIdKeepTheirOwnTimersAndTheFirstGroupDecides) {
    // The null entry and the group with only an id must not spoil the groups around them. The
    // second "same" group has no filters, so its gap is the default 600 s.
    Start(
        R"({"AdCooldowns":[null,{"GroupID":"same","GroupPlacements":["A"],"Cooldowns":[{"Level":0,"Time":100}]},)"
        R"({"GroupID":"same","GroupPlacements":["B","A"],"StartInCooldown":true,"Cooldowns":[]},{"GroupID":"x"}]})");
    // A is also in the second group, which starts in cooldown; the false answer shows that group
    // is not consulted for A.
    EXPECT_FALSE(Ask("A", true));
    EXPECT_TRUE(Ask("A", false));
    EXPECT_TRUE(Ask("B", false)); // its own timer, started by its own first question
    AdvanceSeconds(101);
    EXPECT_FALSE(Ask("A", false)); // A follows only the first group it is in
    // After 101 s the first group's 100 s are over, while B still has most of its 600 s left.
    EXPECT_TRUE(Ask("B", false));
}

TEST_F(AdCooldownManagerTest, UnreadableOrEmptyGroupsNeverStopAnAd) {
    Start("{not json");
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "Failed to Deserialize AdCooldownsDTO: "));
    EXPECT_FALSE(Ask("EndLevelInterstitial", false));
    // Start replaces the pointer, so the first manager is disposed here; TearDown reaches only the
    // last one.
    manager->Dispose();
    Start("");
    EXPECT_FALSE(Ask("EndLevelInterstitial", false));
}

TEST_F(AdCooldownManagerTest, NoSettingsIsASettingsError) {
    settings = nullptr;
    manager = std::make_shared<AdCooldownManager>();
    manager->StartInitializing();
    // Runs a fixed few frames, because a wait for initialisation would have nothing to end it.
    RunFrames(3);
    EXPECT_FALSE(manager->IsInitialized());
}

} // namespace
