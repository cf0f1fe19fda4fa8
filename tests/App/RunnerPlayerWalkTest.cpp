// The whole game walked as a player walks it, against the backend stand-in with all its CRM content: levels
// with their popups, the lobby and each of its buttons, the shop, the passport, the settings, profile and
// support, the league, the journey and a pachinko machine, the hard challenge locked and unlocked, a restart.
// Each step looks as its reference picture "Walk<Step>", logs no missing asset, no request type error and no
// error it does not expect, and draws nothing outside the frame of the screen or popup it belongs to.
#include "Core/Events/CoreEvents.h"
#include "Platform/Backend/CrmRoutes.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/SceneDrawer.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "PlayerWalk.h"
#include "RecordedPlay.h"
#include "References.h"
#include "RunnerGameFixture.h"
#include "Scripts/Gameplay/RecordedLevels.h"
#include "Scripts/UIScripts/CRM/CRMBannerBase.h"
#include "Scripts/UIScripts/CRM/CrmMedallionContainer.h"
#include "Scripts/UIScripts/CRM/HardChallenge/HardChallengeMedallion.h"
#include "Scripts/UIScripts/CRM/HardChallenge/HardModeCrmPopup.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoCRMPopup.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoJourneyMedallion.h"
#include "Scripts/UIScripts/FX/CustomButton.h"
#include "Scripts/UIScripts/Leagues/Joining/LeagueJoiningPopup.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboardPopup.h"
#include "Scripts/UIScripts/Leagues/NotJoined/LeagueNotJoinedPopup.h"
#include "Scripts/UIScripts/Lobby/LobbyBottomBar.h"
#include "Scripts/UIScripts/Lobby/LobbyTopBar.h"
#include "Scripts/UIScripts/Popups/BonusWheel/BonusWheelPopup.h"
#include "Scripts/UIScripts/Popups/CustomerSupportPopup.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LCLeague.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LevelCompletePopup.h"
#include "Scripts/UIScripts/Popups/Settings/LobbySettingsPopup.h"
#include "Scripts/UIScripts/Profile/ProfilePopup.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreen.h"
#include "Scripts/UIScripts/Screens/Lobby/LobbyScreen.h"
#include "Scripts/UIScripts/Screens/Lobby/PassportScreen.h"
#include "Scripts/UIScripts/Screens/Pachinko/PachinkoGameplayScreen.h"
#include "Scripts/UIScripts/Screens/Shop/ShopScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using VIDazedize::Events::CoreEvents;
using VIDazedize::UI::Managers::Popups::PopupBase;
using ZiBPlatform::UI::Popups::LevelCompletePopup;
using ZiBPlatform::UI::Screens::GameplayScreen;
using ZiBPlatform::UI::Screens::LobbyScreen;

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += "  " + line + "\n";
    }
    return text;
}

class RunnerPlayerWalkTest : public RunnerTests::RunnerGameFixture {
protected:
    void SetUp() override {
        RunnerGameFixture::SetUp();
        // A player meets the stand-in's whole CRM content.
        server.Crm().SetResponse(
            Platform::PackagedAssets::ReadAllText(Platform::Backend::CrmRoutes::FixturePath));
        walkLog = std::make_unique<RunnerTests::WalkLog>(Log());
    }

    // One step of the walk, checked where it stands; with a picture, compared with "Walk<step>" too.
    // `expected`: parts of log lines this step is known to write (a fault still open), let through.
    void Step(const std::string& name, bool picture = true, const std::vector<std::string>& expected = {}) {
        SCOPED_TRACE(name);
        RunFrames(2);
        const auto offences = walkLog->Offences(expected);
        EXPECT_TRUE(offences.empty()) << name << " logged:\n" << Lines(offences);
        const auto outside = RunnerTests::ElementsOutsideTheirFrames(App().ActiveScene());
        EXPECT_TRUE(outside.empty()) << name << " draws outside its frame:\n" << Lines(outside);
        if (picture) {
            RunnerTests::ExpectMatchesReference(
                drawer.Draw(App().ActiveScene(), RunnerTests::kPictureWidth, RunnerTests::kPictureHeight),
                "Walk" + name);
        }
    }

