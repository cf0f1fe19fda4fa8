#pragma once

#include "App/RunnerGame.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/Notification/NotificationService/LocalNotificationsService.h"
#include "Core/Support/LocalBackend.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Backend/CrmRoutes.h"
#include "Platform/Input/Touchscreen.h"
#include "Platform/Render/Camera.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Sdk/AdMediation.h"
#include "Platform/Sdk/AttributionSdk.h"
#include "Platform/Sdk/EventServiceSdk.h"
#include "Platform/Sdk/LocalNotifications.h"
#include "Platform/Sdk/PushService.h"
#include "Platform/Sdk/ReviewPrompt.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UIInput.h"
#include "RunnerStart.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"
#include "Scripts/UIScripts/CRM/DailyMissionBanner.h"
#include "Scripts/UIScripts/FX/CustomButton.h"
#include "Scripts/UIScripts/Leagues/NotJoined/LeagueNotJoinedPopup.h"
#include "Scripts/UIScripts/Popups/BoosterPurchasePopup.h"
#include "Scripts/UIScripts/Popups/DailyLogin/DailyLoginPopup.h"
#include "Scripts/UIScripts/Popups/GameplayPausePopup.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LevelCompletePopup.h"
#include "Scripts/UIScripts/Popups/PassportInfoPopup.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreen.h"
#include "Support/TempDataFolder.h"
#include "UiTaps.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace RunnerTests {

using ZiBPlatform::UI::Popups::DailyLoginPopup;

