// The passport and the theme transition in the runner's game, against the backend stand-in, on the manual
// clock: the passport pushed over the bus (as the lobby's bottom bar does) and driven by touches through
// the UI hit test; the transition reached by winning London's last level by touches.
#include "App/RunnerGame.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/UI/CustomImage.h"
#include "Platform/Input/Touchscreen.h"
#include "Platform/Loop/Time.h"
#include "Platform/Render/Camera.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "RecordedPlay.h"
#include "RunnerGameFixture.h"
#include "Scripts/Gameplay/RecordedLevels.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/League/ZiBPersistentPassportDTO.h"
#include "Scripts/PlatformCore/Persistentdata/ZibPersistentDataManager.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "Scripts/UIScripts/Lobby/LobbyBottomBar.h"
#include "Scripts/UIScripts/Lobby/LobbyTopBar.h"
#include "Scripts/UIScripts/Popups/GameplayPausePopup.h"
#include "Scripts/UIScripts/Popups/PassportInfoPopup.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreen.h"
#include "Scripts/UIScripts/Screens/Gameplay/ThemeTransitionScreen.h"
#include "Scripts/UIScripts/Screens/Lobby/LobbyScreen.h"
#include "Scripts/UIScripts/Screens/Lobby/PageDisplay.h"
#include "Scripts/UIScripts/Screens/Lobby/PassportScreen.h"
#include "Scripts/UIScripts/UiUtils/Currency/CurrencyTemplate.h"
#include "TGDataAccess/Models/Theme.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Settings::Audio::AudioTypeId;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::ThemeTransitionScreen;
using ZiBPlatform::ZiBPersistentPassportDTO;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::UI::PageDisplay;
using ZiBPlatform::UI::PassportScreen;
using ZiBPlatform::UI::Popups::GameplayPausePopup;
using ZiBPlatform::UI::Popups::PassportInfoPopup;
using ZiBPlatform::UI::Screens::GameplayScreen;
using Groups = ZiBPlatform::PersistentData::ZibPersistentDataManager::PersistentDataGroups;

class RunnerPassportTest : public RunnerTests::RunnerGameFixture {
protected:
    void SetUp() override {
        RunnerGameFixture::SetUp();
        // The passport's first second is measured in UTC time, which moves with the manual clock here.
        DatesFollowTheLoop();
    }

    // A tap on the lobby bar's passport button: the screen comes once the bar's out animations have played.
    std::shared_ptr<PassportScreen> OpenPassport() {
        auto lobby = Showing<ZiBPlatform::UI::Screens::LobbyScreen>();
        if (!lobby || !lobby->_bottomBar || !TapOn(lobby->_bottomBar->_passportButton->gameObject())) {
            ADD_FAILURE() << "no passport button to tap in the lobby";
            return nullptr;
        }
        EXPECT_EQ(1, lobby->_bottomBar->PressesUnderWay()) << "the press waits for the out animations";
        EXPECT_FALSE(Showing<PassportScreen>());
        if (!RunUntil([this] { return Showing<PassportScreen>() != nullptr; }, 600)) {
            return nullptr;
        }
        // The book's intro, and the second in which swipes wait.
        App().AdvanceSeconds(3.0);
        return Showing<PassportScreen>();
    }
    std::shared_ptr<ZiBPersistentPassportDTO> Passport() {
        return Bus().Request<std::shared_ptr<ZiBPersistentPassportDTO>>(
            CoreEvents::PersistentUserData::Request_GetZibPersistentObject, Groups::Passport);
    }
    // A finger's sideways drag across the middle of the screen.
    void Swipe(float fromX, float toX) {
        Platform::Touchscreen::Press({fromX, 900.0f});
        RunFrames(1);
        Platform::Touchscreen::Move({toX, 900.0f});
        RunFrames(1);
        Platform::Touchscreen::Release();
        RunFrames(2);
    }
    // The page showing the theme, of the two.
    static std::shared_ptr<PageDisplay> PageOf(const PassportScreen& screen, const std::string& name) {
        for (const auto& page : {screen._pageTurning, screen._pageStatic}) {
            if (page->PageTitle->text() == name) {
                return page;
            }
        }
        return nullptr;
    }
};