    // The popups showing and taking touches now.
    std::vector<std::shared_ptr<PopupBase>> OpenPopups() {
        std::vector<std::shared_ptr<PopupBase>> open;
        for (const auto& popup : App().ActiveScene().FindObjectsOfType<PopupBase>()) {
            if (popup->gameObject().activeInHierarchy() && popup->IsInitialised()) {
                open.push_back(popup);
            }
        }
        return open;
    }
    bool AnyPopup() {
        return !OpenPopups().empty() || Bus().Request<bool>(CoreEvents::UI::Request_IsPopupShowingOrInQueue);
    }

    // Closes the top-most popup that shows a usable close button; false when none did.
    bool CloseTheTopPopup() {
        for (const auto& popup : OpenPopups()) {
            const auto& close = popup->CloseBtn();
            if (close && close->gameObject().activeInHierarchy() && close->IsInteractable() &&
                RunnerTests::TapOn(App(), close->gameObject(), 2)) {
                RunFrames(30);
                return true;
            }
        }
        return false;
    }

    // Popups that come by themselves (offers, CRM content, prompts) closed until none shows for a while.
    void CloseWhatComes(int quietFrames = 90) {
        int quiet = 0;
        for (int frame = 0; frame < 60 * 60 && quiet < quietFrames; ++frame) {
            if (CloseTheTopPopup()) {
                quiet = 0;
                continue;
            }
            quiet = AnyPopup() ? 0 : quiet + 1;
            App().WaitForMainThreadWork(0.001);
            RunFrames(1);
        }
    }

    // The popup of that type, once it takes touches and its opening has settled; null when it never came.
    template <class T>
    std::shared_ptr<T> Opened(double deadlineSeconds = RunnerTests::kBootDeadlineSeconds) {
        std::shared_ptr<T> popup;
        RunUntilAnswered(
            [&] {
                popup = Showing<T>();
                return popup && popup->IsInitialised();
            },
            deadlineSeconds);
        if (popup) {
            RunFrames(60);
        }
        return popup;
    }

    // The lobby, its own popups closed and its fade-in over.
    std::shared_ptr<LobbyScreen> TheLobby() {
        std::shared_ptr<LobbyScreen> lobby;
        EXPECT_TRUE(RunUntilAnswered([&] {
            lobby = Showing<LobbyScreen>();
            return lobby && lobby->IsInitialised();
        })) << Log().Dump();
        CloseWhatComes();
        EXPECT_TRUE(RunUntil([&] { return lobby->_contentCanvasGroup->alpha() >= 1.0f; }, 120));
        RunFrames(60);
        return lobby;
    }

    // The current level played as a player plays it: each board by its recorded solution, what pops up
    // between them closed, then the level-complete popup (and its league page) gone through.
    void PlayTheLevel(int level, bool picture) {
        SCOPED_TRACE(level);
        const auto solution = GameplayTests::Solution(level);
        auto camera = Platform::Camera::main();
        ASSERT_TRUE(camera);
        for (std::size_t b = 0; b < solution.Boards.size(); ++b) {
            std::shared_ptr<ZiBPlatform::Gameplay::Gameboard> board;
            ASSERT_TRUE(RunUntilAnswered([&] {
                CloseTheTopPopup();
                board = Board();
                return Showing<GameplayScreen>() && board && board->IsReady() && board->MovesTaken == 0 &&
                       !AnyPopup();
            })) << Log().Dump();
            RunFrames(30);
            if (b == 0) {
                Step("Level" + std::to_string(level), picture);
            }
            RunnerTests::PlayRecordedMoves(App(), *camera, *board, solution.Boards[b].Moves);
            ASSERT_TRUE(
                RunUntil([&] { return Board() != board || board->ActivePhysicsPieces.empty(); }, 900));
        }
        std::shared_ptr<LevelCompletePopup> popup;
        ASSERT_TRUE(RunUntilAnswered([&] { return (popup = Showing<LevelCompletePopup>()) != nullptr; }))
            << Log().Dump();
        RunFrames(90);
        Step("Level" + std::to_string(level) + "Complete", picture);
        ASSERT_TRUE(FinishTheLevelCompletePopup()) << Log().Dump();
        // In a league the page goes on by itself to the points and the row's climb; its "Next" goes on.
        const auto& page = popup->_lcLeague;
        const auto pageDone = [&] {
            return page && page->LeagueEnabled() && page->AnimationFinished() &&
                   page->_ctaButton->gameObject().activeInHierarchy() && page->_ctaButton->IsInteractable();
        };
        if (RunUntil([&] { return Showing<LevelCompletePopup>() == nullptr || pageDone(); }, 60 * 20) &&
            Showing<LevelCompletePopup>()) {
            Step("Level" + std::to_string(level) + "LeaguePage", picture);
            ASSERT_TRUE(TapOn(popup->_lcLeague->_ctaButton->gameObject())) << "the first Next press is taken";
            ASSERT_TRUE(RunUntil([&] { return Showing<LevelCompletePopup>() == nullptr; }, 600))
                << "the first Next press goes on";
        }
    }

