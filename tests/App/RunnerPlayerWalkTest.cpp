// The whole game walked as a player walks it, against the backend stand-in with all its CRM content: levels
// with their popups, the lobby and each of its buttons, the shop, the passport, the settings, profile and
// support, the league, the journey and a pachinko machine, the hard challenge locked and unlocked, a restart.
// Each step looks as its reference picture "Walk<Step>", logs no missing asset, no request type error and no
// error it does not expect, and draws nothing outside the frame of the screen or popup it belongs to.
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/Managers/Payments/TopUpService/InAppDetailedStoreListener.h"
#include "Platform/Backend/AdRoutes.h"
#include "Platform/Backend/CrmRoutes.h"
#include "Platform/Backend/PaymentRoutes.h"
#include "Platform/Backend/PushGateway.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/SceneDrawer.h"
#include "Platform/Sdk/AdMediation.h"
#include "Platform/Sdk/Store.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/ScrollRect.h"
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
#include "Scripts/UIScripts/Popups/BoosterPurchasePopup.h"
#include "Scripts/UIScripts/Popups/CustomerSupportPopup.h"
#include "Scripts/UIScripts/Popups/DailyMission/DailyMissionsPopup.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LCLeague.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LevelCompletePopup.h"
#include "Scripts/UIScripts/Popups/PaymentPopups.h"
#include "Scripts/UIScripts/Popups/PowerupPopupSalesOffer.h"
#include "Scripts/UIScripts/Popups/Settings/LobbySettingsPopup.h"
#include "Scripts/UIScripts/Popups/ShopPopup.h"
#include "Scripts/UIScripts/Popups/VideoQuest/VideoQuestContent.h"
#include "Scripts/UIScripts/Popups/VideoQuest/VideoQuestPopup.h"
#include "Scripts/UIScripts/Profile/ProfilePopup.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreen.h"
#include "Scripts/UIScripts/Screens/Lobby/LobbyScreen.h"
#include "Scripts/UIScripts/Screens/Lobby/PassportScreen.h"
#include "Scripts/UIScripts/Screens/Pachinko/PachinkoGameplayScreen.h"
#include "Scripts/UIScripts/Screens/Shop/ShopScreen.h"
#include "Scripts/UIScripts/Shop/ShopSlots.h"
#include "Scripts/UIScripts/UiUtils/Currency/CurrencyTemplate.h"
#include "Scripts/UIScripts/UiUtils/Currency/CurrencyTextTemplate.h"
#include "UiTaps.h"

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

    // Nothing of the screen and the bars showing with it lies over anything else, and no text is cut.
    void ExpectNothingOverlaps(const Platform::SceneObject& screen) {
        std::vector<const Platform::SceneObject*> roots{&screen};
        const auto add = [&](const Platform::Component* bar) {
            if (bar && bar->gameObject().activeInHierarchy() &&
                !bar->gameObject().transform().IsChildOf(screen.transform())) {
                roots.push_back(&bar->gameObject());
            }
        };
        add(Showing<ZiBPlatform::UI::Lobby::LobbyTopBar>().get());
        add(Showing<ZiBPlatform::UI::Lobby::LobbyBottomBar>().get());
        const auto faults = RunnerTests::OverlapsAndCutTexts(roots);
        EXPECT_TRUE(faults.empty()) << Lines(faults);
    }

    // The balance a currency widget under that object shows; empty when none shows that currency.
    static std::string BalanceShown(const Platform::SceneObject& root,
                                    VIDazedize::Managers::Currencies::CurrencyType currency) {
        for (const auto& widget :
             root.GetComponentsInChildren<VIDazedize::UI::Templates::CurrencyTemplate>()) {
            if (widget->currencyType() == currency && widget->_currencyText) {
                return widget->_currencyText->text();
            }
        }
        return {};
    }

    // The store in test mode, whose receipts the stand-in's bank validates.
    void UseTheTestStore() {
        VIDazedize::Payments::InAppDetailedStoreListener::ResetForTests();
        store = std::make_shared<Platform::LocalStore>(folder->File("store/ledger.json"),
                                                       "receipt-key-of-the-walk");
        Platform::Store::SetCurrent(store);
        server.Payments().SetReceiptKey(store->ReceiptKey());
    }
    void TearDown() override {
        RunnerGameFixture::TearDown();
        if (store) {
            VIDazedize::Payments::InAppDetailedStoreListener::ResetForTests();
            Platform::Store::ResetForTests();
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
    std::shared_ptr<Platform::LocalStore> store;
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
    ExpectNothingOverlaps(lobby->gameObject());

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
    ExpectNothingOverlaps(shop->gameObject());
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
    Step("HardChallenge", false);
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
        // Continue waits for the join, whose opponents come from the stand-in in real time.
        ASSERT_TRUE(RunUntilAnswered([&] {
            return joining->ContinueBtn() && joining->ContinueBtn()->IsInteractable();
        })) << Log().Dump();
        // No picture: its tokens fall on real time.
        Step("LeagueJoining", false);
        ASSERT_TRUE(TapOn(joining->ContinueBtn()->gameObject()));
    }
    ASSERT_TRUE(RunUntilAnswered([this] {
        return Bus().Request<bool>(CoreEvents::WeeklyLeague::Request_IsUserInWeeklyLeague);
    })) << Log().Dump();
    // The leaderboard follows the joining where the lobby shows it.
    using ZiBPlatform::UI::Leagues::LeagueLeaderboardPopup;
    auto leaderboard = Opened<LeagueLeaderboardPopup>();
    ASSERT_TRUE(leaderboard) << "the leaderboard follows the join" << Log().Dump();
    ASSERT_TRUE(RunUntil([&] { return leaderboard->CloseBtn()->IsInteractable(); }, 600));
    RunFrames(120);
    Step("LeagueLeaderboard", false); // the player's name and the clock change from run to run
    ASSERT_TRUE(TapOn(leaderboard->CloseBtn()->gameObject())) << "the close button takes the first press";
    ASSERT_TRUE(RunUntil([&] { return Showing<LeagueLeaderboardPopup>() == nullptr; }, 600));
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

// The shop a player opens from the lobby: a coin pack bought through the store, its confirmation with what
// came, then an exchange of coins for silver tickets, whose balance under the title counts them in.
TEST_F(RunnerPlayerWalkTest, TheShopWithAPurchaseAndAnExchange) {
    using CurrencyType = VIDazedize::Managers::Currencies::CurrencyType;
    UseTheTestStore();
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobbyAt(12));
    ASSERT_TRUE(TheLobby());
    auto bottom = Showing<ZiBPlatform::UI::Lobby::LobbyBottomBar>();
    ASSERT_TRUE(bottom);
    ASSERT_TRUE(TapOn(bottom->_shopButton->gameObject()));
    std::shared_ptr<ZiBPlatform::UI::Screens::ShopScreen> shop;
    ASSERT_TRUE(RunUntilAnswered(
        [&] { return (shop = Showing<ZiBPlatform::UI::Screens::ShopScreen>()) != nullptr; }));
    ASSERT_TRUE(RunUntil([&] { return !shop->FocusScrollRunning(); }, 240));
    RunFrames(60);

    // The first coin pack, in view at the top of the list.
    std::shared_ptr<ZiBPlatform::UI::Shop::ShopSlotBase> pack;
    for (const auto& slot : shop->ShopItems()) {
        if (slot->TopUpOption() && slot->TopUpOption()->Id == "topup-coins-small") {
            pack = slot;
        }
    }
    ASSERT_TRUE(pack);
    const auto coins = Coins();
    ASSERT_TRUE(TapOn(pack->_buyButton->gameObject())) << Log().Dump();
    using VIDazedize::UI::Managers::Popups::IAPSuccessPopup;
    using VIDazedize::UI::Managers::Popups::PaymentProcessingPopup;
    ASSERT_TRUE(RunUntilAnswered([this] { return Showing<PaymentProcessingPopup>() != nullptr; }))
        << Log().Dump();
    App().AdvanceSeconds(2.1);
    std::shared_ptr<IAPSuccessPopup> success;
    ASSERT_TRUE(RunUntilAnswered([&] { return (success = Showing<IAPSuccessPopup>()) != nullptr; }))
        << Log().Dump();
    RunFrames(90);
    EXPECT_EQ(coins + Platform::Decimal(1000), Coins());
    Step("ShopPurchase");
    ASSERT_TRUE(TapOn(success->CloseBtn()->gameObject()));
    ASSERT_TRUE(RunUntil([this] { return Showing<IAPSuccessPopup>() == nullptr; }, 600));
    RunFrames(120);
    auto top = Showing<ZiBPlatform::UI::Lobby::LobbyTopBar>();
    ASSERT_TRUE(top);
    EXPECT_EQ((coins + Platform::Decimal(1000)).ToString("0"),
              BalanceShown(top->gameObject(), CurrencyType::PlayMoneyCoins))
        << "the top bar counts the pack in";

    // The list scrolled down to the exchanges: 300 coins for silver tickets, which fly to the balance under
    // the title.
    shop->_scrollRect->SetNormalizedPosition({0.0f, 0.0f});
    RunFrames(30);
    std::shared_ptr<ZiBPlatform::UI::Shop::ShopExchangeItem> exchange;
    for (const auto& slot : shop->ShopItems()) {
        if (auto item = std::dynamic_pointer_cast<ZiBPlatform::UI::Shop::ShopExchangeItem>(slot)) {
            exchange = item;
        }
    }
    ASSERT_TRUE(exchange);
    const auto tickets = Bus().Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance,
                                                          CurrencyType::TicketsMinor);
    ASSERT_TRUE(TapOn(exchange->_buyButton->gameObject())) << Log().Dump();
    EXPECT_EQ(coins + Platform::Decimal(700), Coins());
    ASSERT_TRUE(RunUntil([&] { return exchange->_buyButton->interactable(); }, 60 * 10))
        << "the tickets land" << Log().Dump();
    RunFrames(60);
    const auto received = Bus().Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance,
                                                           CurrencyType::TicketsMinor);
    EXPECT_GT(received, tickets);
    EXPECT_EQ(received.ToString("0"), BalanceShown(shop->gameObject(), CurrencyType::TicketsMinor))
        << "the balance under the title counts the tickets in";
    Step("ShopExchange");
    ExpectNothingOverlaps(shop->gameObject());
}

