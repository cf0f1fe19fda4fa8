#include "Scripts/PlatformCore/Managers/League/LeaguesManagerFixture.h"

#include "Core/Managers/CRM/CRMContentDTO.h"

#include <algorithm>
#include <functional>

namespace LeagueManagerTests {
namespace {

using Weekly = CoreEvents::WeeklyLeague;

void LevelWon(int level, bool travel = true) {
    VIDazedize::Managers::EventManager::Instance().Trigger(CoreEvents::Gameplay::Trigger_LevelCompleted,
                                                           false, level, 42.5f, std::string("level-id"),
                                                           false, travel);
}

// The weekly league from the lobby to the award: the selection popup, the join with the backend's
// opponents, the first league's early start, a travel level's points, a restart and the end flow.
TEST_F(LeaguesManagerTest, AWeeklyLeagueRunsFromTheLobbyToTheAward) {
    Start();
    Bus().Trigger(CoreEvents::GameLobby::Trigger_LobbyEntered);
    ASSERT_TRUE(Pump([&] { return !popups.empty(); })) << Log().Dump();
    EXPECT_EQ("LeagueSelectWeeklyPopup", popups.back().name);

    Join();
    EXPECT_EQ(1, server.RequestCount(Platform::Backend::LeagueRoutes::Opponents));
    EXPECT_NE(PopupNames().end(), std::find(PopupNames().begin(), PopupNames().end(), "LeagueJoinPopup"));
    auto league = Current();
    ASSERT_EQ(99u, league->Users.size());
    EXPECT_EQ(LeagueLevel::Bronze, league->LeagueDefinition->Level);
    // The first Bronze league starts three hours early; the set-up's visit applies those hours.
    EXPECT_EQ(clock->UtcNow().AddHours(-3), league->StartDate);
    EXPECT_EQ(Utc(2025, 1, 20, 8), league->EndDate);
    EXPECT_EQ(3, league->ScoringStatus->LastNonPlayingStepProcessed);
    EXPECT_FALSE(record->IFWL);
    const auto backendIds = std::count_if(league->Users.begin(), league->Users.end(),
                                          [](const auto& row) { return row->Id.rfind("opponent-", 0) == 0; });
    EXPECT_EQ(98, backendIds);
    // Thursday morning in Tokyo: the Friday to Monday reminders.
    EXPECT_EQ((std::vector<std::string>{"LeagueReminderMon", "LeagueReminderFri", "LeagueReminderSat",
                                        "LeagueReminderSun"}),
              reminders);
    Frames(2);
    EXPECT_NE(std::string::npos, FileText("Comp.json").find("opponent-001"));
    const auto top = std::count_if(league->Users.begin(), league->Users.end(), [](const auto& row) {
        return row->Pg == TGDataAccess::Models::League::PerformanceGroup::TopCompetitor;
    });
    EXPECT_EQ(10, top);

    // A travel level: the credit is the points the panel asked for.
    const int shown = Bus().Request<int>(Weekly::Request_WeeklyScoreForLevel, 5);
    EXPECT_GT(shown, 0);
    LevelWon(5);
    ASSERT_TRUE(Pump([&] { return PlayerScore() > 0; })) << Log().Dump();
    EXPECT_EQ(shown, PlayerScore());
    // A level off the travel map counts nothing.
    LevelWon(6, false);
    RunFrames(3);
    EXPECT_EQ(shown, PlayerScore());

    const std::string id = league->Id;
    Restart();
    ASSERT_TRUE(Current());
    EXPECT_EQ(id, Current()->Id);
    EXPECT_EQ(shown, PlayerScore());

    // Past the end, the player first: a ping ends the league with its two popups.
    clock->SetUtcNow(Utc(2025, 1, 20, 9));
    Bus().Trigger(Weekly::Trigger_EndCurrentWeeklyLeague, 1);
    popups.clear();
    Bus().Trigger(CoreEvents::GameLobby::Trigger_LobbyPing);
    ASSERT_TRUE(Pump([&] { return popups.size() >= 2; })) << Log().Dump();
    EXPECT_EQ((std::vector<std::string>{"LeagueLeaderboardPopup", "LeagueEndedPopup"}), PopupNames());
    auto ended = std::dynamic_pointer_cast<ZiBPlatform::Managers::LeagueEndedDTO>(popups[1].dto);
    ASSERT_TRUE(ended);
    EXPECT_EQ(1, ended->LeaderboardInfo->Position);
    ASSERT_TRUE(ended->NextLeagueDTO);
    EXPECT_EQ(LeagueLevel::Silver, ended->NextLeagueDTO->Level);
    // More pings while the popups are open push nothing.
    Bus().Trigger(CoreEvents::GameLobby::Trigger_LobbyPing);
    EXPECT_TRUE(Bus().Request<bool>(Weekly::Request_HasWeeklyLeagueEnded));
    RunFrames(3);
    EXPECT_EQ(2u, popups.size());

    EXPECT_TRUE(Bus().Request<bool>(Weekly::Request_ClaimRewardAndEndWeeklyLeague));
    // First place in Bronze: the coins only (the chest is not a currency).
    ASSERT_EQ(1u, paid.size());
    EXPECT_EQ(CurrencyType::PlayMoneyCoins, paid[0].first);
    EXPECT_EQ(Platform::Decimal(1500), paid[0].second);
    EXPECT_EQ(LeagueLevel::Silver, record->CL);
    EXPECT_EQ(1u, record->ALI.count(id));
    EXPECT_FALSE(Current());
    Frames(2);
    EXPECT_EQ(std::string::npos, FileText("Comp.json").find(id));

    // The close acts once: one selection popup for the new league, nothing for a second close.
    popups.clear();
    Bus().Trigger(Weekly::Trigger_CloseWeeklyLeagueEndedPopup);
    Bus().Trigger(Weekly::Trigger_CloseWeeklyLeagueEndedPopup);
    EXPECT_EQ((std::vector<std::string>{"LeagueSelectWeeklyPopup"}), PopupNames());
    EXPECT_EQ(0, flowsCompleted);
    Join();
    EXPECT_EQ(LeagueLevel::Silver, Current()->LeagueDefinition->Level);
}

// The ladder at its ends and a final position that no prize tier covers.
TEST_F(LeaguesManagerTest, TheAwardMovesTheLadderWithinItsEnds) {
    struct Case {
        const char* name;
        LeagueLevel level;
        int position; // 0: last
        LeagueLevel after;
        bool paysCoins;
    };
    const std::vector<Case> cases = {
        {"promotion from Bronze", LeagueLevel::Bronze, 1, LeagueLevel::Silver, true},
        {"promotion from Legend keeps Legend", LeagueLevel::Legend, 1, LeagueLevel::Legend, true},
        {"relegation from Silver", LeagueLevel::Silver, 0, LeagueLevel::Bronze, true},
        {"Starter's last place stays in Starter", LeagueLevel::Starter, 0, LeagueLevel::Starter, true},
    };
    record->IFWL = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record->CL = c.level;
        paid.clear();
        Start();
        Join();
        auto league = Current();
        const int position = c.position == 0 ? static_cast<int>(league->Users.size()) : c.position;
        clock->SetUtcNow(league->EndDate.AddMinutes(1));
        Bus().Trigger(Weekly::Trigger_EndCurrentWeeklyLeague, position);
        EXPECT_TRUE(Bus().Request<bool>(Weekly::Request_ClaimRewardAndEndWeeklyLeague));
        EXPECT_EQ(c.after, record->CL);
        EXPECT_EQ(c.paysCoins, !paid.empty());
        EXPECT_FALSE(Current());
        manager->Dispose();
        manager.reset();
        clock->SetUtcNow(Utc(2025, 1, 15, 20));
    }
}

// A league the award cannot pay, or one of another login, never blocks the next league.
TEST_F(LeaguesManagerTest, ALeagueThatCannotBeAwardedIsClearedAndANewOneJoins) {
    record->IFWL = false;
    Start();
    Join();
    auto league = Current();
    // No tier covers the position: nothing is paid, the ladder still moves.
    league->LeagueDefinition->Prizes.erase(league->LeagueDefinition->Prizes.begin(),
                                           league->LeagueDefinition->Prizes.end());
    clock->SetUtcNow(league->EndDate.AddMinutes(1));
    Bus().Trigger(Weekly::Trigger_EndCurrentWeeklyLeague, 1);
    EXPECT_TRUE(Bus().Request<bool>(Weekly::Request_ClaimRewardAndEndWeeklyLeague));
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(LeagueLevel::Silver, record->CL);
    EXPECT_FALSE(Current());

    // A league made under another login: the lobby ends it without an award.
    clock->SetUtcNow(Utc(2025, 1, 22, 20));
    Join();
    Current()->GetLeagueInstancePlayer("player-1")->Id = "someone-else";
    clock->SetUtcNow(Current()->EndDate.AddMinutes(1));
    popups.clear();
    Bus().Trigger(CoreEvents::GameLobby::Trigger_LobbyPing);
    ASSERT_TRUE(Pump([&] { return !Current(); })) << Log().Dump();
    EXPECT_TRUE(popups.empty());
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "Cannot find user in current League"));
    EXPECT_EQ(LeagueLevel::Silver, record->CL);
    Join();
}