    // After a level: the next one starts, or the lobby comes, whose Play starts it.
    void GoOnToTheNextLevel() {
        ASSERT_TRUE(RunUntilAnswered([&] {
            CloseTheTopPopup();
            return (Showing<GameplayScreen>() && Board()) || Showing<LobbyScreen>();
        })) << Log().Dump();
        if (auto lobby = Showing<LobbyScreen>(); lobby && !Showing<GameplayScreen>()) {
            lobby = TheLobby();
            ASSERT_TRUE(TapOn(lobby->_playGameButton->gameObject())) << Log().Dump();
        }
    }

    void PlayLevels(int first, int last, const std::vector<int>& pictured) {
        for (int level = first; level <= last; ++level) {
            const bool picture = std::find(pictured.begin(), pictured.end(), level) != pictured.end();
            ASSERT_NO_FATAL_FAILURE(PlayTheLevel(level, picture));
            if (level < last) {
                ASSERT_NO_FATAL_FAILURE(GoOnToTheNextLevel());
            }
        }
    }

    template <class T>
    std::shared_ptr<T> Medallion(const char* key) {
        std::shared_ptr<T> found;
        RunUntilAnswered([&] {
            auto container =
                App().ActiveScene().FindObjectOfType<ZiBPlatform::UI::CRM::CrmMedallionContainer>();
            found = container ? std::dynamic_pointer_cast<T>(container->BannerFor(key)) : nullptr;
            return found && found->gameObject().activeInHierarchy();
        });
        return found;
    }

    Platform::SceneDrawer drawer;
    // Made once the fixture's log capture is.
    std::unique_ptr<RunnerTests::WalkLog> walkLog;
};

} // namespace

// A new player's first six levels, from the first start on: the first-time level, the level-complete popups
// with their chests and stamps, London's theme transition, the tournament offer and what else comes.
TEST_F(RunnerPlayerWalkTest, LevelsOneToSixAsANewPlayerMeetsThem) {
    game->LoadMainScene(App());
    ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    AnswerTheNotificationPromptBeforehand();
    PlayLevels(1, 6, {1, 4});
}

// Levels seven to twelve, past the hard challenge's level, in the lobby between them where the game goes
// there.
TEST_F(RunnerPlayerWalkTest, LevelsSevenToTwelve) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobbyAt(7));
    AnswerTheNotificationPromptBeforehand();
    auto lobby = TheLobby();
    ASSERT_TRUE(lobby);
    ASSERT_TRUE(TapOn(lobby->_playGameButton->gameObject())) << Log().Dump();
    PlayLevels(7, 12, {12});
}

