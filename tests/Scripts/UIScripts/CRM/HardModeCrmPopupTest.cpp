/*
 * Drives the hard challenge popup through a live popups manager and checks its buttons, countdown,
 * standings and prize claim. The fixture plays the service: its answers read `league`,
 * `nextLevel`, `previous`, `prizesPaid`, `balances` and `now` at the moment of each request, and
 * its listeners record what the popup sends out. A test builds a league with MakeChallenge or
 * MakeRanked, sets the other fields, calls Open and then lets time pass. `previous` has to be set
 * before Open, because the climb in the standings starts from it. The order of the shown list is
 * also tested alone, through the static MakeDisplayList.
 */
#include "Scripts/UIScripts/CRM/HardChallenge/HardModeCrmPopup.h"

#include "../Leagues/LeagueUiFixture.h"
#include "Core/Managers/UI/PopupTestFamily.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/League/LeaguePopupDTO.h"
#include "Scripts/PlatformCore/Managers/League/LiveOpLeaguesService.h"
#include "Scripts/PlatformCore/Managers/States/LiveOpGameState.h"
#include "Scripts/UIScripts/CRM/HardChallenge/HardChallengeTemplates.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/HardLeagueLeaderboard.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboardSlotBase.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBarCurvy.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBarMarker.h"
#include "Scripts/UIScripts/UiUtils/TimerCounter.h"
#include "TGDataAccess/Models/FeaturePrize.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using LeagueUiTests::LeagueInstanceUser;
using LeagueUiTests::LeagueLevel;
using LeagueUiTests::UserPtr;
using TGDataAccess::Models::FeaturePrize;
using TGDataAccess::Models::FeaturePrizeType;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::UI::Managers::Popups::PopupBase;
using VIDazedize::UI::Managers::Popups::PopupBaseDTO;
using VIDazedize::UI::Managers::Popups::PopupsManager;
using VIDazedize::UI::Utils::CurrencyParticlesDTO;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::States::PreviousLeagueData;
using ZiBPlatform::UI::CRM::HardChallengeTemplates;
using ZiBPlatform::UI::CRM::HardModeCrmPopup;
using ZiBPlatform::UI::Leagues::HardChallengeLeaderboardSlot;

// The usual number of levels in a challenge, and so the number of markers on the bar and the count
// of played levels at which nothing is left to play.
constexpr int kLevels = 5;