// A player at level 12 (London done, Paris current) turns the pages by the buttons and by swipes, claims
// London's prize once, and finds every stamp where it was after a restart.
TEST_F(RunnerPassportTest, PagesTurnByTouchesAFinishedThemePaysOnceAndTheStampsKeepTheirPlacesAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobbyAt(12));
    ASSERT_TRUE(ClaimTheDaysLoginRewardAndDeclineTheLeagueOffer()) << Log().Dump();
    auto screen = OpenPassport();
    ASSERT_TRUE(screen) << Log().Dump();
    EXPECT_EQ(1, screen->CurrentThemeIndex());
    EXPECT_EQ(1, screen->MaxThemeIndex());
    EXPECT_EQ("Paris", screen->_pageStatic->PageTitle->text());
    EXPECT_FALSE(screen->_nextThemeBtn->gameObject().activeInHierarchy());

    // The info button opens the info popup, whose close button closes it.
    ASSERT_TRUE(TapOn(screen->_infoBtn->gameObject())) << Log().Dump();
    ASSERT_TRUE(RunUntil([this] { return Showing<PassportInfoPopup>() != nullptr; }, 600)) << Log().Dump();
    ASSERT_TRUE(TapOn(Showing<PassportInfoPopup>()->CloseBtn()->gameObject())) << Log().Dump();
    ASSERT_TRUE(RunUntil([this] { return Showing<PassportInfoPopup>() == nullptr; }, 600));

    ASSERT_TRUE(TapOn(screen->_previousThemeBtn->gameObject())) << Log().Dump();
    EXPECT_EQ(0, screen->CurrentThemeIndex());
    EXPECT_EQ("London", screen->FocusedTheme()->Name);
    App().AdvanceSeconds(1.5);
    Swipe(300.0f, 700.0f); // to the left of nothing: still the first page
    EXPECT_EQ(0, screen->CurrentThemeIndex());
    Swipe(700.0f, 300.0f);
    EXPECT_EQ(1, screen->CurrentThemeIndex());
    App().AdvanceSeconds(1.5);
    Swipe(300.0f, 700.0f);
    EXPECT_EQ(0, screen->CurrentThemeIndex());
    App().AdvanceSeconds(1.5);

    // London's page offers its prize; the claim pays 250 coins once.
    auto london = PageOf(*screen, "London");
    ASSERT_TRUE(london);
    ASSERT_TRUE(london->ClaimState->activeInHierarchy());
    // The coins fly from London's prize to the top bar's balance, which counts up from the balance before
    // it and ends on the true one.
    const int before = Coins().ToInt32();
    auto topBar = Showing<ZiBPlatform::UI::Lobby::LobbyTopBar>();
    ASSERT_TRUE(topBar && !topBar->_balances.empty()) << "the top bar shows over the passport";
    auto coins = topBar->_balances[0];
    std::vector<std::string> shown;
    ASSERT_TRUE(TapOn(london->ClaimPrizeBtn->gameObject())) << Log().Dump();
    EXPECT_EQ(before + 250, Coins().ToInt32());
    EXPECT_EQ(std::vector<int>{0}, SavedUserRecord()->TPPWC);
    EXPECT_EQ(std::to_string(before), coins->_currencyText->text()) << "frozen until the icons land";
    ASSERT_TRUE(RunUntil(
        [&] {
            if (shown.empty() || shown.back() != coins->_currencyText->text()) {
                shown.push_back(coins->_currencyText->text());
            }
            return !coins->IsFrozen() && shown.back() == std::to_string(before + 250);
        },
        900))
        << Log().Dump();
    EXPECT_GT(shown.size(), 3u) << "the widget counted up as the icons landed";
    EXPECT_TRUE(london->CompletedState->activeInHierarchy());
    EXPECT_FALSE(london->ClaimPrizeBtn->gameObject().activeInHierarchy());
    screen->ClaimPrize();
    EXPECT_EQ(before + 250, Coins().ToInt32()) << "paid once";

    // Both themes' two slots were placed and saved; a restart reads them back.
    auto saved = Passport()->PPST;
    ASSERT_EQ(4u, saved.size());
    App().AdvanceSeconds(1.0);
    Restart();
    ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    ASSERT_TRUE(RunUntil([this] { return game->Report().statesEntered.back() == "LobbyState"; }))
        << Log().Dump();
    // Each lobby visit outside a league offers the tournament again.
    ASSERT_TRUE(DeclineTheLeagueOffer()) << Log().Dump();
    auto again = OpenPassport();
    ASSERT_TRUE(again) << Log().Dump();
    ASSERT_EQ(saved.size(), Passport()->PPST.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(saved[i].id, Passport()->PPST[i].id);
        EXPECT_EQ(saved[i].X, Passport()->PPST[i].X);
        EXPECT_EQ(saved[i].R, Passport()->PPST[i].R);
    }
    for (std::size_t slot = 0; slot < 2; ++slot) {
        const auto& place = again->_pageStatic->StampImages[slot]->transform().localPosition();
        EXPECT_EQ(saved[slot].X, place.x) << slot; // Paris's slots are saved first
        EXPECT_EQ(saved[slot].Y, place.y) << slot;
    }
    EXPECT_TRUE(PageOf(*again, "Paris")->InProgressState->activeInHierarchy());
}