// The award's writes: the record with the prizes and the move goes first; a league whose id it holds is
// cleared without a second payment, and one whose record could not be written stays.
TEST_F(LeaguesManagerTest, AnAwardIsPaidOnceWhateverIsLeftInTheLeagueFile) {
    record->IFWL = false;
    Start();
    Join();
    auto league = Current();
    clock->SetUtcNow(league->EndDate.AddMinutes(1));
    Bus().Trigger(Weekly::Trigger_EndCurrentWeeklyLeague, 1);

    recordWritable = false;
    EXPECT_FALSE(Bus().Request<bool>(Weekly::Request_ClaimRewardAndEndWeeklyLeague));
    EXPECT_EQ(1u, paid.size());
    EXPECT_TRUE(Current()) << "kept until the record is on disk";

    recordWritable = true;
    EXPECT_TRUE(Bus().Request<bool>(Weekly::Request_ClaimRewardAndEndWeeklyLeague));
    EXPECT_EQ(1u, paid.size()) << "not paid twice";
    EXPECT_EQ(LeagueLevel::Silver, record->CL) << "moved once";
    EXPECT_FALSE(Current());
}

// The award's one durable step is the record's write. A crash before the league's file lost it leaves the
// awarded league there: the restart shows no ended popup and pays nothing, and the record's id list stays
// as short as the league files, refusing a second award while the league is still in one.
TEST_F(LeaguesManagerTest, AnAwardedLeagueLeftInItsFileIsClearedAtTheRestart) {
    record->IFWL = false;
    Start();
    for (int week = 0; week < 3; ++week) {
        SCOPED_TRACE(week);
        clock->SetUtcNow(Utc(2025, 1, 15 + 7 * week, 20));
        Join();
        auto league = Current();
        clock->SetUtcNow(league->EndDate.AddMinutes(1));
        Bus().Trigger(Weekly::Trigger_EndCurrentWeeklyLeague, 1);
        paid.clear();
        ASSERT_TRUE(Bus().Request<bool>(Weekly::Request_ClaimRewardAndEndWeeklyLeague));
        ASSERT_EQ(1u, paid.size());
        const LeagueLevel moved = record->CL;
        // The kill came before the emptied slot reached the file.
        SavedGroup(Groups::League)->LeagueData = league;
        Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SaveZibPersistentObject, Groups::League);
        Restart();
        EXPECT_FALSE(Current());
        popups.clear();
        paid.clear();
        Bus().Trigger(CoreEvents::GameLobby::Trigger_LobbyEntered);
        Bus().Trigger(CoreEvents::GameLobby::Trigger_LobbyPing);
        ASSERT_TRUE(Pump([&] { return !popups.empty(); })) << Log().Dump();
        EXPECT_EQ((std::vector<std::string>{"LeagueSelectWeeklyPopup"}), PopupNames()) << "no ended popup";
        EXPECT_FALSE(Bus().Request<bool>(Weekly::Request_ClaimRewardAndEndWeeklyLeague));
        EXPECT_TRUE(paid.empty());
        EXPECT_EQ(moved, record->CL) << "moved once";
        EXPECT_EQ(1u, record->ALI.count(league->Id)) << "kept while the file may still hold it";
        // Once the file is written without it, its id goes: one id at most, however many weeks.
        Restart();
        EXPECT_TRUE(record->ALI.empty());
    }
}