// In a level with too few coins: the hammer's popup with its bundle offer, its buy opens the coin shop over
// it, whose close brings the popup back.
TEST_F(RunnerPlayerWalkTest, InALevelTheBoosterPopupWithItsOfferAndTheShopPopup) {
    using CurrencyType = VIDazedize::Managers::Currencies::CurrencyType;
    StartAtLevel(21);
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLevel());
    AnswerTheNotificationPromptBeforehand();
    ASSERT_TRUE(RunUntilAnswered([&] {
        CloseTheTopPopup();
        return Showing<GameplayScreen>() && Board() && Board()->IsReady() && !AnyPopup();
    })) << Log().Dump();
    Bus().Trigger(CoreEvents::Currencies::Trigger_SetBalance, CurrencyType::PlayMoneyCoins,
                  Platform::Decimal(5));
    RunFrames(30);
    auto screen = Showing<GameplayScreen>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(TapOn(screen->HammerButton()->gameObject()));
    auto booster = Opened<ZiBPlatform::UI::Popups::BoosterPurchasePopup>();
    ASSERT_TRUE(booster) << Log().Dump();
    ASSERT_TRUE(RunUntil([&] { return booster->SalesOffer()->gameObject().activeInHierarchy(); }, 120))
        << "the bundle offer shows" << Log().Dump();
    RunFrames(30);
    Step("BoosterPopup");
    ExpectNothingOverlaps(booster->gameObject());

    ASSERT_TRUE(TapOn(booster->BuyButton()->gameObject()));
    auto shopPopup = Opened<ZiBPlatform::UI::Popups::ShopPopup>();
    ASSERT_TRUE(shopPopup) << Log().Dump();
    ASSERT_TRUE(RunUntil([&] { return !shopPopup->Refreshing(); }, 60));
    RunFrames(30);
    EXPECT_EQ("5", BalanceShown(shopPopup->gameObject(), CurrencyType::PlayMoneyCoins));
    Step("ShopPopup");
    ExpectNothingOverlaps(shopPopup->gameObject());
    ASSERT_TRUE(TapOn(shopPopup->CloseBtn()->gameObject()));
    ASSERT_TRUE(
        RunUntil([&] { return Showing<ZiBPlatform::UI::Popups::BoosterPurchasePopup>() == booster; }, 600))
        << "the booster popup comes back";
}