// The runner's game over its own backend stand-in and a clean persistent-data folder, on the manual clock.
class RunnerGameFixture : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        // No finger is left down from an earlier test.
        Platform::Touchscreen::Reset();
        folder = std::make_unique<TestSupport::TempDataFolder>();
        CoreTests::StartLocalBackend(server);
        // The stand-in's CRM content pops up over the lobby and after levels; the runner tests of other
        // screens run without it, the CRM's own ask for the fixture's list.
        server.Crm().SetResponse(std::string("[]"));
        PrepareForAStart();
        game = std::make_unique<ZiBRunner::RunnerGame>(false);
    }

    void TearDown() override {
        // The recording listeners write into the test body's locals, which are gone now; the shutdown
        // below still fires.
        for (const auto& key : recorded) {
            Bus().RemoveEventListener(
                VIDazedize::Managers::EventKey(key),
                VIDazedize::Managers::EventListener(this, key, [](const Platform::ArgsPtr&) {}));
        }
        App().Shutdown();
        game.reset();
        Platform::Scene::ClearBuilders();
        CoreTests::StopLocalBackend(server);
        folder.reset();
        Platform::Touchscreen::Reset();
        // The device's SDK stand-ins outlive the game: what a test scripted on them or counted goes with it.
        Platform::AdMediation::ResetForTests();
        Platform::PushService::ResetForTests();
        Platform::LocalNotifications::ResetForTests();
        Platform::ReviewPrompt::ResetForTests();
        Platform::AttributionSdk::ResetForTests();
        Platform::EventServiceSdk::ResetForTests();
        VIDazedize::Managers::Notification::LocalNotificationsService::ResetLastOpenedForTests();
        CoreTestFixture::TearDown();
    }

    // What the key carries first, each time it fires from now on, until the test ends (a restart empties the
    // listener lists, so tests call this once the game has started).
    template <class T>
    void Record(VIDazedize::Managers::EventKey key, std::vector<T>& into) {
        recorded.emplace_back(key.Text());
        Bus().AddEventListener(key,
                               VIDazedize::Managers::EventListener(this, std::string(key.Text()),
                                                                   [&into](const Platform::ArgsPtr& args) {
                                                                       // Read by index: the listeners before
                                                                       // this one may have moved the cursor.
                                                                       T value{};
                                                                       if (args && args->Length() > 0) {
                                                                           (*args)[0].TryGet(value);
                                                                       }
                                                                       into.push_back(value);
                                                                   }));
    }

    // The ad mediation SDK's stand-in the game uses.
    static std::shared_ptr<Platform::LocalAdMediation> Mediation() {
        return std::dynamic_pointer_cast<Platform::LocalAdMediation>(Platform::AdMediation::Current());
    }

    // A restart of the game, as the failure panel's retry button asks for it.
    void Restart() {
        game->ResetReport();
        Bus().Trigger(VIDazedize::Events::CoreEvents::REDeduvaduVidaVovore::Trigger_RestartGame);
    }

    // Runs frames until the predicate holds, letting the backend's answers (and what worker threads make of
    // them) arrive in real time between frames; the deadline is an upper bound only.
    bool RunUntilAnswered(const std::function<bool()>& predicate,
                          double deadlineSeconds = RunnerTests::kBootDeadlineSeconds) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(deadlineSeconds);
        while (!predicate() && std::chrono::steady_clock::now() < deadline) {
            App().WaitForMainThreadWork(0.002);
            App().RunFrames(1);
        }
        return predicate();
    }

    // A finger's tap on the object once it is the top-most thing there; see `RunnerTests::TapOn`.
    std::shared_ptr<Platform::SceneObject> TapOn(const Platform::SceneObject& object, int maxFrames = 240) {
        return RunnerTests::TapOn(App(), object, maxFrames);
    }

    // A first start (into level 1) and the next one, which a returning player ends in the lobby. False when
    // either start failed or the lobby state never came.
    bool EnterTheLobbyOnASecondStart() {
        game->LoadMainScene(App());
        if (!game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) {
            return false;
        }
        Restart();
        if (!game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) {
            return false;
        }
        return RunUntil([this] {
            const auto& states = game->Report().statesEntered;
            return !states.empty() && states.back() == "LobbyState";
        });
    }

    // The lobby offers the day's login reward before anything else: a tap on its claim and one on its close
    // make way for what a test opens next. False when the popup never came or never went.
    bool ClaimTheDaysLoginReward() {
        if (!RunUntil([this] { return Showing<DailyLoginPopup>() != nullptr; }, 600)) {
            return false;
        }
        auto popup = Showing<DailyLoginPopup>();
        if (!TapOn(popup->ClaimButton()->gameObject()) ||
            !RunUntil([&] { return popup->CloseBtn() && popup->CloseBtn()->IsInteractable(); }, 600) ||
            !TapOn(popup->CloseBtn()->gameObject())) {
            return false;
        }
        return RunUntil([this] { return Showing<DailyLoginPopup>() == nullptr; }, 1200);
    }

    // The stand-in's CRM list with only these items of its fixture.
    void ServeCrmItems(const std::vector<std::string>& ids) {
        auto fixture = nlohmann::json::parse(Platform::PackagedAssets::ReadAllText("backend/crm.json"));
        nlohmann::json kept = nlohmann::json::array();
        for (const auto& item : fixture) {
            if (std::find(ids.begin(), ids.end(), item.value("Id", std::string())) != ids.end()) {
                kept.push_back(item);
            }
        }
        server.Crm().SetResponse(kept.dump());
    }

    // The tournament offer, shown while the player is in no league, is declined by its close button. False
    // when it never came or never went.
    bool DeclineTheLeagueOffer() {
        using ZiBPlatform::UI::Leagues::LeagueNotJoinedPopup;
        std::shared_ptr<LeagueNotJoinedPopup> offer;
        if (!RunUntil(
                [&] {
                    offer = Showing<LeagueNotJoinedPopup>();
                    return offer && offer->CloseBtn() && offer->CloseBtn()->IsInteractable();
                },
                600) ||
            !TapOn(offer->CloseBtn()->gameObject())) {
            return false;
        }
        return RunUntil([this] { return Showing<LeagueNotJoinedPopup>() == nullptr; }, 600);
    }

    // At a league level the lobby offers the tournament beside the day's login reward, the two in the order
    // they were pushed: the reward is claimed, the offer declined.
    bool ClaimTheDaysLoginRewardAndDeclineTheLeagueOffer() {
        using ZiBPlatform::UI::Leagues::LeagueNotJoinedPopup;
        if (!RunUntil(
                [this] {
                    return Showing<DailyLoginPopup>() != nullptr ||
                           Showing<LeagueNotJoinedPopup>() != nullptr;
                },
                600)) {
            return false;
        }
        if (Showing<LeagueNotJoinedPopup>()) {
            return DeclineTheLeagueOffer() && ClaimTheDaysLoginReward();
        }
        return ClaimTheDaysLoginReward() && DeclineTheLeagueOffer();
    }

    // Back to the lobby by the pause popup's main-menu button, a quit interstitial watched if one comes.
    void QuitToTheLobby() {
        auto screen = Showing<ZiBPlatform::UI::Screens::GameplayScreen>();
        ASSERT_TRUE(screen);
        ASSERT_TRUE(TapOn(screen->PauseButton()->gameObject()));
        auto pause = Showing<ZiBPlatform::UI::Popups::GameplayPausePopup>();
        ASSERT_TRUE(pause) << Log().Dump();
        ASSERT_TRUE(TapOn(pause->MainMenuButton()->gameObject()));
        auto mediation = Mediation();
        ASSERT_TRUE(RunUntilAnswered([&] {
            const auto& states = game->Report().statesEntered;
            return !mediation->ShowingAd() && !states.empty() && states.back() == "LobbyState";
        })) << Log().Dump();
    }

    // The lobby's day's reward claimed and its league offer declined, in whatever order they come, until T
    // shows.
    template <class T>
    std::shared_ptr<T> ShowingPastTheLobbysOffers() {
        using ZiBPlatform::UI::Leagues::LeagueNotJoinedPopup;
        using ZiBPlatform::UI::Popups::DailyLoginPopup;
        // A popup on its way out is neither: it has stopped taking touches.
        const auto open = [](auto popup) { return popup && popup->IsInitialised(); };
        for (int round = 0; round < 3; ++round) {
            if (!RunUntilAnswered([&] {
                    return Showing<T>() || open(Showing<DailyLoginPopup>()) ||
                           open(Showing<LeagueNotJoinedPopup>());
                })) {
                return nullptr;
            }
            if (auto found = Showing<T>()) {
                return found;
            }
            if (open(Showing<DailyLoginPopup>()) ? !ClaimTheDaysLoginReward() : !DeclineTheLeagueOffer()) {
                return nullptr;
            }
        }
        return RunUntilAnswered([this] { return Showing<T>() != nullptr; }) ? Showing<T>() : nullptr;
    }

    // The weekly league answers that the player cannot join, so its popups stay away.
    void KeepThePlayerOutOfTheWeeklyLeague() {
        Bus().SetRequestListener(
            VIDazedize::Events::CoreEvents::WeeklyLeague::Request_CanUserJoinWeeklyLeague,
            VIDazedize::Managers::RequestHandler(this, "league", [](const Platform::ArgsPtr& args) {
                VIDazedize::Utils::Extensions::Dispose(args);
                return Platform::Value(false);
            }));
    }

    // The player already answered the notification prompt, so it does not come after the level.
    void AnswerTheNotificationPromptBeforehand() {
        if (auto record =
                Bus().Request<std::shared_ptr<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>>(
                    VIDazedize::Events::CoreEvents::PersistentUserData::Request_GetPUDObject)) {
            record->Notifications.Status =
                VIDazedize::Managers::Notification::NotificationsDTO::NotificationStatus::Accepted;
        }
    }

    // The end of a travel level as the player meets it: the level-complete popup shows; a passport tutorial
    // it opens is closed; its button, once usable, is tapped. False when the popup never came or its button
    // never became usable.
    bool FinishTheLevelCompletePopup(int maxFrames = 60 * 30) {
        using ZiBPlatform::UI::Popups::LevelCompletePopup;
        using ZiBPlatform::UI::Popups::PassportInfoPopup;
        std::shared_ptr<LevelCompletePopup> popup;
        const bool usable = RunUntil(
            [&] {
                if (auto tutorial = Showing<PassportInfoPopup>();
                    tutorial && tutorial->CloseBtn() && tutorial->CloseBtn()->IsInteractable()) {
                    TapOn(tutorial->CloseBtn()->gameObject());
                }
                popup = Showing<LevelCompletePopup>();
                return popup && popup->_ctaButton->gameObject().activeInHierarchy() &&
                       popup->_ctaButton->IsInteractable() && !Showing<PassportInfoPopup>();
            },
            maxFrames);
        return usable && TapOn(popup->_ctaButton->gameObject()) != nullptr;
    }

    // The saved record of a player who has reached that level.
    static void StartAtLevel(int level) {
        Platform::Files::WriteAllText(
            Platform::Files::Combine(Platform::Files::persistentDataPath(), "SessionDataV3.json"),
            R"({"CurrentLevel":")" + std::to_string(level) + R"("})");
    }
    // The game started and its current level's first board ready under the gameplay screen.
    void BootIntoTheLevel() {
        game->LoadMainScene(App());
        ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
        ASSERT_TRUE(Pump(
            [this] {
                return Showing<ZiBPlatform::UI::Screens::GameplayScreen>() != nullptr && Board() != nullptr;
            },
            RunnerTests::kBootDeadlineSeconds))
            << Log().Dump();
        auto board = Board();
        ASSERT_TRUE(RunUntil([&] { return board->IsReady(); }));
    }
    std::shared_ptr<ZiBPlatform::Gameplay::Gameboard> Board() {
        return App().ActiveScene().FindObjectOfType<ZiBPlatform::Gameplay::Gameboard>();
    }
    std::shared_ptr<ZiBPlatform::PersistentData::ZiBPersistentUserDataDTO> SavedUserRecord() {
        return Bus().Request<std::shared_ptr<ZiBPlatform::PersistentData::ZiBPersistentUserDataDTO>>(
            VIDazedize::Events::CoreEvents::PersistentUserData::Request_GetPUDObject);
    }
    // A first start (into level 1), the record moved on to that level (and amended) and saved, and the next
    // start: the lobby, a few frames in.
    void BootIntoTheLobbyAt(
        int level,
        const std::function<void(ZiBPlatform::PersistentData::ZiBPersistentUserDataDTO&)>& amend = nullptr) {
        game->LoadMainScene(App());
        ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
        auto record = SavedUserRecord();
        ASSERT_TRUE(record);
        record->CurrentLevel = level;
        if (amend) {
            amend(*record);
        }
        Bus().Trigger(VIDazedize::Events::CoreEvents::PersistentUserData::Trigger_SavePUDObject);
        RunFrames(3);
        Restart();
        ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
        ASSERT_TRUE(RunUntil([this] {
            const auto& states = game->Report().statesEntered;
            return !states.empty() && states.back() == "LobbyState";
        })) << Log().Dump();
        RunFrames(10);
    }

    // The hammer's offer watched to its end in the running level.
    void WatchTheHammersAd() {
        auto screen = Showing<ZiBPlatform::UI::Screens::GameplayScreen>();
        ASSERT_TRUE(screen);
        ASSERT_TRUE(TapOn(screen->HammerButton()->gameObject()));
        std::shared_ptr<ZiBPlatform::UI::Popups::BoosterPurchasePopup> popup;
        ASSERT_TRUE(RunUntil(
            [&] {
                popup = Showing<ZiBPlatform::UI::Popups::BoosterPurchasePopup>();
                return popup && popup->WatchAdButton()->gameObject().activeInHierarchy() &&
                       popup->WatchAdButton()->IsInteractable();
            },
            60 * 30))
            << Log().Dump();
        ASSERT_TRUE(TapOn(popup->WatchAdButton()->gameObject()));
        auto mediation = Mediation();
        ASSERT_TRUE(mediation && mediation->ShowingAd()) << Log().Dump();
        ASSERT_TRUE(RunUntil([&] { return !mediation->ShowingAd().has_value(); }, 60 * 60));
        // The reward comes over the SDK's thread, in real time.
        ASSERT_TRUE(RunUntilAnswered([this] {
            return Showing<ZiBPlatform::UI::Popups::BoosterPurchasePopup>() == nullptr;
        })) << Log().Dump();
    }

    // Waits for the lobby's daily-missions banner and taps it.
    void TapTheDailyMissionBanner() {
        std::shared_ptr<ZiBPlatform::UI::CRM::DailyMissionBanner> banner;
        ASSERT_TRUE(RunUntilAnswered([&] {
            banner = Showing<ZiBPlatform::UI::CRM::DailyMissionBanner>();
            return banner != nullptr;
        })) << Log().Dump();
        ASSERT_TRUE(TapOn(banner->gameObject()));
    }

    // The logged-in player's backend id; empty before the login.
    std::string UserId() {
        auto user = Bus().Request<std::shared_ptr<VIDazedize::Managers::Authentication::User>>(
            VIDazedize::Events::CoreEvents::Authentication::Request_LoggedUser);
        return user && user->UserId ? *user->UserId : std::string();
    }
    Platform::Decimal Coins() {
        return Bus().Request<Platform::Decimal>(
            VIDazedize::Events::CoreEvents::Currencies::Request_CurrencyBalance,
            VIDazedize::Managers::Currencies::CurrencyType::PlayMoneyCoins);
    }

    template <class T>
    std::shared_ptr<T> Showing() {
        auto found = App().ActiveScene().FindObjectOfType<T>();
        return found && found->gameObject().activeInHierarchy() ? found : nullptr;
    }

    std::unique_ptr<TestSupport::TempDataFolder> folder;
    Platform::Backend::BackendServer server;
    std::unique_ptr<ZiBRunner::RunnerGame> game;
    // The keys Record listens to.
    std::vector<std::string> recorded;
};

} // namespace RunnerTests
