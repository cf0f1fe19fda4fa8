/*
 * Runs the level complete popup against a simulated event bus, so a test can choose what the rest
 * of the game answers and then read what the popup asked for and triggered. Setup registers the
 * templates and installs request handlers that read the fixture's fields; a test adjusts those
 * fields, optionally adds a league, shows the popup and advances time. Triggers with a recorder
 * attached land in one shared list, from which the helpers extract counts, log lines, sounds and
 * pushed popups. Teardown removes the scene objects first and the bus handlers afterwards.
 */
#pragma once

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Currency/CurrencyBase.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/LeaguesSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/UI/CustomImage.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/ParticleText.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/GameGlobals.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "Scripts/UIScripts/FX/CustomButton.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboard.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboardSlot.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LCChest.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LCLeague.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LCPassportStamps.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LevelCompletePopup.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LevelStreakChestRewardPopup.h"
#include "Scripts/UIScripts/Popups/LevelCompleteDto.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"
#include "Scripts/UIScripts/UiUtils/Speedometer.h"
#include "Support/LoopFixture.h"
#include "TGDataAccess/Models/League/LeagueInstance.h"
#include "TGDataAccess/Models/LevelTypeDescriptor.h"
#include "TGDataAccess/Models/Theme.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace LevelCompletePopupTests {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventKey;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Currencies::CurrencyBase;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::UI::Utils::CurrencyParticlesDTO;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::UI::Popups::LCChest;
using ZiBPlatform::UI::Popups::LCLeague;
using ZiBPlatform::UI::Popups::LCPassportStamps;
using ZiBPlatform::UI::Popups::LevelCompleteDto;
using ZiBPlatform::UI::Popups::LevelCompletePopup;
using ZiBPlatform::UI::Popups::LevelStreakChestRewardDTO;
using ZiBPlatform::UI::Popups::LevelStreakChestRewardPopup;
using Chest = ZiBPlatformEvents::LevelRewards::LevelChest;
using AudioTypeId = VIDazedize::Settings::Audio::AudioTypeId;
using FeaturePrize = TGDataAccess::Models::FeaturePrize;
using FeaturePrizeType = TGDataAccess::Models::FeaturePrizeType;