// The lobby's daily-missions banner opens the running set's popup.
TEST_F(RunnerPlayerWalkTest, TheDailyMissionsBannerOpensItsPopup) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobbyAt(12));
    ASSERT_TRUE(TheLobby());
    ASSERT_NO_FATAL_FAILURE(TapTheDailyMissionBanner());
    using ZiBPlatform::UI::Popups::DailyMissionsPopup;
    auto popup = Opened<DailyMissionsPopup>();
    ASSERT_TRUE(popup && popup->Set()) << Log().Dump();
    // No picture: its countdown runs on the real date.
    Step("DailyMissions", false);
    ASSERT_TRUE(CloseTheTopPopup());
    ASSERT_TRUE(RunUntil([this] { return Showing<DailyMissionsPopup>() == nullptr; }, 600));
}

// An ad watched for the hammer in a level at 6, then the lobby: the video quest's popup with its first rung
// to collect and no close button while it waits; the collect pays the rung and closes it.
TEST_F(RunnerPlayerWalkTest, TheVideoQuestAfterAWatchedAd) {
    using ZiBPlatform::UI::Popups::VideoQuest::VideoQuestContent;
    using ZiBPlatform::UI::Popups::VideoQuest::VideoQuestPopup;
    StartAtLevel(6);
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLevel());
    AnswerTheNotificationPromptBeforehand();
    const auto user = UserId();
    ASSERT_TRUE(Pump([&] { return server.Gateway().OpenConnections(user) == 1; })) << Log().Dump();
    ASSERT_TRUE(RunUntilAnswered([&] {
        CloseTheTopPopup();
        return Showing<GameplayScreen>() && Board() && Board()->IsReady() && !AnyPopup();
    })) << Log().Dump();
    ASSERT_NO_FATAL_FAILURE(WatchTheHammersAd());
    ASSERT_TRUE(RunUntilAnswered([this] {
        return server.RequestCount(Platform::Backend::AdRoutes::AdClaim) == 1;
    })) << Log().Dump();
    ASSERT_NO_FATAL_FAILURE(QuitToTheLobby());

    // The lobby's other offers closed as they come, the quest's popup stays.
    std::shared_ptr<VideoQuestPopup> quest;
    ASSERT_TRUE(RunUntilAnswered([&] {
        quest = Showing<VideoQuestPopup>();
        if (quest && quest->IsInitialised()) {
            return true;
        }
        CloseTheTopPopup();
        return false;
    })) << Log().Dump();
    auto content = quest->GetComponentInChildren<VideoQuestContent>();
    ASSERT_TRUE(content);
    ASSERT_TRUE(RunUntil([&] { return content->_collectButton->gameObject().activeInHierarchy(); }, 120));
    RunFrames(90);
    EXPECT_FALSE(quest->CloseBtn() && quest->CloseBtn()->gameObject().activeInHierarchy())
        << "no close button while a rung waits";
    // No picture: its countdown runs on the real date. The ad's revenue callback comes after the ad manager
    // has let go of the unit it showed (a fault of the ad flow, still open).
    // The mission toast also finds no mission for the quest (a fault of the mission widgets, still open).
    Step("VideoQuest", false,
         {"Error on OnRewardedAdRevenuePaid. Currently loaded Ad Unit is not found",
          "The current mission is null"});
    const auto before = Coins();
    ASSERT_TRUE(TapOn(content->_collectButton->gameObject()));
    ASSERT_TRUE(RunUntilAnswered([&] { return Coins() > before; })) << Log().Dump();
    ASSERT_TRUE(RunUntil([this] { return Showing<VideoQuestPopup>() == nullptr; }, 60 * 10)) << Log().Dump();
    // The mission toast finds no mission after the quest's collect (a fault of the mission widgets, still
    // open).
    Step("VideoQuestCollected", false, {"The current mission is null"});
}