// A saved league no visit can run on (no definition, or no scoring status) is ended and cleared at the
// start, whether or not its end has come, so a new league can be joined.
TEST_F(LeaguesManagerTest, ASavedLeagueThatCannotBeSimulatedIsClearedAndANewOneJoins) {
    struct Case {
        const char* name;
        bool ended;
        std::function<void(LeagueInstance&)> damage;
    };
    const std::vector<Case> cases = {
        {"no definition, running", false, [](LeagueInstance& l) { l.LeagueDefinition = nullptr; }},
        {"no definition, ended", true, [](LeagueInstance& l) { l.LeagueDefinition = nullptr; }},
        {"no scoring status, running", false, [](LeagueInstance& l) { l.ScoringStatus = nullptr; }},
        {"no scoring status, ended", true, [](LeagueInstance& l) { l.ScoringStatus = nullptr; }},
    };
    record->IFWL = false;
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Join();
        auto league = Current();
        if (c.ended) {
            league->EndDate = clock->UtcNow().AddMinutes(-1);
        }
        c.damage(*league);
        Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SaveZibPersistentObject, Groups::League);
        Restart();
        EXPECT_FALSE(Current());
        Frames(2);
        EXPECT_EQ(std::string::npos, FileText("Comp.json").find(league->Id));
        popups.clear();
        Bus().Trigger(CoreEvents::GameLobby::Trigger_LobbyEntered);
        Bus().Trigger(CoreEvents::GameLobby::Trigger_LobbyPing);
        ASSERT_TRUE(Pump([&] { return !popups.empty(); })) << Log().Dump();
        EXPECT_EQ((std::vector<std::string>{"LeagueSelectWeeklyPopup"}), PopupNames());
        EXPECT_TRUE(paid.empty());
    }
    Join();
}