// The popup over a live popups manager, pushed as the live-op league service pushes it, with the service's
// answers played by the test: the held league, the next level, the player's standing before the last level
// and the claim, which credits the prizes before answering them, as the service does.
class HardModeCrmPopupTest : public LeagueUiTests::LeagueUiFixture {
protected:
    void SetUp() override {
        LeagueUiFixture::SetUp();
        // These two hold state shared between tests, so they are reset before the manager is made
        // and again in TearDown.
        VIDazedize::UI::Managers::UIStateService::ResetForTests();
        VIDazedize::Managers::LifecycleEvents::LifecycleEventRaiser::ResetForTests();
        HardChallengeLeaderboardSlot::RegisterTemplate();
        HardChallengeTemplates::RegisterAll();
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetPopupsSettings, [](auto&) {
            return Platform::Value(std::make_shared<VIDazedize::Settings::PopupsManagerSettingsBase>());
        });
        Answer(CoreEvents::UI::ScreenContext::Request_CurrentScreenContextd, [](auto&) {
            return Platform::Value(VIDazedize::UI::Managers::Screens::GameSceneContext::Lobby);
        });
        // The test's clock, over the fixture's fixed answer.
        Bus().SetRequestListener(
            CoreEvents::Time::Request_NetworkTime,
            VIDazedize::Managers::RequestHandler(
                this, "now", [this](const Platform::ArgsPtr&) { return Platform::Value(now); }));
        using Keys = CoreEvents::LiveopLeague;
        // Without a league the answer is an empty value and not a null league pointer.
        Answer(Keys::Request_LiveOpLeague, [this](const Platform::ArgsPtr& args) {
            askedLeagues.push_back(Extensions::GetNextArgAndDispose<LeagueLevel>(args));
            return league ? Platform::Value(league) : Platform::Value();
        });
        Answer(Keys::Request_NextLevelIDForLeague, [this](const Platform::ArgsPtr& args) {
            Extensions::Dispose(args);
            return Platform::Value(nextLevel);
        });
        Answer(Keys::Request_LiveOpUserPreState, [this](const Platform::ArgsPtr& args) {
            Extensions::Dispose(args);
            // Counted even when there is no previous standing to give, so a test can tell that the
            // popup asked.
            ++preStateRequests;
            return previous ? Platform::Value(previous) : Platform::Value();
        });
        Answer(Keys::Request_ClaimLiveopPrize, [this](const Platform::ArgsPtr& args) {
            // Recorded before the refusal below, so a refused claim counts as a claim made.
            claimedLeagues.push_back(Extensions::GetNextArgAndDispose<LeagueLevel>(args));
            if (!prizesPaid) {
                return Platform::Value();
            }
            // The credit comes before the answer: with 1000 coins and a prize of 400, the balance
            // is already 1400 when the popup gets the prizes. A fly-up that starts from the
            // balance at that point would start too high.
            for (const auto& prize : *prizesPaid) {
                const auto currency = Extensions::GetCurrencyType(prize.Type);
                balances[currency] = balances[currency] + prize.Value;
            }
            return Platform::Value(*prizesPaid);
        });
        Answer(CoreEvents::Currencies::Request_CurrencyBalance, [this](const Platform::ArgsPtr& args) {
            // A currency without an entry is created here with a default amount, so a test fills
            // in only the ones it looks at.
            return Platform::Value(balances[Extensions::GetNextArgAndDispose<CurrencyType>(args)]);
        });
        Answer(ZiBPlatform::Events::ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup,
               [this](const Platform::ArgsPtr& args) {
                   // Nothing flies in the test. The DTO is kept, and the test calls its OnComplete
                   // to end the fly-up when it chooses.
                   flyups.push_back(
                       Extensions::GetNextArgAndDispose<std::shared_ptr<CurrencyParticlesDTO>>(args));
                   return Platform::Value(true);
               });
        Listen(ZiBPlatform::Events::ZiBPlatformEvents::LobbyActions::Trigger_PlayLeagueLiveOpLevel,
               [this](const Platform::ArgsPtr& args) {
                   // The id is read in a statement of its own because C++ does not fix the order
                   // in which the arguments of one call are evaluated. The second read takes the
                   // last argument and disposes of the set.
                   const auto id = Extensions::GetNextArg<std::string>(args);
                   played.emplace_back(id, Extensions::GetNextArgAndDispose<LeagueLevel>(args));
               });
        Listen(Keys::Trigger_CrmPopupClosed, [this](const Platform::ArgsPtr&) { ++closeActions; });
        Listen(CoreEvents::Gameplay::Trigger_GameQuit, [this](const Platform::ArgsPtr&) { ++quits; });
        Listen(CoreEvents::UI::Trigger_ShowBalanceHeader, [this](const Platform::ArgsPtr& args) {
            balanceHeader.push_back(Extensions::GetNextArgAndDispose<float>(args));
        });
        Listen(CoreEvents::Currencies::Trigger_DisableAllAutoBalanceUpdate,
               [this](const Platform::ArgsPtr&) { ++balanceUpdatesHeld; });
        assets = std::make_unique<UITests::FakeAssets>();
        // Made after the templates, the answers and the assets, so whatever it asks for while
        // starting is there.
        manager = std::make_shared<PopupsManager>();
        manager->StartInitializing();
        RunFrames(1);
    }

    void TearDown() override {
        // The manager goes first, while the assets and templates behind its popups still exist.
        manager->Dispose();
        manager.reset();
        assets.reset();
        Platform::Templates::Clear();
        VIDazedize::UI::Managers::UIStateService::ResetForTests();
        LeagueUiFixture::TearDown();
        VIDazedize::Managers::LifecycleEvents::LifecycleEventRaiser::ResetForTests();
    }

    void Listen(VIDazedize::Managers::EventKey key, std::function<void(const Platform::ArgsPtr&)> f) {
        // The listener is named after the text of its key, so each key needs its own call.
        Bus().AddEventListener(key, EventListener(this, std::string(key.Text()), std::move(f)));
    }

    // A hard challenge of `levels` levels ending on 2026-01-03; the rows are given in the service's order.
    void MakeChallenge(std::vector<UserPtr> rows, int levels = kLevels) {
        // A new definition and a new instance on each call, so a test that loops over cases
        // carries nothing over from the round before.
        definition = std::make_shared<LeagueUiTests::LeagueDefinition>();
        definition->Id = "hard";
        definition->Level = LeagueLevel::LiveOpsHardChallenge;
        definition->InstanceMaxPlayers = static_cast<int>(rows.size());
        // No places for promotion or relegation, so the standings are one plain list.
        definition->PromoteTopCount = 0;
        definition->RelegateBottomCount = 0;
        std::string ids;
        // Five levels give "h1,h2,h3,h4,h5". Nothing else in the definition says how many levels
        // there are.
        for (int i = 1; i <= levels; ++i) {
            ids += (i > 1 ? "," : "") + std::string("h") + std::to_string(i);
        }
        definition->EligibilityFilters.push_back(
            {"levelid", TGDataAccess::Models::FilterCondition::inlist, ids, "string", 0});
        definition->VisualLayout = std::make_shared<TGDataAccess::Models::League::VisualLayout>();
        definition->VisualLayout->DisplayTitle = "Hard Week";
        // `users` and the league hold the same row objects, so a change to users[1] before Open is
        // a change to the league's row.
        users = std::move(rows);
        league = std::make_shared<LeagueUiTests::LeagueInstance>();
        league->Id = "hard-1";
        league->LeagueDefinition = definition;
        league->Users = users;
        // Two days after the default `now`. Tests of an ended league move `now` to 2026-01-04.
        league->EndDate = Platform::DateTime(2026, 1, 3, 0, 0, 0);
    }

    static UserPtr Row(const std::string& id, int s, int ss, int gp = 0) {
        auto row = std::make_shared<LeagueInstanceUser>();
        row->Id = id;
        // "me" is the id that marks the player's own row throughout these tests.
        row->Un = id == "me" ? "me" : "Player " + id;
        row->S = s;
        row->SS = ss;
        row->Gp = gp;
        row->Ll = LeagueLevel::LiveOpsHardChallenge;
        return row;
    }

    // n rows; the player ("me", `gp` levels played) at `playerAt`; everybody's score falls with the place.
    void MakeRanked(int n, int playerAt, int gp) {
        std::vector<UserPtr> rows;
        // Ids are the zero-based places, except for the player. MakeRanked(10, 5, 3) gives "0" to
        // "4", then "me" with S 5 and SS 105 in sixth place, then "6" to "9".
        for (int i = 0; i < n; ++i) {
            rows.push_back(i == playerAt ? Row("me", n - i, 100 + i, gp)
                                         : Row(std::to_string(i), n - i, 100 + i));
        }
        MakeChallenge(rows);
    }

    // Pushed as the service pushes it; the popup once it shows.
    std::shared_ptr<HardModeCrmPopup> Open() {
        // The league also travels in the DTO, yet the popup still asks for it once; the first test
        // checks this through `askedLeagues`.
        auto dto = std::make_shared<ZiBPlatform::Managers::LeaguePopupDTO>();
        dto->LeagueInstance = league;
        dto->Priority = ZiBPlatform::LiveOpLeaguesService::PopupPriority;
        dto->PushThisOverCurrentElement = true;
        dto->ContextId = ZiBPlatform::LiveOpLeaguesService::LeagueContextID;
        Bus().Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(HardModeCrmPopup::TemplateKey), dto);
        // Gives the manager time to load and show the popup. The result is null when it is not
        // showing by then.
        RunFrames(2);
        return Showing<HardModeCrmPopup>(HardModeCrmPopup::TemplateKey);
    }

    template <class T>
    std::shared_ptr<T> Showing(const std::string& name) const {
        for (const auto& element : manager->InstantiatedElements()) {
            // An element that exists but is switched off does not count, so a popup that has
            // closed is not found. A popup of the right name but another class gives null too.
            if (element->Type == name && element->IsOn()) {
                return std::dynamic_pointer_cast<T>(element);
            }
        }
        return nullptr;
    }

    bool SetUpDone(const HardModeCrmPopup& popup) {
        // The task covers the whole set-up of the standings, including the climb of the player's
        // row. The step of the progress bar comes after it, so tests wait a little longer before
        // they look at the markers.
        return RunUntil([&popup] { return popup.LeaderboardTask().IsCompleted(); }, 600);
    }

    static std::vector<bool> Lit(const HardModeCrmPopup& popup) {
        std::vector<bool> lit;
        for (const auto& marker : popup._progressBar->Markers()) {
            lit.push_back(marker->IsActivated());
        }
        return lit;
    }

    // The close plays the popup's out-animation first.
    bool Closes(const HardModeCrmPopup& popup) {
        return RunUntil([&popup] { return !popup.IsOn(); }, 60);
    }

    // Looks at the object and not at whether the button can be pressed: the popup hides its close
    // button while a prize waits to be collected.
    static bool CloseShown(const HardModeCrmPopup& popup) {
        return popup.CloseBtn()->gameObject().activeSelf();
    }

    std::shared_ptr<HardChallengeLeaderboardSlot> BoardRow(const HardModeCrmPopup& popup,
                                                           const std::string& id) const {
        for (const auto& slot : popup._leaderboard->Slots()) {
            // Hidden slots are passed over, so an id left in one of them is not found. The first
            // three places are not in this list at all; they have slots in _topPositionSlots.
            if (slot->gameObject().activeSelf() && slot->UserID() == id) {
                return std::dynamic_pointer_cast<HardChallengeLeaderboardSlot>(slot);
            }
        }
        return nullptr;
    }

    std::shared_ptr<PopupsManager> manager;
    std::unique_ptr<UITests::FakeAssets> assets;
    Platform::DateTime now = Platform::DateTime(2026, 1, 1, 0, 0, 0);
    std::string nextLevel = "h4";
    // Null stands for no previous standing; the popup then shows the row at its present place at
    // once.
    std::shared_ptr<PreviousLeagueData> previous;
    // Empty means that the claim is refused, which is different from a claim paid with an empty
    // list.
    std::optional<std::vector<FeaturePrize>> prizesPaid;
    std::map<CurrencyType, Platform::Decimal> balances;
    std::vector<LeagueLevel> askedLeagues;
    std::vector<LeagueLevel> claimedLeagues;
    std::vector<std::pair<std::string, LeagueLevel>> played;
    std::vector<std::shared_ptr<CurrencyParticlesDTO>> flyups;
    // The number sent with each request to show the balance header.
    std::vector<float> balanceHeader;
    int preStateRequests = 0;
    int closeActions = 0;
    int quits = 0;
    int balanceUpdatesHeld = 0;
};