// The lobby at level 12 and each of its buttons, with what they open.
TEST_F(RunnerPlayerWalkTest, TheLobbyAndEachOfItsButtons) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobbyAt(12));
    auto lobby = TheLobby();
    ASSERT_TRUE(lobby);
    Step("Lobby");
    {
        // Nothing of the lobby, its bars and its medallions lies over anything else, and no text is cut.
        std::vector<const Platform::SceneObject*> roots{&lobby->gameObject()};
        for (const Platform::Component* bar :
             {static_cast<const Platform::Component*>(
                  App().ActiveScene().FindObjectOfType<ZiBPlatform::UI::Lobby::LobbyTopBar>().get()),
              static_cast<const Platform::Component*>(
                  App().ActiveScene().FindObjectOfType<ZiBPlatform::UI::Lobby::LobbyBottomBar>().get())}) {
            if (bar) {
                roots.push_back(&bar->gameObject());
            }
        }
        const auto faults = RunnerTests::OverlapsAndCutTexts(roots);
        EXPECT_TRUE(faults.empty()) << Lines(faults);
    }

    ASSERT_TRUE(TapOn(lobby->_dailyLoginButton->gameObject()));
    ASSERT_TRUE(Opened<ZiBPlatform::UI::Popups::DailyLoginPopup>()) << Log().Dump();
    Step("DailyLogin");
    CloseWhatComes();

    ASSERT_TRUE(TapOn(lobby->_bonusWheelButton->gameObject()));
    if (Opened<VIDazedize::UI::Managers::Popups::BonusWheelPopup>(2)) {
        Step("BonusWheel");
    }
    CloseWhatComes();

    // Each screen brings its own bottom bar: the one showing is tapped.
    const auto bottom = [this] { return Showing<ZiBPlatform::UI::Lobby::LobbyBottomBar>(); };
    ASSERT_TRUE(bottom());
    ASSERT_TRUE(TapOn(bottom()->_shopButton->gameObject()));
    std::shared_ptr<ZiBPlatform::UI::Screens::ShopScreen> shop;
    ASSERT_TRUE(RunUntilAnswered(
        [&] { return (shop = Showing<ZiBPlatform::UI::Screens::ShopScreen>()) != nullptr; }));
    ASSERT_TRUE(RunUntil([&] { return !shop->FocusScrollRunning(); }, 240));
    RunFrames(60);
    Step("Shop");
    ASSERT_TRUE(bottom());
    ASSERT_TRUE(TapOn(bottom()->_passportButton->gameObject()));
    ASSERT_TRUE(RunUntilAnswered([&] { return Showing<ZiBPlatform::UI::PassportScreen>() != nullptr; }));
    // The book opens before its pages show.
    RunFrames(300);
    Step("Passport");
    ASSERT_TRUE(bottom());
    ASSERT_TRUE(TapOn(bottom()->_mapScreenButton->gameObject()));
    lobby = TheLobby();
    ASSERT_TRUE(lobby);

    auto top = App().ActiveScene().FindObjectOfType<ZiBPlatform::UI::Lobby::LobbyTopBar>();
    ASSERT_TRUE(top);
    ASSERT_TRUE(RunUntil([&] { return top->_settingsButton->IsInteractable(); }, 600));
    ASSERT_TRUE(TapOn(top->_settingsButton->gameObject()));
    auto settings = Opened<ZiBPlatform::UI::Popups::LobbySettingsPopup>();
    ASSERT_TRUE(settings) << Log().Dump();
    Step("Settings");
    ASSERT_TRUE(TapOn(settings->ProfileButton()->gameObject()));
    ASSERT_TRUE(Opened<ZiBPlatform::UI::Profile::ProfilePopup>()) << Log().Dump();
    Step("Profile");
    ASSERT_TRUE(CloseTheTopPopup());
    settings = Opened<ZiBPlatform::UI::Popups::LobbySettingsPopup>();
    ASSERT_TRUE(settings) << Log().Dump();
    ASSERT_TRUE(TapOn(settings->SupportButton()->gameObject()));
    ASSERT_TRUE(Opened<ZiBPlatform::UI::Popups::CustomerSupportPopup>()) << Log().Dump();
    // No picture: its text field's caret blinks.
    Step("Support", false);
    CloseWhatComes();

    // The hard challenge is open at level 12.
    auto hard = Medallion<ZiBPlatform::UI::CRM::HardChallengeMedallion>("HardChallengeMedallion");
    ASSERT_TRUE(hard) << Log().Dump();
    ASSERT_TRUE(TapOn(hard->gameObject()));
    ASSERT_TRUE(Opened<ZiBPlatform::UI::CRM::HardModeCrmPopup>()) << Log().Dump();
    // No picture: its countdown runs on the real date.
    // The unlocked challenge's popup reports a display of an item without an id; still to be found.
    Step("HardChallenge", false, {"[CRM] cannot track crm as item or id is null"});
    CloseWhatComes();

    // The journey's popup and its first machine.
    auto journey =
        Medallion<ZiBPlatform::CRM::Pachinko::PachinkoJourneyMedallion>("JourneyWonderlandMedallion");
    ASSERT_TRUE(journey) << Log().Dump();
    ASSERT_TRUE(TapOn(journey->gameObject()));
    auto journeyPopup = Opened<ZiBPlatform::CRM::Pachinko::PachinkoCRMPopup>();
    ASSERT_TRUE(journeyPopup) << Log().Dump();
    Step("Journey");
    ASSERT_TRUE(RunUntil([&] { return journeyPopup->_pachinkoLBtn->IsInteractable(); }, 600));
    ASSERT_TRUE(TapOn(journeyPopup->_pachinkoLBtn->gameObject()));
    std::shared_ptr<ZiBPlatform::UI::Screens::PachinkoGameplayScreen> machine;
    ASSERT_TRUE(RunUntilAnswered([&] {
        machine = Showing<ZiBPlatform::UI::Screens::PachinkoGameplayScreen>();
        return machine && machine->Board();
    })) << Log().Dump();
    RunFrames(60);
    Step("Pachinko");
}