// A slow join: the player decided, so nothing offers the league again while it runs, a second join starts
// nothing, and the joining popup's data carries the join so its Continue waits for the outcome.
TEST_F(LeaguesManagerTest, WhileAJoinRunsTheLeagueIsOfferedNoMore) {
    using Platform::Backend::LeagueRoutes;
    server.ForceNeverAnswer(LeagueRoutes::Opponents, true);
    Start();
    const auto offers = [this] {
        return std::count_if(popups.begin(), popups.end(), [](const PushedPopup& p) {
            return p.name == "LeagueSelectWeeklyPopup" || p.name == "LeagueSelectShortPopup";
        });
    };
    const auto joinPopups = [this] {
        return std::count_if(popups.begin(), popups.end(),
                             [](const PushedPopup& p) { return p.name == "LeagueJoinPopup"; });
    };
    Bus().Trigger(Weekly::Trigger_AttemptToJoinWeeklyLeague);
    ASSERT_TRUE(Pump([&] { return server.RequestCount(LeagueRoutes::Opponents) == 1; })) << Log().Dump();
    ASSERT_EQ(1, joinPopups());
    const auto joining = popups.back().dto->Joining;
    ASSERT_TRUE(joining);
    EXPECT_FALSE(joining->IsCompleted());

    struct Case {
        const char* name;
        std::function<void()> ask;
    };
    const std::vector<Case> cases = {
        {"lobby entry", [this] { Bus().Trigger(CoreEvents::GameLobby::Trigger_LobbyEntered); }},
        {"the medallion or the joining popup's close",
         [this] { Bus().Trigger(Weekly::Trigger_WeeklyMedallionPressed); }},
        {"the question after an ended league",
         [this] { EXPECT_FALSE(Bus().Request<bool>(Weekly::Request_CanUserJoinWeeklyLeague)); }},
        {"a second join", [this] { Bus().Trigger(Weekly::Trigger_AttemptToJoinWeeklyLeague); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.ask();
        RunFrames(3);
        EXPECT_EQ(0, offers());
        EXPECT_EQ(1, joinPopups());
    }
    EXPECT_EQ(1, server.RequestCount(LeagueRoutes::Opponents));

    server.ForceNeverAnswer(LeagueRoutes::Opponents, false);
    ASSERT_TRUE(Pump([&] { return joining->IsCompleted(); })) << Log().Dump();
    EXPECT_TRUE(joining->Result());
    ASSERT_TRUE(Current());
    popups.clear();
    Bus().Trigger(Weekly::Trigger_WeeklyMedallionPressed);
    ASSERT_TRUE(Pump([&] { return !popups.empty(); }));
    EXPECT_EQ((std::vector<std::string>{"LeagueLeaderboardPopup"}), PopupNames());
}

// A join that makes no league ends its popup's wait with false, and the league can be offered again.
TEST_F(LeaguesManagerTest, AFailedJoinEndsTheWaitAndTheLeagueIsOfferedAgain) {
    Start();
    // Themes the simulation cannot score make the set-up fail.
    themes.clear();
    Bus().Trigger(Weekly::Trigger_AttemptToJoinWeeklyLeague);
    ASSERT_FALSE(popups.empty());
    const auto joining = popups.back().dto->Joining;
    ASSERT_TRUE(joining);
    ASSERT_TRUE(Pump([&] { return joining->IsCompleted(); })) << Log().Dump();
    EXPECT_FALSE(joining->Result());
    popups.clear();
    Bus().Trigger(Weekly::Trigger_WeeklyMedallionPressed);
    ASSERT_TRUE(Pump([&] { return !popups.empty(); }));
    EXPECT_EQ((std::vector<std::string>{"LeagueSelectWeeklyPopup"}), PopupNames());
}

TEST_F(LeaguesManagerTest, ATestFinishOutsideTheLeaderboardIsRefused) {
    Start();
    Join();
    const auto before = Current()->Users;
    for (const int position : {0, -3, 100}) {
        SCOPED_TRACE(position);
        Bus().Trigger(Weekly::Trigger_EndCurrentWeeklyLeague, position);
        EXPECT_EQ(before, Current()->Users);
    }
    EXPECT_EQ(3u, Log().Count(Platform::LogType::Error, "EndCurrentLeague position"));
}

// The first-league start is used up only by a league that was made.
TEST_F(LeaguesManagerTest, AFailedJoinKeepsTheFirstLeagueStart) {
    settings->LeagueLevelReq = "4";
    Start();
    // Themes the simulation cannot score make the set-up fail.
    themes.clear();
    Bus().Trigger(Weekly::Trigger_AttemptToJoinWeeklyLeague);
    ASSERT_TRUE(Pump([&] { return Log().Contains(Platform::LogType::Error, "JoinLeague exception"); }))
        << Log().Dump();
    EXPECT_FALSE(Current());
    EXPECT_TRUE(record->IFWL);
}

TEST_F(LeaguesManagerTest, BelowTheLevelRequirementNoLeagueIsOffered) {
    record->CurrentLevel = 3;
    Start();
    Bus().Trigger(CoreEvents::GameLobby::Trigger_LobbyEntered);
    RunFrames(5);
    EXPECT_TRUE(popups.empty());
    EXPECT_FALSE(Bus().Request<bool>(Weekly::Request_CanUserJoinWeeklyLeague));
    EXPECT_EQ("4", Bus().Request<std::string>(Weekly::Request_UnlockLevelAsString));
}

// The lobby's medallion is CRM content of the client's own, locked below the league's level.
TEST_F(LeaguesManagerTest, EachStartInjectsTheLeagueMedallionForTheCRMToShow) {
    using namespace VIDazedize::Managers::CRM;
    std::vector<std::shared_ptr<CRMContentDTO>> injected;
    Listen(CoreEvents::CRM::Trigger_InjectLocalCrmData, [&injected](const Platform::ArgsPtr& args) {
        injected.push_back(
            VIDazedize::Utils::Extensions::GetNextArgAndDispose<std::shared_ptr<CRMContentDTO>>(args));
    });
    Start();
    ASSERT_EQ(1u, injected.size());
    const auto& item = injected[0];
    ASSERT_TRUE(item && item->Content && item->Content->LiveOpsCrmContent);
    EXPECT_EQ(CrmType::SaleBanner, item->Type);
    EXPECT_EQ(40, item->Priority);
    EXPECT_EQ(Platform::DateTime::MaxValue, item->EndDate);
    EXPECT_EQ("Leagues", item->Content->ContentID);
    EXPECT_EQ("LeagueMedallion", item->Content->PrefabAddress);
    const auto& buttons = item->Content->LiveOpsCrmContent->Buttons();
    ASSERT_TRUE(buttons && buttons->size() == 1u);
    EXPECT_EQ("CTAButton", (*buttons)[0].Name);
    EXPECT_EQ("League.Trigger_MedallionPressed", (*buttons)[0].EventId);
    ASSERT_TRUE(item->CRMAlternateStates && item->CRMAlternateStates->size() == 1u);
    const auto& locked = (*item->CRMAlternateStates)[0];
    EXPECT_TRUE(locked.Enabled);
    EXPECT_EQ("Locked", locked.Name);
    EXPECT_EQ("LeagueMedallionLocked", locked.ContentPrefabAddress);
    ASSERT_TRUE(locked.Filters && locked.Filters->size() == 1u);
    EXPECT_EQ("gamelevelfe", (*locked.Filters)[0].Property);
    EXPECT_EQ(FilterCondition::lt, (*locked.Filters)[0].Condition);
    EXPECT_EQ("4", (*locked.Filters)[0].Value);
}

} // namespace
} // namespace LeagueManagerTests