// ---- the running league

TEST_F(HardModeCrmPopupTest, ARunningLeagueShowsTheCountdownTheProgressAndPlaysTheNextLevel) {
    // Three of five levels are played, and the end is two days away.
    MakeRanked(10, 5, 3);
    auto popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_EQ(askedLeagues, std::vector<LeagueLevel>{LeagueLevel::LiveOpsHardChallenge});
    EXPECT_EQ(popup->_modeSubtitle->text(), "Hard Week");
    EXPECT_TRUE(popup->_timerCounter->IsCounting());
    const auto countdown = popup->_timerCounter->TimerText()->text();
    EXPECT_FALSE(countdown.empty());
    EXPECT_EQ(countdown.find(ZiBPlatform::UI::Utils::TimerCounter::EndedText), std::string::npos);
    EXPECT_EQ(popup->_mainButtonText->text(), "Play");
    EXPECT_TRUE(CloseShown(*popup));
    EXPECT_EQ(popup->NextLevelId(), "h4");
    ASSERT_EQ(popup->_progressBar->Markers().size(), static_cast<std::size_t>(kLevels));
    // Three levels are played but two markers are lit, so that the third can light up as a step
    // while the player watches.
    EXPECT_EQ(Lit(*popup), (std::vector<bool>{true, true, false, false, false})) << "a step short at first";

    ASSERT_TRUE(SetUpDone(*popup));
    AdvanceSeconds(1.6);
    EXPECT_EQ(Lit(*popup), (std::vector<bool>{true, true, true, false, false}))
        << "then the third level's step";
    // Marker positions count from zero, so the bar comes to rest exactly on the third marker.
    EXPECT_FLOAT_EQ(popup->_progressBar->Value(), popup->_progressBar->MarkersPosX()[2]);
    EXPECT_EQ(preStateRequests, 1);

    popup->_mainButton->Press();
    EXPECT_EQ(played,
              (std::vector<std::pair<std::string, LeagueLevel>>{{"h4", LeagueLevel::LiveOpsHardChallenge}}));
    EXPECT_TRUE(Closes(*popup));

    EXPECT_EQ(closeActions, 0) << "playing on is no close of the challenge";
}