// The tournament offer taken in the lobby: the joining popup, then the leaderboard, whose close button takes
// the first press.
TEST_F(RunnerPlayerWalkTest, TheLeagueJoinAndItsLeaderboard) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobbyAt(12));
    // The lobby's own offers closed, the league medallion's press offers the league.
    ASSERT_TRUE(TheLobby());
    auto medallion = Medallion<ZiBPlatform::UI::CRM::CRMBannerBase>("Leagues");
    ASSERT_TRUE(medallion) << Log().Dump();
    ASSERT_TRUE(TapOn(medallion->gameObject()));
    using ZiBPlatform::UI::Leagues::LeagueNotJoinedPopup;
    auto offer = Opened<LeagueNotJoinedPopup>();
    ASSERT_TRUE(offer) << Log().Dump();
    RunFrames(60);
    Step("LeagueOffer");
    ASSERT_TRUE(TapOn(offer->JoinBtn()->gameObject()));
    using ZiBPlatform::UI::Leagues::LeagueJoiningPopup;
    if (auto joining = Opened<LeagueJoiningPopup>()) {
        ASSERT_TRUE(RunUntil(
            [&] { return joining->ContinueBtn() && joining->ContinueBtn()->IsInteractable(); }, 60 * 20));
        // No picture: its tokens fall on real time.
        Step("LeagueJoining", false);
        ASSERT_TRUE(TapOn(joining->ContinueBtn()->gameObject()));
    }
    ASSERT_TRUE(RunUntilAnswered([this] {
        return Bus().Request<bool>(CoreEvents::WeeklyLeague::Request_IsUserInWeeklyLeague);
    })) << Log().Dump();
    // The leaderboard follows the joining where the lobby shows it.
    using ZiBPlatform::UI::Leagues::LeagueLeaderboardPopup;
    if (auto leaderboard = Opened<LeagueLeaderboardPopup>(10)) {
        ASSERT_TRUE(RunUntil([&] { return leaderboard->CloseBtn()->IsInteractable(); }, 600));
        RunFrames(120);
        Step("LeagueLeaderboard", false); // the player's name and the clock change from run to run
        ASSERT_TRUE(TapOn(leaderboard->CloseBtn()->gameObject())) << "the close button takes the first press";
        ASSERT_TRUE(RunUntil([&] { return Showing<LeagueLeaderboardPopup>() == nullptr; }, 600));
    }
}

// Below level 11 the hard challenge is locked: its medallion opens nothing; a restart comes back to the
// lobby.
TEST_F(RunnerPlayerWalkTest, TheLockedHardChallengeAndARestart) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobbyAt(6));
    ASSERT_TRUE(TheLobby());
    auto hard = Medallion<ZiBPlatform::UI::CRM::HardChallengeMedallion>("HardChallengeMedallion");
    ASSERT_TRUE(hard) << Log().Dump();
    EXPECT_TRUE(hard->_isLocked);
    ASSERT_TRUE(TapOn(hard->gameObject()));
    RunFrames(30);
    EXPECT_FALSE(Showing<ZiBPlatform::UI::CRM::HardModeCrmPopup>()) << "a locked medallion opens nothing";
    Step("LobbyHardChallengeLocked");

    Restart();
    ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    ASSERT_TRUE(TheLobby());
    Step("LobbyAfterARestart", false);
}