// After a won level the CRM's coin offer comes; one press of its button asks for one shop, and never are two
// shops open at once. (The lobby's offers across restarts are walked by the screens' own tests.)
TEST_F(RunnerPlayerWalkTest, TheCrmOfferAfterAWonLevelAsksForOneShop) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobbyAt(7));
    AnswerTheNotificationPromptBeforehand();
    const auto pressTheOffer = [this](const char* step) {
        SCOPED_TRACE(step);
        std::shared_ptr<ZiBPlatform::UI::CRM::GenericCRMPopUp> offer;
        ASSERT_TRUE(RunUntilAnswered([&] {
            for (const auto& popup :
                 App().ActiveScene().FindObjectsOfType<ZiBPlatform::UI::CRM::GenericCRMPopUp>()) {
                if (popup->gameObject().activeInHierarchy() && popup->IsInitialised() && popup->Content() &&
                    popup->Content()->Id == "crm-level-complete-offer") {
                    offer = popup;
                    return true;
                }
            }
            CloseTheTopPopup();
            return false;
        })) << Log().Dump();
        RunFrames(60);
        auto cta = offer->gameObject().transform().Find("Panel/Content/CTAButton");
        ASSERT_TRUE(cta);
        std::vector<VIDazedize::Managers::Currencies::CurrencyType> opened;
        Record(CoreEvents::Payments::Trigger_OpenShopScreen, opened);
        std::vector<std::string> pushed;
        Record(CoreEvents::UI::Trigger_PushPopup, pushed);
        ASSERT_TRUE(TapOn(cta->gameObject()));
        const auto shops = [this] {
            int open = 0;
            for (const auto& screen :
                 App().ActiveScene().FindObjectsOfType<ZiBPlatform::UI::Screens::ShopScreen>()) {
                open += screen->gameObject().activeInHierarchy() ? 1 : 0;
            }
            for (const auto& popup :
                 App().ActiveScene().FindObjectsOfType<ZiBPlatform::UI::Popups::ShopPopup>()) {
                open += popup->gameObject().activeInHierarchy() ? 1 : 0;
            }
            return open;
        };
        RunFrames(300);
        EXPECT_EQ(1u, opened.size()) << "one press asks for one shop";
        EXPECT_EQ(1, std::count(pushed.begin(), pushed.end(), std::string("ShopPopup")) +
                         std::count(pushed.begin(), pushed.end(), std::string("ShopScreen")))
            << "one shop pushed: " << Lines(pushed);
        EXPECT_LE(shops(), 1) << "never two shops at once";
        Step(std::string("CrmOfferShop") + step, false);
    };
    auto lobby = TheLobby();
    ASSERT_TRUE(lobby);
    ASSERT_TRUE(TapOn(lobby->_playGameButton->gameObject())) << Log().Dump();
    ASSERT_NO_FATAL_FAILURE(PlayTheLevel(7, false));
    ASSERT_NO_FATAL_FAILURE(pressTheOffer("AfterAWonLevel"));
}