TEST_F(HardModeCrmPopupTest, TheMainButtonAndTheCloseButtonFollowTheLeague) {
    struct Case {
        const char* name;
        int gamesPlayed;
        bool ended;
        const char* text;
        bool closeShown;
        int closeActionsOnPress;
        bool closesOnPress;
    };
    // The end of the league decides first: once it is over the text is "Collect", however many
    // levels were played. Before the end it is "Return" when all levels are played, otherwise
    // "Play". "Return" leaves through the close action and "Play" does not. No prizes are set
    // here, so the claim is refused and "Collect" leaves the popup open.
    const Case cases[] = {
        {"levels left", 2, false, "Play", true, 0, true},
        {"all played", kLevels, false, "Return", true, 1, true},
        {"all played after the end", kLevels, true, "Collect", false, 0, false},
        {"ended with levels left", 1, true, "Collect", false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        closeActions = 0;
        played.clear();
        now = c.ended ? Platform::DateTime(2026, 1, 4, 0, 0, 0) : Platform::DateTime(2026, 1, 1, 0, 0, 0);
        MakeRanked(8, 4, c.gamesPlayed);
        auto popup = Open();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->_mainButtonText->text(), c.text);
        EXPECT_EQ(CloseShown(*popup), c.closeShown);
        EXPECT_EQ(popup->TimesUp(), c.ended);
        EXPECT_EQ(popup->AllLevelsPlayed(), c.gamesPlayed >= kLevels);
        popup->_mainButton->Press();
        AdvanceSeconds(0.5);
        EXPECT_EQ(closeActions, c.closeActionsOnPress);
        EXPECT_EQ(!popup->IsOn(), c.closesOnPress);
        EXPECT_EQ(played.size(), std::string(c.text) == "Play" ? 1u : 0u);
        // Clears away the popup that "Collect" left open, so the next case opens a new one.
        Bus().Trigger(CoreEvents::UI::Trigger_ClearPopupManager);
        AdvanceSeconds(0.5);
    }
}

TEST_F(HardModeCrmPopupTest, TheCountdownTurnsAnOpenPopupToCollect) {
    MakeRanked(8, 4, 2);
    // Read when the popup opens, so it starts as a running league with three seconds left.
    now = league->EndDate - Platform::TimeSpan::FromSeconds(3);
    auto popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->_mainButtonText->text(), "Play");
    // The time jumps past the end while only 1.2 s of frames run. A countdown that added up frames
    // would still have 1.8 s to go, so it has to take its time from the network time answer.
    now = league->EndDate + Platform::TimeSpan::FromSeconds(1);
    AdvanceSeconds(1.2);
    EXPECT_TRUE(popup->TimesUp());
    EXPECT_EQ(popup->_mainButtonText->text(), "Collect");
    EXPECT_FALSE(CloseShown(*popup));
    EXPECT_EQ(popup->_timerCounter->TimerText()->text(), ZiBPlatform::UI::Utils::TimerCounter::EndedText);
}