// The popup from its template over a bus that answers as the level reward, theme, currency and fly-up
// managers would.
class LevelCompletePopupTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        EventManager::Instance().ResetForTests();
        // A fixed seed makes random draws from this source repeat from run to run, so expectations
        // that depend on them stay stable.
        Platform::RandomSource::Current()->SetSeed(7);
        // Templates have to be registered before Show, which creates the popup by its template
        // name. Each one registered here has its key in the unregister list of TearDown, and the
        // two lists need to change together.
        ZiBPlatform::RewardContainer::RegisterTemplate();
        ZiBPlatform::UI::Leagues::LeagueLeaderboardSlot::RegisterTemplate();
        ZiBPlatform::UI::Utils::Speedometer::RegisterTemplate();
        LevelCompletePopup::RegisterTemplate();
        LevelStreakChestRewardPopup::RegisterTemplate();
        theme = std::make_shared<TGDataAccess::Models::Theme>();
        theme->Name = "Paris";
        theme->AssetPrefix = "paris";
        theme->Index = 1;
        theme->ThemedLevelPuzzles = {2.0f, 4.0f};
        theme->PassportStampOrder = std::vector<int>{3, 12};
        theme->PassportThemeEndPrizes =
            std::vector<FeaturePrize>{{Platform::Decimal(100), FeaturePrizeType::Coins},
                                      {Platform::Decimal(3), FeaturePrizeType::TicketsMinor}};
        record = std::make_shared<ZiBPlatform::PersistentData::ZiBPersistentUserDataDTO>();
        record->HSPPT = true;
        balances[CurrencyType::PlayMoneyCoins] = Platform::Decimal(500);
        // The handlers capture the fixture and read its fields when a request arrives, not when
        // they are installed. A test can therefore change `streak` or `target` after SetUp, even
        // between two shows, and the next request gets the new value.
        Answer(Chest::Request_LevelChestStreak,
               [this](const Platform::ArgsPtr&) { return Platform::Value(streak); });
        Answer(Chest::Request_LevelChestStreakTarget,
               [this](const Platform::ArgsPtr&) { return Platform::Value(target); });
        Answer(Chest::Request_ClaimLevelChest, [this](const Platform::ArgsPtr&) {
            // The claim is counted before `chestReward` is looked at, so `chestClaims` also
            // includes claims that are answered with an empty value.
            ++chestClaims;
            if (!chestReward) {
                return Platform::Value();
            }
            auto paid = std::make_shared<CurrencyBase>(false);
            paid->CurrencyType = CurrencyType::PlayMoneyCoins;
            paid->SetBalance(Platform::Decimal(250));
            // The balance rises by the same amount as the reward that is returned, as if the claim
            // had really been paid: the starting 500 coins become 750. A later balance request
            // then agrees with the reward shown.
            balances[CurrencyType::PlayMoneyCoins] += Platform::Decimal(250);
            return Platform::Value(paid);
        });
        Answer(CoreEvents::Currencies::Request_CurrencyBalance, [this](const Platform::ArgsPtr& args) {
            // Indexing the map adds a default entry for a currency that was never set, so a
            // request for any currency gets an answer; only the coins start with a chosen amount.
            return Platform::Value(balances[Extensions::GetNextArgAndDispose<CurrencyType>(args)]);
        });
        Answer(ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup,
               [this](const Platform::ArgsPtr& args) {
                   // The request and its time are stored together, so the same index in `flyUps`
                   // and `flyUpTimes` describes one fly-up. Both are stored even when `flyUpShown`
                   // makes the answer false, which lets a test see refused attempts too.
                   flyUps.push_back(Extensions::GetNextArg<std::shared_ptr<CurrencyParticlesDTO>>(args));
                   flyUpTimes.push_back(Platform::Time::timeAsDouble());
                   return Platform::Value(flyUpShown);
               });
        Answer(ZiBPlatformEvents::Theme::Request_CurrentThemeData,
               [this](const Platform::ArgsPtr&) { return Platform::Value(theme); });
        Answer(ZiBPlatformEvents::Theme::Request_PassportStampsAwardedForCurrentTheme,
               [this](const Platform::ArgsPtr&) { return Platform::Value(awarded); });
        Answer(ZiBPlatformEvents::Theme::Request_TryClaimThemePassportPrize,
               [this](const Platform::ArgsPtr& args) {
                   // The requested theme number is noted whether or not the prize can be claimed,
                   // so the list holds attempts rather than successes.
                   claimedThemes.push_back(Extensions::GetNextArg<int>(args));
                   return Platform::Value(prizeClaimable);
               });
        Answer(ZiBPlatformEvents::Game::Request_GetIsReplayModeActive,
               [this](const Platform::ArgsPtr&) { return Platform::Value(replay); });
        Answer(CoreEvents::Assets::Request_IsAssetAvailable, [](const Platform::ArgsPtr& args) {
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test: "paris_x" is available, "x_paris_" and plain "paris" are not. It goes with the
            // theme's AssetPrefix; a test that changes the prefix will find its themed assets
            // reported as unavailable.
            return Platform::Value(Extensions::GetNextArg<std::string>(args).rfind("paris_", 0) == 0);
        });
        Answer(CoreEvents::PersistentUserData::Request_GetPUDObject, [this](const Platform::ArgsPtr&) {
            // The cast makes the value hold a pointer to the base type instead of the derived one.
            // Both pointers share the same object, so what is written through the answer can be
            // read from `record`.
            return Platform::Value(
                std::static_pointer_cast<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>(record));
        });
        // Only triggers given a recorder reach `fired`. Counting a key that is neither listed here
        // nor recorded elsewhere gives 0 even if it was triggered, so a new expectation on a
        // trigger needs its key added first.
        for (auto key :
             {CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed, CoreEvents::UI::Trigger_PushPopup,
              CoreEvents::UI::Trigger_ShowBalanceHeader, CoreEvents::Crash::Trigger_SendLogMessage,
              CoreEvents::Currencies::Trigger_DisableAllAutoBalanceUpdate,
              CoreEvents::Audio::Trigger_AudioPlay, CoreEvents::PersistentUserData::Trigger_SavePUDObject}) {
            Record(key);
        }
    }
    void TearDown() override {
        // Tweens are stopped before the popup is destroyed, so none is left running against
        // objects that no longer exist.
        Platform::Tweens::KillAll();
        // A test may leave `root` empty by never calling Show, or the popup may already have been
        // destroyed, so both are checked before destroying it.
        if (root && !root->IsDestroyed()) {
            Platform::DestroyImmediate(root);
        }
        for (const char* key : {ZiBPlatform::GameGlobals::ZiBPopupNames::LevelCompletePopup,
                                VIDazedize::Core::GameGlobalsBase::PopupNames::LevelStreakChestReward,
                                ZiBPlatform::RewardContainer::TemplateKey,
                                ZiBPlatform::UI::Leagues::LeagueLeaderboardSlot::TemplateKey,
                                ZiBPlatform::UI::Utils::Speedometer::TemplateKey}) {
            Platform::Templates::Unregister(key);
        }
        Platform::UI::LayoutRebuilder::Reset();
        // The bus is a singleton that outlives the fixture, while its handlers hold a pointer to
        // this fixture. They have to go before the fixture does, and they go after the popup is
        // destroyed so that anything sent during its destruction still finds them.
        EventManager::Instance().ResetForTests();
        LoopFixture::TearDown();
    }

    static EventManager& Bus() { return EventManager::Instance(); }
    // Wraps an answer so that the argument cursor is released after each request, once the answer
    // has read what it needs. A request may come without arguments, hence the check; an answer
    // that reads arguments relies on the caller passing them.
    void Answer(EventKey key, std::function<Platform::Value(const Platform::ArgsPtr&)> answer) {
        Bus().SetRequestListener(key, RequestHandler([answer](const Platform::ArgsPtr& args) {
                                     auto value = answer(args);
                                     if (args) {
                                         args->ReleaseCursor();
                                     }
                                     return value;
                                 }));
    }
    // The key's text is copied into the listener, and each trigger is stored with its arguments
    // still attached, so a test can inspect them after the popup has moved on. Entries of all
    // recorded keys share one list in order of arrival, which also allows checks on their relative
    // order.
    void Record(EventKey key) {
        const std::string name(key.Text());
        Bus().AddEventListener(key, EventListener([this, name](const Platform::ArgsPtr& args) {
                                   fired.push_back({name, args});
                               }));
    }
    int Count(EventKey key) const {
        return static_cast<int>(
            std::count_if(fired.begin(), fired.end(), [&](const auto& f) { return f.first == key.Text(); }));
    }
    std::vector<std::string> Breadcrumbs() const {
        std::vector<std::string> lines;
        for (const auto& [key, args] : fired) {
            if (key == CoreEvents::Crash::Trigger_SendLogMessage.Text() && args && args->Length() > 0) {
                // Peek reads the stored argument directly instead of stepping through the
                // arguments with GetNextArg, so these helpers can be called repeatedly on the same
                // entries. The first argument has to be held as a std::string for this trigger.
                lines.push_back(*args->Items().front().Peek<std::string>());
            }
        }
        return lines;
    }
    std::vector<AudioTypeId> Sounds() const {
        std::vector<AudioTypeId> sounds;
        for (const auto& [key, args] : fired) {
            if (key == CoreEvents::Audio::Trigger_AudioPlay.Text() && args && args->Length() > 0) {
                // A first argument of another type gives a null pointer here and is skipped, so
                // the result lists only sounds played by AudioTypeId.
                if (const auto* id = args->Items().front().Peek<AudioTypeId>()) {
                    sounds.push_back(*id);
                }
            }
        }
        return sounds;
    }
    std::vector<std::string> PushedPopups() const {
        std::vector<std::string> names;
        for (const auto& [key, args] : fired) {
            if (key == CoreEvents::UI::Trigger_PushPopup.Text() && args && args->Length() > 0) {
                names.push_back(*args->Items().front().Peek<std::string>());
            }
        }
        return names;
    }

    // The popup object is created on the first call and kept in `root`; a further call initializes
    // the same object again with a new DTO, which is how a test covers reuse. The result is null
    // when the template yields no object, so callers check it before use.
    std::shared_ptr<LevelCompletePopup> Show(float seconds = 75.6f, bool stamp = false, bool editor = false) {
        if (!root) {
            root =
                Platform::Templates::Instantiate(ZiBPlatform::GameGlobals::ZiBPopupNames::LevelCompletePopup);
        }
        if (!root) {
            return nullptr;
        }
        root->SetActive(true);
        auto dto = std::make_shared<LevelCompleteDto>();
        // The level matches the 12 tested in RunALeague's multiplier answer. If one changes
        // without the other, the level just played gets the multiplier meant for the next one.
        dto->Level = 12;
        dto->TimeTaken = seconds;
        dto->PassportStampAwarded = stamp;
        dto->IsLevelEditorMode = editor;
        auto popup = root->GetComponent<LevelCompletePopup>();
        // The DTO is passed as a pointer to the popup base DTO, so the argument is stored under
        // that type and not as LevelCompleteDto.
        popup->Initialize(Platform::Args::Of(
            std::static_pointer_cast<VIDazedize::UI::Managers::Popups::PopupBaseDTO>(dto)));
        return popup;
    }
    // Through the celebration and the content's fade.
    void PastTheIntro() { AdvanceSeconds(1.8); }

    // The league page of a popup shown in a league (see RunALeague), past the intro; null when it did not
    // come up.
    std::shared_ptr<LCLeague> LeaguePage(int last, int points, int multiplierPoints, float next) {
        // The league answers have to be on the bus before Show, because the popup can send its
        // requests as soon as it is initialized.
        RunALeague(last, points, multiplierPoints, next);
        auto popup = Show();
        if (!popup) {
            return nullptr;
        }
        PastTheIntro();
        // The page is checked only after the intro has been advanced. A null result covers both a
        // popup that was not created and a league page that is not enabled.
        return popup->_lcLeague->LeagueEnabled() ? popup->_lcLeague : nullptr;
    }
    // A button that is visible but not interactable, or interactable but hidden, does not count as
    // usable; tests use this to tell when the player could really press it.
    static bool Usable(const LevelCompletePopup& popup) {
        return popup._ctaButton->gameObject().activeSelf() && popup._ctaButton->interactable();
    }
    static std::string Label(const LevelCompletePopup& popup) { return popup._ctaButtonText->text(); }

    std::shared_ptr<Platform::SceneObject> root;
    std::shared_ptr<TGDataAccess::Models::Theme> theme;
    std::shared_ptr<ZiBPlatform::PersistentData::ZiBPersistentUserDataDTO> record;
    std::map<CurrencyType, Platform::Decimal> balances;
    std::vector<std::pair<std::string, Platform::ArgsPtr>> fired;
    std::vector<std::shared_ptr<CurrencyParticlesDTO>> flyUps;
    std::vector<double> flyUpTimes;
    std::vector<int> claimedThemes;
    // From here to `replay` are the values the handlers return, apart from `chestClaims`, which
    // they count up. The defaults describe a streak of 1 out of 5 with rewards, fly-ups and prizes
    // granted and replay mode off.
    int streak = 1;
    int target = 5;
    int awarded = 1;
    int chestClaims = 0;
    bool chestReward = true;
    bool flyUpShown = true;
    bool prizeClaimable = true;
    bool replay = false;

    // A weekly league of four whose users stand as after the level: the player "me" with the level's
    // points added to `last`, the multiplier of the next level `next`.
    void RunALeague(int last, int points, int multiplierPoints, float next) {
        // `settings` and `league` stay null, and the league requests have no handler from this
        // fixture, until this runs; a test that skips it shows the popup outside a league.
        settings = std::make_shared<VIDazedize::Settings::LeaguesSettingsBase>();
        auto definition = std::make_shared<TGDataAccess::Models::League::LeagueDefinition>();
        definition->ScoringRules = std::make_shared<TGDataAccess::Models::League::ScoringRules>();
        // `points` goes only into the scoring rules. The player's score grows by
        // `multiplierPoints`, so the two can differ, as they do when a multiplier was in play.
        definition->ScoringRules->DefaultPointsPerLevel = points;
        definition->VisualLayout = std::make_shared<TGDataAccess::Models::League::VisualLayout>();
        definition->VisualLayout->BGPrimaryColour = "#204080";
        league = std::make_shared<TGDataAccess::Models::League::LeagueInstance>();
        league->LeagueDefinition = definition;
        // With a last score of 150 and 100 multiplier points, "me" has 250 and ends up second,
        // between "a" at 300 and "b" at 200.
        const std::vector<std::pair<std::string, int>> rows = {
            {"a", 300}, {"me", last + multiplierPoints}, {"b", 200}, {"c", 100}};
        for (const auto& [id, score] : rows) {
            auto user = std::make_shared<TGDataAccess::Models::League::LeagueInstanceUser>();
            user->Id = id;
            user->Un = id;
            user->S = score;
            league->Users.push_back(user);
        }
        // Sorted from highest to lowest, with equal scores keeping the order of `rows`: at 200 the
        // player stands ahead of "b", and at 300 behind "a".
        std::stable_sort(league->Users.begin(), league->Users.end(),
                         [](const auto& x, const auto& y) { return x->S > y->S; });
        auto me = std::make_shared<VIDazedize::Managers::Authentication::User>();
        // The logged-in user's id has to equal the id of the player's row, since this is what
        // links the two.
        me->UserId = "me";
        using Weekly = CoreEvents::WeeklyLeague;
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetLeaguesSettings,
               [this](const Platform::ArgsPtr&) { return Platform::Value(settings); });
        Answer(Weekly::Request_CurrentWeeklyLeague,
               [this](const Platform::ArgsPtr&) { return Platform::Value(league); });
        // Answers with the score before the level although the league's rows already include the
        // new points; the difference is what gives the page a climb to show. Reads are counted so
        // a test can check how often the score is requested.
        Answer(Weekly::Request_WeeklyPlayersTrackedScore, [this, last](const Platform::ArgsPtr&) {
            ++trackedScoreReads;
            return Platform::Value(last);
        });
        Answer(Weekly::Request_WeeklyScoreForLevel,
               [multiplierPoints](const Platform::ArgsPtr&) { return Platform::Value(multiplierPoints); });
        // The level passed in decides the answer: 12, the level just completed, gets 2, and any
        // other level gets `next`. The value is captured by copy, so changing it takes another
        // call to RunALeague.
        Answer(Weekly::Request_WeeklyMultiplierForLevel, [next](const Platform::ArgsPtr& args) {
            return Platform::Value(Extensions::GetNextArg<int>(args) == 12 ? 2.0f : next);
        });
        Answer(Weekly::Request_IsWeeklyAdMultiplierActive,
               [](const Platform::ArgsPtr&) { return Platform::Value(false); });
        Answer(Weekly::Request_WeeklyLevelTypeDescriptorForLevel, [](const Platform::ArgsPtr&) {
            return Platform::Value(TGDataAccess::Models::LevelTypeDescriptor::Hard);
        });
        Answer(CoreEvents::Authentication::Request_LoggedUser,
               [me](const Platform::ArgsPtr&) { return Platform::Value(me); });
        // Recorded only once a league has been set up; without that, Count gives 0 for this key
        // whatever the popup does.
        Record(Weekly::Trigger_ClearGameStartedWithWeeklyLeagueMultiplier);
    }
    std::shared_ptr<VIDazedize::Settings::LeaguesSettingsBase> settings;
    std::shared_ptr<TGDataAccess::Models::League::LeagueInstance> league;
    int trackedScoreReads = 0;
};

} // namespace LevelCompletePopupTests