// Winning London's last level by touches plays the transition: its stamp sounds 1500, 1900 and 2100 ms in,
// its end once about 6.3 s in, and Paris is the current theme with its backgrounds when the next level
// starts.
TEST_F(RunnerPassportTest, WinningAThemesLastLevelPlaysTheTransitionAndMakesTheNextThemeCurrent) {
    StartAtLevel(10);
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLevel());
    std::vector<std::pair<AudioTypeId, double>> sounds;
    int finished = 0;
    Bus().AddEventListener(CoreEvents::Audio::Trigger_AudioPlay,
                           EventListener(this, "sounds", [&sounds](const Platform::ArgsPtr& args) {
                               sounds.emplace_back(Extensions::GetNextArg<AudioTypeId>(args),
                                                   Platform::Time::unscaledTime() * 1000.0);
                               args->ReleaseCursor();
                           }));
    Bus().AddEventListener(
        ZiBPlatformEvents::Theme::Trigger_TransitionFinished,
        EventListener(this, "finished", [&finished](const Platform::ArgsPtr&) { ++finished; }));
    KeepThePlayerOutOfTheWeeklyLeague();
    AnswerTheNotificationPromptBeforehand();
    auto board = Board();
    auto camera = Platform::Camera::main();
    ASSERT_TRUE(camera);
    const auto solution = GameplayTests::Solution(10);
    RunnerTests::PlayRecordedMoves(App(), *camera, *board, solution.Boards[0].Moves);
    // The theme's last stamp: the popup claims the theme's prizes before it lets the level end.
    ASSERT_TRUE(FinishTheLevelCompletePopup()) << Log().Dump();
    // The chest's claim and fly-up, then the transition.
    ASSERT_TRUE(RunUntil([&finished] { return finished > 0; }, 60 * 20)) << Log().Dump();
    App().AdvanceSeconds(2.0);
    EXPECT_EQ(1, finished);

    auto at = [&sounds](AudioTypeId id) {
        for (const auto& [sound, time] : sounds) {
            if (sound == id) {
                return time;
            }
        }
        return -1.0;
    };
    const double start = at(AudioTypeId::Transition_Plane_SE);
    ASSERT_GE(start, 0.0);
    const double frame = 1000.0 / 60.0 + 1.0;
    EXPECT_NEAR(at(AudioTypeId::Transition_Notebook_SE) - start, 1500.0, 2 * frame);
    EXPECT_NEAR(at(AudioTypeId::Transition_Stamp_SE) - start, 1900.0, 3 * frame);
    EXPECT_NEAR(at(AudioTypeId::Transition_Complete_SE) - start, 2100.0, 4 * frame);
    EXPECT_NEAR(at(AudioTypeId::Transition_Music_SE) - at(AudioTypeId::Transition_Whoosh_SE), 1300.0,
                2 * frame);

    auto theme = Bus().Request<std::shared_ptr<TGDataAccess::Models::Theme>>(
        ZiBPlatformEvents::Theme::Request_CurrentThemeData);
    ASSERT_TRUE(theme);
    EXPECT_EQ("Paris", theme->Name);
    EXPECT_EQ("theme_paris_lobbyBG",
              Bus().Request<std::string>(ZiBPlatformEvents::Theme::Request_CurrentLobbyBG));
    const auto& states = game->Report().statesEntered;
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ("ThemeTransitionState", states[states.size() - 2]);
    EXPECT_EQ("TravelGameState", states.back());

    // Back in the lobby from the next level's pause menu, the lobby wears the new theme.
    ASSERT_TRUE(RunUntil([this] { return Showing<GameplayScreen>() != nullptr; }, 600)) << Log().Dump();
    auto gameplay = Showing<GameplayScreen>();
    ASSERT_TRUE(TapOn(gameplay->PauseButton()->gameObject()));
    auto pause = Showing<GameplayPausePopup>();
    ASSERT_TRUE(pause) << Log().Dump();
    ASSERT_TRUE(TapOn(pause->MainMenuButton()->gameObject()));
    ASSERT_TRUE(RunUntil([this] { return Showing<ZiBPlatform::UI::Screens::LobbyScreen>() != nullptr; }, 600))
        << Log().Dump();
    auto lobby = Showing<ZiBPlatform::UI::Screens::LobbyScreen>();
    ASSERT_TRUE(lobby->_themeBG);
    EXPECT_EQ("theme_paris_lobbyBG", lobby->_themeBG->sprite());
}

} // namespace