TEST_F(HardModeCrmPopupTest, WithoutALeagueThePopupClosesThroughItsCloseAction) {
    league.reset();
    // A plain DTO instead of the one Open makes, so that no league reaches the popup from either
    // side, by the push or by the request.
    auto dto = std::make_shared<PopupBaseDTO>();
    Bus().Trigger(CoreEvents::UI::Trigger_PushPopup, std::string(HardModeCrmPopup::TemplateKey), dto);
    AdvanceSeconds(0.5);
    EXPECT_FALSE(Showing<HardModeCrmPopup>(HardModeCrmPopup::TemplateKey));
    EXPECT_EQ(closeActions, 1);
    EXPECT_TRUE(played.empty());
}

TEST_F(HardModeCrmPopupTest, TheInfoButtonOpensTheChallengeInfoOverThePopup) {
    MakeRanked(8, 4, 2);
    auto popup = Open();
    ASSERT_TRUE(popup);
    popup->_infoButton->Press();
    AdvanceSeconds(0.5);
    auto info = Showing<PopupBase>(HardChallengeTemplates::TurboChallengeInfoPopupKey);
    ASSERT_TRUE(info);
    ASSERT_TRUE(info->dto());
    // One above the popup's own priority and pushed over the current element, so the info comes in
    // front and the popup waits behind it.
    EXPECT_EQ(info->dto()->Priority, ZiBPlatform::LiveOpLeaguesService::PopupPriority + 1);
    EXPECT_TRUE(info->dto()->PushThisOverCurrentElement);
    EXPECT_EQ(info->ContextId(), ZiBPlatform::LiveOpLeaguesService::LeagueContextID);

    // Back in front, the popup shows the standings again as they are now.
    info->CloseBtn()->Press();
    // The popup sets up its standings again when it comes back, so the test waits for that second
    // set-up before it reads a row.
    ASSERT_TRUE(RunUntil([&popup] { return popup->IsOn(); }, 120));
    ASSERT_TRUE(SetUpDone(*popup));
    auto me = BoardRow(*popup, "me");
    ASSERT_TRUE(me);
    EXPECT_EQ(me->_positionText->text(), "5");
    EXPECT_EQ(preStateRequests, 1) << "no previous standing the second time";
}

// ---- the standings

TEST_F(HardModeCrmPopupTest, TheFirstPlacesHaveSlotsOfTheirOwnAndTheListGoesOnFromTheFourth) {
    // Of the twelve rows three go to the top slots and nine to the scrolling list. The player, at
    // index 7, is in the list.
    MakeRanked(12, 7, 2);
    // Has to happen before Open, which builds the slots from these rows.
    users[1]->Un = "<b>Bold</b>";
    auto popup = Open();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(SetUpDone(*popup));
    ASSERT_EQ(popup->_topPositionSlots.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const auto& slot = popup->_topPositionSlots[static_cast<std::size_t>(k)];
        EXPECT_EQ(slot->UserID(), users[static_cast<std::size_t>(k)]->Id);
        EXPECT_EQ(slot->Index(), k);
        EXPECT_EQ(slot->_positionText->text(), std::to_string(k + 1));
    }
    EXPECT_EQ(popup->_topPositionSlots[1]->_nameText->text(), "<b>Bold</b>") << "shown as typed";
    // With rich text on, the tags would vanish and the name would come out bold.
    EXPECT_FALSE(popup->_topPositionSlots[1]->_nameText->richText());

    const auto& rest = popup->_leaderboard->Users();
    ASSERT_EQ(rest.size(), 9u);
    EXPECT_EQ(rest.front()->Id, users[3]->Id);
    auto fourth = BoardRow(*popup, users[3]->Id);
    ASSERT_TRUE(fourth);
    // The index counts within the scrolling list, while the position text counts within the whole
    // league: index 0 there is place 4.
    EXPECT_EQ(fourth->Index(), 0);
    EXPECT_EQ(fourth->_positionText->text(), "4");
    auto me = BoardRow(*popup, "me");
    ASSERT_TRUE(me);
    EXPECT_EQ(me->_positionText->text(), "8");
    // The row's own Un is "me", so the player's shown name does not come from the row.
    EXPECT_EQ(me->_nameText->text(), "Me Myself");
    EXPECT_EQ(popup->_leaderboard->PlayerSlot(), me);
    EXPECT_FALSE(popup->UserTop3());
}

TEST_F(HardModeCrmPopupTest, ARiseFromSeventhToFourthClimbsWhileTheTimeCounts) {
    // After the level: three ahead, the player on 3 levels in 160 s, three it passed, the rest behind.
    std::vector<UserPtr> rows{Row("a", 5, 300), Row("b", 5, 310), Row("c", 4, 320), Row("me", 3, 160, 3),
                              Row("d", 3, 200), Row("e", 3, 210), Row("f", 3, 220), Row("g", 1, 50),
                              Row("h", 1, 60),  Row("i", 0, 0),   Row("j", 0, 0),   Row("k", 0, 0)};
    MakeChallenge(rows);
    previous = std::make_shared<PreviousLeagueData>();
    // An S of 2 belongs below the three rows with 3 and above those with 1, which makes index 6,
    // the seventh place. The new S of 3 puts the player at index 3, the fourth place.
    previous->S = 2;
    previous->SS = 100;
    auto popup = Open();
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->ShownList().size(), rows.size());
    std::vector<std::string> order;
    for (const auto& row : popup->ShownList()) {
        order.push_back(row->Id);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "me", "g", "h", "i", "j", "k"}));
    EXPECT_EQ(popup->PreviousPlayerIndex(), 6);
    EXPECT_EQ(popup->NewPlayerIndex(), 3);
    // The same slot is followed from here to the end of the test: it moves up the list and is not
    // replaced by another.
    auto row = BoardRow(*popup, "me");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->_positionText->text(), "7") << "first at the old place";
    // The old SS of 100 reads as 01:40, and the new one of 160 will read as 02:40.
    EXPECT_EQ(row->_timeText->text(), "01:40") << "with the old time";
    EXPECT_EQ(Lit(*popup), (std::vector<bool>{true, true, false, false, false}));

    const float startY = row->transform().position().y;
    bool countedWhileClimbing = false;
    bool movedWhileClimbing = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Both flags are set only while the set-up task is still running, so a time or a
            // position that changed after the climb would not count.
            const auto& shown = row->_timeText->text();
            const bool climbing = !popup->LeaderboardTask().IsCompleted();
            // Comparing the texts works because both have the same width, so their order as
            // strings is their order as times.
            countedWhileClimbing =
                countedWhileClimbing || (climbing && shown != "01:40" && shown != "02:40" && shown > "01:40");
            // More than one unit of height, so a tiny difference in the float is not taken for a
            // move.
            movedWhileClimbing =
                movedWhileClimbing || (climbing && row->transform().position().y > startY + 1.0f);
            return !climbing;
        },
        600));
    EXPECT_TRUE(movedWhileClimbing);
    EXPECT_TRUE(countedWhileClimbing) << "the time counts while the row climbs";
    EXPECT_EQ(row->_positionText->text(), "4");
    // The place in the whole league, while the next check uses row 0 of the scrolling list; the
    // three top slots make the difference.
    EXPECT_EQ(row->DisplayIndex(), 3);
    EXPECT_FLOAT_EQ(row->transform().localPosition().y, popup->_leaderboard->GetYPositionForSlotIndex(0))
        << "the scrolling list's first row";
    EXPECT_GT(row->transform().position().y, startY);
    EXPECT_EQ(popup->_leaderboard->Users().front()->Id, "me") << "the league's own order again";
    // The bar has not moved yet. Its step from two markers to three starts only when the climb is
    // over.
    EXPECT_EQ(Lit(*popup), (std::vector<bool>{true, true, false, false, false}));

    // Time enough for the counter to reach its end and for the bar to take its step.
    AdvanceSeconds(2.0);
    EXPECT_EQ(row->_timeText->text(), "02:40");
    EXPECT_EQ(row->ShownSeconds(), 160);
    EXPECT_EQ(Lit(*popup), (std::vector<bool>{true, true, true, false, false})) << "one step on";
}

TEST_F(HardModeCrmPopupTest, APlayerInTheTopThreeCountsItsTimeInItsTopSlot) {
    std::vector<UserPtr> rows{Row("a", 5, 300), Row("me", 4, 250, 4), Row("b", 3, 100),
                              Row("c", 3, 120), Row("d", 2, 80),      Row("e", 1, 10)};
    MakeChallenge(rows);
    // The old SS of 190 reads as 03:10 and the new one of 250 as 04:10.
    previous = std::make_shared<PreviousLeagueData>();
    previous->S = 3;
    previous->SS = 190;
    auto popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->UserTop3());
    // For a place in the first three the player's slot is the fixed top slot, not a row of the
    // list.
    ASSERT_EQ(popup->PlayerSlot(), popup->_topPositionSlots[1]);
    const auto& slot = popup->_topPositionSlots[1];
    EXPECT_EQ(slot->_timeText->text(), "03:10");
    AdvanceSeconds(1.0);
    EXPECT_TRUE(slot->_top3PlayerFX->activeSelf());
    // Only the time and the bar change here. The top slots show the present places from the start,
    // so there is no climb.
    EXPECT_EQ(slot->_positionText->text(), "2") << "no move";
    ASSERT_TRUE(SetUpDone(*popup));
    EXPECT_EQ(slot->_timeText->text(), "04:10");
    AdvanceSeconds(1.6);
    EXPECT_EQ(Lit(*popup), (std::vector<bool>{true, true, true, true, false}));
}

// One row of the table: the league as it stands, the player's earlier S, and what the list should
// be. Indexes count from zero, and -1 means that the player is not in the league.
struct DisplayCase {
    const char* name;
    std::vector<std::pair<std::string, int>> users; // id and S, in the league's order
    int previousS;                                  // -1: no previous standing
    std::vector<std::string> shown;
    int previousIndex;
    int newIndex;
    bool top3;
};

class HardModeDisplayList : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(HardModeDisplayList, ThePlayerIsShownAtThePlaceOfItsPreviousScore) {
    const auto& c = GetParam();
    HardModeCrmPopup::UserList users;
    for (const auto& [id, s] : c.users) {
        // Only the id and S are filled in; the place in the list is found from these two.
        auto row = std::make_shared<LeagueInstanceUser>();
        row->Id = id;
        row->S = s;
        users.push_back(row);
    }
    PreviousLeagueData previous;
    previous.S = c.previousS;
    // A negative number in the table turns into a null previous standing.
    const auto list = HardModeCrmPopup::MakeDisplayList(users, "me", c.previousS < 0 ? nullptr : &previous);
    std::vector<std::string> shown;
    for (const auto& row : list.Users) {
        shown.push_back(row->Id);
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(list.PreviousPlayerIndex, c.previousIndex);
    EXPECT_EQ(list.NewPlayerIndex, c.newIndex);
    EXPECT_EQ(list.UserTop3, c.top3);
    // Stops here when the record and the expected index disagree, because the checks below use the
    // index to reach into `users`.
    ASSERT_EQ(list.PlayerRecord != nullptr, c.newIndex >= 0);
    if (list.PlayerRecord) {
        EXPECT_EQ(list.PlayerRecord, users[static_cast<std::size_t>(c.newIndex)]) << "the live record";
        for (const auto& row : list.Users) {
            // The old S is put on a copy for display. Written into the league's own row, it would
            // change the live standing and leave nothing to climb to.
            if (c.previousS >= 0 && row->Id == "me") {
                EXPECT_NE(row, list.PlayerRecord) << "a copy with the old score";
                EXPECT_EQ(row->S, c.previousS);
            }
        }
    }
}

// The old place is found by taking the player out and going to the first row with a lower S, so
// equal rows stay ahead. In the second case the old S is 5 and the others have 9, 8, 7, 6, 5, 1;
// the first lower one is the 1, which gives index 5. When nobody is lower, as in the third case,
// the old place is the last. A player now in the first three is shown at the new place, though the
// old index is still reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, HardModeDisplayList,
    ::testing::Values(
        DisplayCase{"rose into the first three: shown where it is now",
                    {{"a", 9}, {"me", 5}, {"b", 5}, {"c", 4}, {"d", 2}},
                    3,
                    {"a", "me", "b", "c", "d"},
                    3,
                    1,
                    true},
        DisplayCase{"rose past the rest to the last place before the lower scores",
                    {{"a", 9}, {"b", 8}, {"c", 7}, {"me", 6}, {"d", 6}, {"e", 5}, {"f", 1}},
                    5,
                    {"a", "b", "c", "d", "e", "me", "f"},
                    5,
                    3,
                    false},
        DisplayCase{"nobody below: the old place is the last",
                    {{"a", 9}, {"b", 8}, {"c", 7}, {"me", 6}, {"d", 5}},
                    5,
                    {"a", "b", "c", "d", "me"},
                    4,
                    3,
                    false},
        DisplayCase{"no change",
                    {{"a", 9}, {"b", 8}, {"c", 7}, {"d", 7}, {"me", 4}, {"e", 1}},
                    3,
                    {"a", "b", "c", "d", "me", "e"},
                    4,
                    4,
                    false},
        DisplayCase{
            "without a previous standing", {{"a", 9}, {"me", 5}, {"b", 1}}, -1, {"a", "me", "b"}, 1, 1, true},
        DisplayCase{"without the player", {{"a", 9}, {"b", 5}}, 3, {"a", "b"}, -1, -1, false}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so the colons and spaces of
        // the case names are replaced. The cast is needed because isalnum is undefined for a
        // negative char.
        std::string name = info.param.name;
        for (auto& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

// ---- the prizes

// The prizes' fly-ups end together or one after the other (the gap in seconds).
class HardModeCollect : public HardModeCrmPopupTest, public ::testing::WithParamInterface<double> {};

TEST_P(HardModeCollect, CollectPaysOnceFliesFromThePlayersRowAndQuitsOnce) {
    // One day after the end, with all five levels played, so the popup opens on "Collect".
    now = Platform::DateTime(2026, 1, 4, 0, 0, 0);
    MakeRanked(10, 5, kLevels);
    prizesPaid = std::vector<FeaturePrize>{{Platform::Decimal(400), FeaturePrizeType::Coins},
                                           {Platform::Decimal(2), FeaturePrizeType::TicketsMajor}};
    // The amounts before the claim. The fly-ups have to start from these and not from the credited
    // 1400 and 5.
    balances[CurrencyType::PlayMoneyCoins] = Platform::Decimal(1000);
    balances[CurrencyType::TicketsMajor] = Platform::Decimal(3);
    auto popup = Open();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(SetUpDone(*popup));
    EXPECT_EQ(popup->_mainButtonText->text(), "Collect");
    EXPECT_FALSE(CloseShown(*popup));

    popup->_mainButton->Press();
    // The claimed look comes with the press itself, before the claim has gone out, so a second
    // press cannot start another claim.
    EXPECT_TRUE(popup->PrizeClaimed());
    EXPECT_EQ(popup->_mainButtonText->text(), "Return");
    EXPECT_TRUE(CloseShown(*popup));
    EXPECT_EQ(balanceHeader, std::vector<float>{6.0f});
    EXPECT_TRUE(claimedLeagues.empty()) << "the balance bar shows first";
    // The claim follows a short wait after the balance header. Automatic balance updates are held
    // by then, so the header does not show the new amounts before the fly-ups arrive.
    AdvanceSeconds(0.35);
    EXPECT_EQ(balanceUpdatesHeld, 1);
    EXPECT_EQ(claimedLeagues, std::vector<LeagueLevel>{LeagueLevel::LiveOpsHardChallenge});
    ASSERT_EQ(flyups.size(), 2u);

    auto row = BoardRow(*popup, "me");
    ASSERT_TRUE(row);
    EXPECT_EQ(popup->PlayerSlot(), row);
    const std::pair<CurrencyType, int> expected[] = {{CurrencyType::PlayMoneyCoins, 1000},
                                                     {CurrencyType::TicketsMajor, 3}};
    for (std::size_t i = 0; i < flyups.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& flyup = flyups[i];
        EXPECT_EQ(flyup->CurrencyType, expected[i].first);
        EXPECT_EQ(flyup->StartingCurrency, Platform::Decimal(expected[i].second)) << "the balance before";
        EXPECT_EQ(flyup->CurrencyAmount, (*prizesPaid)[i].Value);
        EXPECT_FLOAT_EQ(flyup->TextJumpAmount, 100.0f);
        // Each currency has its own spot on the row, and the particles start from the spot of the
        // currency they carry.
        const auto from = row->RewardPosition(flyup->CurrencyType).position();
        EXPECT_FLOAT_EQ(flyup->SpawnPosition.x, from.x);
        EXPECT_FLOAT_EQ(flyup->SpawnPosition.y, from.y);
        ASSERT_TRUE(flyup->OnComplete);
    }
    // Makes sure that the two places really differ; otherwise the position checks above would pass
    // for any row.
    const auto elsewhere =
        popup->_topPositionSlots[0]->RewardPosition(CurrencyType::PlayMoneyCoins).position();
    EXPECT_NE(flyups[0]->SpawnPosition.y, elsewhere.y) << "from the player's row, not another";

    flyups[0]->OnComplete(flyups[0]);
    if (GetParam() > 0.0) {
        AdvanceSeconds(GetParam());
    }
    flyups[1]->OnComplete(flyups[1]);
    EXPECT_TRUE(popup->IsOn()) << "closes 300 ms after the first fly-up";
    // The 300 ms run from the first fly-up, whatever the second does. With a gap of 0.1 s another
    // 0.22 s are left, and without one 0.32 s; both end 0.32 s after the first.
    AdvanceSeconds(0.3 - GetParam() + 0.02);
    EXPECT_TRUE(Closes(*popup));

    EXPECT_EQ(quits, 1);
    // A second quit, set off by the second fly-up, would show up within this extra second.
    AdvanceSeconds(1.0);
    EXPECT_EQ(quits, 1) << "once, not once per prize";
    EXPECT_EQ(claimedLeagues.size(), 1u);
    // After a paid claim the popup leaves through the game quit and not through its close action.
    EXPECT_EQ(closeActions, 0);
}

// Both gaps are shorter than the 300 ms delay, so the second fly-up ends while the popup is still
// open.
INSTANTIATE_TEST_SUITE_P(FlyUpEnds, HardModeCollect, ::testing::Values(0.0, 0.1), [](const auto& info) {
    return info.param > 0.0 ? std::string("OneAfterTheOther") : std::string("Together");
});

TEST_F(HardModeCrmPopupTest, ARefusedClaimLeavesTheClaimedLookWithTheCloseButton) {
    // `prizesPaid` stays empty, so the claim gets an empty answer. Two levels are left unplayed,
    // and the player can still collect because the time is up.
    now = Platform::DateTime(2026, 1, 4, 0, 0, 0);
    MakeRanked(10, 5, 3);
    auto popup = Open();
    ASSERT_TRUE(popup);
    popup->_mainButton->Press();
    AdvanceSeconds(0.5);
    EXPECT_EQ(claimedLeagues.size(), 1u);
    EXPECT_TRUE(flyups.empty());
    EXPECT_TRUE(popup->IsOn());
    EXPECT_TRUE(popup->PrizeClaimed());
    EXPECT_EQ(popup->_mainButtonText->text(), "Return");
    EXPECT_TRUE(CloseShown(*popup));
    EXPECT_EQ(quits, 0);

    // The button now works as "Return": it closes the popup through the close action and sends
    // neither a claim nor a quit.
    popup->_mainButton->Press();
    EXPECT_TRUE(Closes(*popup));
    EXPECT_EQ(claimedLeagues.size(), 1u) << "no second claim";
    EXPECT_EQ(closeActions, 1);
    EXPECT_EQ(quits, 0);
}

} // namespace
