#include "Scripts/UIScripts/Popups/LevelComplete/LevelCompletePopup.h"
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

TEST(LevelCompletePopupTimeText, MinutesAndTruncatedSeconds) {
    const std::vector<std::pair<float, std::string>> cases = {
        {75.6f, "It took you 01:15 to complete!"},   {59.99f, "It took you 00:59 to complete!"},
        {3600.0f, "It took you 60:00 to complete!"}, {6005.0f, "It took you 100:05 to complete!"},
        {0.0f, "It took you 00:00 to complete!"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(text, LevelCompletePopup::TimeText(seconds)) << seconds;
    }
}

TEST(LCPassportStampsBar, PlacesMapAcrossTheBarClamped) {
    const std::vector<std::pair<float, float>> cases = {{-300.0f, 0.0f}, {0.0f, 0.5f},   {150.0f, 0.75f},
                                                        {300.0f, 1.0f},  {420.0f, 1.0f}, {-500.0f, 0.0f}};
    for (const auto& [x, value] : cases) {
        EXPECT_FLOAT_EQ(value, LCPassportStamps::BarValueAt(x, 600.0f)) << x;
    }
}

// The popup from its template over a bus that answers as the level reward, theme, currency and fly-up
// managers would.
class LevelCompletePopupTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        EventManager::Instance().ResetForTests();
        Platform::RandomSource::Current()->SetSeed(7);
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
        Answer(Chest::Request_LevelChestStreak,
               [this](const Platform::ArgsPtr&) { return Platform::Value(streak); });
        Answer(Chest::Request_LevelChestStreakTarget,
               [this](const Platform::ArgsPtr&) { return Platform::Value(target); });
        Answer(Chest::Request_ClaimLevelChest, [this](const Platform::ArgsPtr&) {
            ++chestClaims;
            if (!chestReward) {
                return Platform::Value();
            }
            auto paid = std::make_shared<CurrencyBase>(false);
            paid->CurrencyType = CurrencyType::PlayMoneyCoins;
            paid->SetBalance(Platform::Decimal(250));
            balances[CurrencyType::PlayMoneyCoins] += Platform::Decimal(250);
            return Platform::Value(paid);
        });
        Answer(CoreEvents::Currencies::Request_CurrencyBalance, [this](const Platform::ArgsPtr& args) {
            return Platform::Value(balances[Extensions::GetNextArgAndDispose<CurrencyType>(args)]);
        });
        Answer(ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup,
               [this](const Platform::ArgsPtr& args) {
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
                   claimedThemes.push_back(Extensions::GetNextArg<int>(args));
                   return Platform::Value(prizeClaimable);
               });
        Answer(ZiBPlatformEvents::Game::Request_GetIsReplayModeActive,
               [this](const Platform::ArgsPtr&) { return Platform::Value(replay); });
        Answer(CoreEvents::Assets::Request_IsAssetAvailable, [](const Platform::ArgsPtr& args) {
            return Platform::Value(Extensions::GetNextArg<std::string>(args).rfind("paris_", 0) == 0);
        });
        Answer(CoreEvents::PersistentUserData::Request_GetPUDObject, [this](const Platform::ArgsPtr&) {
            return Platform::Value(
                std::static_pointer_cast<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>(record));
        });
        for (auto key :
             {CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed, CoreEvents::UI::Trigger_PushPopup,
              CoreEvents::UI::Trigger_ShowBalanceHeader, CoreEvents::Crash::Trigger_SendLogMessage,
              CoreEvents::Currencies::Trigger_DisableAllAutoBalanceUpdate,
              CoreEvents::Audio::Trigger_AudioPlay, CoreEvents::PersistentUserData::Trigger_SavePUDObject}) {
            Record(key);
        }
    }
    void TearDown() override {
        Platform::Tweens::KillAll();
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
        EventManager::Instance().ResetForTests();
        LoopFixture::TearDown();
    }

    static EventManager& Bus() { return EventManager::Instance(); }
    void Answer(EventKey key, std::function<Platform::Value(const Platform::ArgsPtr&)> answer) {
        Bus().SetRequestListener(key, RequestHandler([answer](const Platform::ArgsPtr& args) {
                                     auto value = answer(args);
                                     if (args) {
                                         args->ReleaseCursor();
                                     }
                                     return value;
                                 }));
    }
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
                lines.push_back(*args->Items().front().Peek<std::string>());
            }
        }
        return lines;
    }
    std::vector<AudioTypeId> Sounds() const {
        std::vector<AudioTypeId> sounds;
        for (const auto& [key, args] : fired) {
            if (key == CoreEvents::Audio::Trigger_AudioPlay.Text() && args && args->Length() > 0) {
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
        dto->Level = 12;
        dto->TimeTaken = seconds;
        dto->PassportStampAwarded = stamp;
        dto->IsLevelEditorMode = editor;
        auto popup = root->GetComponent<LevelCompletePopup>();
        popup->Initialize(Platform::Args::Of(
            std::static_pointer_cast<VIDazedize::UI::Managers::Popups::PopupBaseDTO>(dto)));
        return popup;
    }
    // Through the celebration and the content's fade.
    void PastTheIntro() { AdvanceSeconds(1.8); }

    // The league page of a popup shown in a league (see RunALeague), past the intro; null when it did not
    // come up.
    std::shared_ptr<LCLeague> LeaguePage(int last, int points, int multiplierPoints, float next) {
        RunALeague(last, points, multiplierPoints, next);
        auto popup = Show();
        if (!popup) {
            return nullptr;
        }
        PastTheIntro();
        return popup->_lcLeague->LeagueEnabled() ? popup->_lcLeague : nullptr;
    }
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
        settings = std::make_shared<VIDazedize::Settings::LeaguesSettingsBase>();
        auto definition = std::make_shared<TGDataAccess::Models::League::LeagueDefinition>();
        definition->ScoringRules = std::make_shared<TGDataAccess::Models::League::ScoringRules>();
        definition->ScoringRules->DefaultPointsPerLevel = points;
        definition->VisualLayout = std::make_shared<TGDataAccess::Models::League::VisualLayout>();
        definition->VisualLayout->BGPrimaryColour = "#204080";
        league = std::make_shared<TGDataAccess::Models::League::LeagueInstance>();
        league->LeagueDefinition = definition;
        const std::vector<std::pair<std::string, int>> rows = {
            {"a", 300}, {"me", last + multiplierPoints}, {"b", 200}, {"c", 100}};
        for (const auto& [id, score] : rows) {
            auto user = std::make_shared<TGDataAccess::Models::League::LeagueInstanceUser>();
            user->Id = id;
            user->Un = id;
            user->S = score;
            league->Users.push_back(user);
        }
        std::stable_sort(league->Users.begin(), league->Users.end(),
                         [](const auto& x, const auto& y) { return x->S > y->S; });
        auto me = std::make_shared<VIDazedize::Managers::Authentication::User>();
        me->UserId = "me";
        using Weekly = CoreEvents::WeeklyLeague;
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetLeaguesSettings,
               [this](const Platform::ArgsPtr&) { return Platform::Value(settings); });
        Answer(Weekly::Request_CurrentWeeklyLeague,
               [this](const Platform::ArgsPtr&) { return Platform::Value(league); });
        Answer(Weekly::Request_WeeklyPlayersTrackedScore, [this, last](const Platform::ArgsPtr&) {
            ++trackedScoreReads;
            return Platform::Value(last);
        });
        Answer(Weekly::Request_WeeklyScoreForLevel,
               [multiplierPoints](const Platform::ArgsPtr&) { return Platform::Value(multiplierPoints); });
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
        Record(Weekly::Trigger_ClearGameStartedWithWeeklyLeagueMultiplier);
    }
    std::shared_ptr<VIDazedize::Settings::LeaguesSettingsBase> settings;
    std::shared_ptr<TGDataAccess::Models::League::LeagueInstance> league;
    int trackedScoreReads = 0;
};

TEST_F(LevelCompletePopupTest, NothingToClaimShowsAUsableContinueThatClosesOnceAndEndsTheLevel) {
    auto popup = Show();
    ASSERT_TRUE(popup);
    EXPECT_EQ("It took you 01:15 to complete!", popup->_timeToCompleteText->text());
    EXPECT_FALSE(popup->_popupCanvasGroup->gameObject().activeSelf()) << "hidden through the celebration";
    const auto sounds = Sounds();
    EXPECT_NE(sounds.end(), std::find(sounds.begin(), sounds.end(), AudioTypeId::SFX_WinCelebration))
        << "the win sound on showing";
    const std::set<std::string> headlines(LevelCompletePopup::CongratsStrings.begin(),
                                          LevelCompletePopup::CongratsStrings.end());
    EXPECT_TRUE(headlines.contains(popup->_congratsText->RenderedText()));
    AdvanceSeconds(1.0);
    EXPECT_TRUE(popup->_fireworks->activeSelf());
    EXPECT_TRUE(popup->_confettiRain->activeSelf());
    PastTheIntro();
    EXPECT_TRUE(popup->_popupCanvasGroup->gameObject().activeSelf());
    EXPECT_NEAR(1.0f, popup->_popupCanvasGroup->alpha(), 1e-4f);
    EXPECT_EQ("Continue", Label(*popup));
    EXPECT_TRUE(Usable(*popup));

    popup->PlayBtnPressed();
    popup->PlayBtnPressed();
    RunFrames(2);
    EXPECT_EQ(1, Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed));
    EXPECT_EQ(0, chestClaims);
    EXPECT_FALSE(popup->_fireworks->activeSelf());
}

TEST_F(LevelCompletePopupTest, ThePressOfTheCallToActionPlaysTheButtonSoundOnce) {
    auto popup = Show();
    ASSERT_TRUE(popup);
    PastTheIntro();
    ASSERT_TRUE(Usable(*popup));
    fired.clear();
    popup->_ctaButton->Press();
    RunFrames(2);
    EXPECT_EQ(std::vector<AudioTypeId>{AudioTypeId::SFX_ButtonPress}, Sounds());
    EXPECT_EQ(1, Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed));
}

TEST_F(LevelCompletePopupTest, ADueChestIsClaimedOnceFliesFromTheLidAndTheLevelEndsASecondAfterItLands) {
    streak = 5;
    auto popup = Show();
    PastTheIntro();
    AdvanceSeconds(0.5);
    auto& chest = *popup->_lcChest;
    EXPECT_TRUE(chest.CanClaimChest());
    EXPECT_EQ("5/5", chest._progressText->text());
    EXPECT_FLOAT_EQ(1.0f, chest._progressBar->Value()) << "the step just earned, 0.8 to 1";
    EXPECT_EQ(chest._greenGlowMat, chest._progressBar->ProgressFillImage()->material());
    EXPECT_TRUE(chest._chestReadyFX.front()->activeSelf());
    EXPECT_EQ("Claim", Label(*popup));

    popup->PlayBtnPressed();
    popup->PlayBtnPressed();
    EXPECT_EQ(1, Count(CoreEvents::UI::Trigger_ShowBalanceHeader));
    AdvanceSeconds(0.6);
    EXPECT_EQ(1, chestClaims);
    EXPECT_EQ(1, Count(CoreEvents::Currencies::Trigger_DisableAllAutoBalanceUpdate));
    EXPECT_FALSE(chest._chestReadyFX.front()->activeSelf());
    EXPECT_EQ(nullptr, chest._progressBar->ProgressFillImage()->material());
    EXPECT_TRUE(chest._skipAnimationButton->gameObject().activeSelf());
    ASSERT_TRUE(RunUntil([this] { return !flyUps.empty(); }, 120)) << "the fly-up after the lid opens";
    EXPECT_EQ(chest._chestLidOpen, chest._chestLid->sprite());
    ASSERT_EQ(1u, flyUps.size());
    EXPECT_EQ(Platform::Decimal(500), flyUps[0]->StartingCurrency) << "the balance before the claim";
    EXPECT_EQ(Platform::Decimal(250), flyUps[0]->CurrencyAmount);
    EXPECT_EQ(Chest::Trigger_LevelChestParticlesFinished.Text(), flyUps[0]->OnCompleteEvent);

    Bus().Trigger(Chest::Trigger_LevelChestParticlesFinished);
    AdvanceSeconds(0.9);
    EXPECT_EQ(0, Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed));
    AdvanceSeconds(0.2);
    EXPECT_EQ(1, Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed));
    EXPECT_EQ(chest._chestLidClosed, chest._chestLid->sprite()) << "cleaned up for the next show";
    const auto lines = Breadcrumbs();
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "LevelComplete: Claim Chest"));
}

TEST_F(LevelCompletePopupTest, SkippingTheOpeningStartsTheFlyUpAtOnce) {
    streak = 5;
    auto popup = Show();
    PastTheIntro();
    popup->PlayBtnPressed();
    AdvanceSeconds(0.55);
    ASSERT_TRUE(flyUps.empty());
    popup->_lcChest->SkipAnimation();
    EXPECT_EQ(1u, flyUps.size());
    EXPECT_EQ(popup->_lcChest->_chestLidOpen, popup->_lcChest->_chestLid->sprite());
}

TEST_F(LevelCompletePopupTest, AChestClaimThatFailsStillEndsTheLevelASecondLater) {
    for (const bool rewardGiven : {false, true}) {
        SCOPED_TRACE(rewardGiven ? "the fly-up refused" : "no reward");
        fired.clear();
        flyUps.clear();
        streak = 5;
        chestReward = rewardGiven;
        flyUpShown = false;
        auto popup = Show();
        PastTheIntro();
        popup->PlayBtnPressed();
        AdvanceSeconds(rewardGiven ? 1.6 : 0.6);
        const auto lines = Breadcrumbs();
        EXPECT_NE(lines.end(),
                  std::find(lines.begin(), lines.end(), "LevelComplete: Failed To Display Chest"));
        AdvanceSeconds(1.1);
        EXPECT_EQ(1, Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed));
        if (!rewardGiven) {
            EXPECT_NE(popup->_lcChest->_chestLidOpen, popup->_lcChest->_chestLid->sprite())
                << "the lid stays shut";
        }
    }
}

// Without a level-chest setting the target is 0 and the streak 0 "reached" it: a glowing chest and "Claim"
// on every level, a claim that got nothing and a failure breadcrumb. No target, no chest to claim.
TEST_F(LevelCompletePopupTest, WithoutAChestTargetThereIsNoChestToClaim) {
    for (const int streakShown : {0, 3}) {
        SCOPED_TRACE(streakShown);
        fired.clear();
        target = 0;
        streak = streakShown;
        auto popup = Show();
        PastTheIntro();
        auto& chest = *popup->_lcChest;
        EXPECT_FALSE(chest.CanClaimChest());
        EXPECT_FALSE(chest._chestReadyFX.front()->activeSelf());
        EXPECT_NE(chest._greenGlowMat, chest._progressBar->ProgressFillImage()->material());
        EXPECT_EQ("Continue", Label(*popup));
        EXPECT_TRUE(Usable(*popup));
        popup->PlayBtnPressed();
        RunFrames(2);
        EXPECT_EQ(1, Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed));
        EXPECT_EQ(0, chestClaims);
        const auto lines = Breadcrumbs();
        EXPECT_EQ(lines.end(),
                  std::find(lines.begin(), lines.end(), "LevelComplete: Failed To Display Chest"));
    }
}

TEST_F(LevelCompletePopupTest, ASecondShowStartsHiddenWithItsPanelsInitialisedAgain) {
    streak = 5;
    auto popup = Show();
    PastTheIntro();
    popup->PlayBtnPressed();
    AdvanceSeconds(0.6);
    Bus().Trigger(Chest::Trigger_LevelChestParticlesFinished);
    AdvanceSeconds(1.2);
    ASSERT_EQ(1, Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed));

    streak = 1;
    auto again = Show(30.0f);
    ASSERT_EQ(popup, again) << "the instance is kept";
    EXPECT_FALSE(again->PlayButtonPressed());
    EXPECT_FALSE(again->_popupCanvasGroup->gameObject().activeSelf());
    EXPECT_FALSE(again->_confettiRain->activeSelf()) << "the celebration starts over";
    PastTheIntro();
    EXPECT_FALSE(again->_lcChest->CanClaimChest());
    EXPECT_EQ("1/5", again->_lcChest->_progressText->text());
    EXPECT_EQ("Continue", Label(*again));
    again->PlayBtnPressed();
    RunFrames(1);
    EXPECT_EQ(2, Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed));
}

TEST_F(LevelCompletePopupTest, TheLevelEditorShowsOnlyAContinueThatEndsAtOnce) {
    auto popup = Show(12.0f, false, true);
    EXPECT_TRUE(popup->_popupCanvasGroup->gameObject().activeSelf());
    EXPECT_FALSE(popup->_lcChest->gameObject().activeSelf());
    EXPECT_FALSE(popup->_lcPassportStamps->gameObject().activeSelf());
    EXPECT_FALSE(popup->_lcLeague->gameObject().activeSelf());
    EXPECT_EQ("Continue", Label(*popup));
    EXPECT_TRUE(Usable(*popup));
    popup->PlayBtnPressed();
    EXPECT_EQ(1, Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed));

    auto played = Show();
    PastTheIntro();
    EXPECT_TRUE(played->_lcLeague->gameObject().activeSelf())
        << "a played level's show brings the panels back";
    EXPECT_TRUE(played->_lcChest->gameObject().activeSelf());
}

TEST_F(LevelCompletePopupTest, ClosedDuringTheCelebrationNothingGoesOn) {
    streak = 5;
    auto popup = Show();
    AdvanceSeconds(0.5);
    popup->CloseUIElement();
    AdvanceSeconds(5.0);
    EXPECT_FALSE(popup->_popupCanvasGroup->gameObject().activeSelf());
    EXPECT_EQ(0, chestClaims);
    EXPECT_EQ(0, Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed));
    EXPECT_FALSE(popup->_lcChest->CanClaimChest()) << "the panels were not initialised";
}

TEST_F(LevelCompletePopupTest, StampKeysUseTheThemesPictureOrTheGenericOneAndStampOneWithoutAnEntry) {
    EXPECT_EQ("paris_passportStamp_03", LCPassportStamps::StampAssetKey(*theme, 0));
    EXPECT_EQ("paris_passportStamp_012", LCPassportStamps::StampAssetKey(*theme, 1));
    EXPECT_EQ("paris_passportStamp_01", LCPassportStamps::StampAssetKey(*theme, 2)) << "no order entry";
    theme->AssetPrefix = "rome";
    EXPECT_EQ("generic_passportStamp_03", LCPassportStamps::StampAssetKey(*theme, 0));
}

TEST_F(LevelCompletePopupTest, ALevelWithoutAStampShowsTheEarnedStampsAndTheBarAtTheLastOne) {
    awarded = 1;
    auto popup = Show();
    PastTheIntro();
    auto& stamps = *popup->_lcPassportStamps;
    EXPECT_FALSE(stamps.CanClaimPassportPrize());
    EXPECT_EQ("paris_passportStamp_03", stamps._stampImages[0]->AssetLookupKey);
    EXPECT_EQ("stamp_blank", stamps._stampImages[1]->AssetLookupKey);
    EXPECT_FLOAT_EQ(0.5f, stamps._passportProgressBar->Value());
    EXPECT_TRUE(Usable(*popup));
}

TEST_F(LevelCompletePopupTest, TheFirstStampEverLandsThenOpensTheTutorialAndTheButtonWaitsForIt) {
    record->HSPPT = false;
    awarded = 1;
    auto popup = Show(40.0f, true);
    PastTheIntro();
    auto& stamps = *popup->_lcPassportStamps;
    EXPECT_TRUE(record->HSPPT);
    EXPECT_EQ(1, Count(CoreEvents::PersistentUserData::Trigger_SavePUDObject));
    EXPECT_EQ("stamp_blank", stamps._stampImages[0]->AssetLookupKey) << "stamped by the effect";
    EXPECT_FALSE(Usable(*popup)) << "the tutorial is due";
    // The effect starts 1.1 s after the panel's start and lands 0.6 s later; the tutorial 0.5 s after.
    AdvanceSeconds(1.3);
    EXPECT_EQ("stamp_blank", stamps._stampImages[0]->AssetLookupKey);
    AdvanceSeconds(0.2);
    EXPECT_EQ("paris_passportStamp_03", stamps._stampImages[0]->AssetLookupKey);
    EXPECT_TRUE(PushedPopups().empty());
    AdvanceSeconds(0.5);
    const auto pushed = PushedPopups();
    ASSERT_EQ(1u, pushed.size());
    EXPECT_EQ("PassportInfoPopup", pushed[0]);
    EXPECT_FALSE(Usable(*popup));
    popup->Hide();
    popup->RefocusFromHidden();
    EXPECT_TRUE(Usable(*popup)) << "usable once the tutorial has closed";
}

// On the first stamp ever the tutorial was marked due before the theme was read, and only the stamp's
// animation pushes it: with no current theme, or a first stamp beyond the template's two places, the
// button stayed disabled for good. The tutorial is due only with an animated stamp, which now has its place.
TEST_F(LevelCompletePopupTest, TheFirstStampEverAlwaysEndsInAUsableButton) {
    struct Case {
        const char* name;
        int stampLevels; // 0: no current theme
        int awarded;
        bool tutorial;
    };
    const Case cases[] = {
        {"no current theme", 0, 1, false},
        {"the third place of five", 5, 3, true},
        {"the first place of two", 2, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fired.clear();
        record->HSPPT = false;
        awarded = c.awarded;
        if (c.stampLevels == 0) {
            theme = nullptr;
        } else {
            theme = std::make_shared<TGDataAccess::Models::Theme>();
            theme->AssetPrefix = "paris";
            theme->ThemedLevelPuzzles.assign(static_cast<std::size_t>(c.stampLevels), 2.0f);
        }
        auto popup = Show(40.0f, true);
        ASSERT_TRUE(popup);
        PastTheIntro();
        AdvanceSeconds(2.0);
        if (c.tutorial) {
            EXPECT_EQ(std::vector<std::string>{"PassportInfoPopup"}, PushedPopups());
            EXPECT_TRUE(record->HSPPT);
            EXPECT_FALSE(Usable(*popup)) << "until the tutorial closes";
            popup->Hide();
            popup->RefocusFromHidden();
        } else {
            EXPECT_TRUE(PushedPopups().empty());
            EXPECT_FALSE(record->HSPPT) << "kept for the first stamp that lands";
        }
        EXPECT_TRUE(Usable(*popup));
        popup->PlayBtnPressed();
        ASSERT_TRUE(RunUntil(
            [this] { return Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed) == 1; }, 120));
    }
}

// Themes from the backend may have more stamp levels than the template's two places: the panel shows one
// place per stamp level, spread along the bar, and hides the rest when a later theme has fewer.
TEST_F(LevelCompletePopupTest, ThePassportShowsOnePlacePerStampLevelOfTheTheme) {
    for (const int count : {5, 2, 3}) {
        SCOPED_TRACE(count);
        theme->ThemedLevelPuzzles.assign(static_cast<std::size_t>(count), 2.0f);
        theme->PassportStampOrder = std::vector<int>(static_cast<std::size_t>(count), 1);
        awarded = count - 1;
        auto popup = Show();
        PastTheIntro();
        const auto& stamps = *popup->_lcPassportStamps;
        ASSERT_GE(stamps._stampImages.size(), static_cast<std::size_t>(count));
        ASSERT_EQ(stamps._stampImages.size(), stamps._stampImageDupes.size());
        for (std::size_t i = 0; i < stamps._stampImages.size(); ++i) {
            const auto& place = stamps._stampImages[i];
            EXPECT_EQ(i < static_cast<std::size_t>(count), place->gameObject().activeSelf()) << i;
            if (i < static_cast<std::size_t>(count)) {
                EXPECT_FLOAT_EQ(static_cast<float>(i + 1) / static_cast<float>(count),
                                LCPassportStamps::BarValueAt(place->transform().localPosition().x, 600.0f))
                    << i;
                EXPECT_EQ(i + 1 < static_cast<std::size_t>(count) ? "paris_passportStamp_01" : "stamp_blank",
                          place->AssetLookupKey)
                    << i;
            }
        }
        EXPECT_FLOAT_EQ(static_cast<float>(count - 1) / static_cast<float>(count),
                        stamps._passportProgressBar->Value());
        popup->PlayBtnPressed();
        RunFrames(2);
    }
}

TEST_F(LevelCompletePopupTest, TheThemesLastStampFillsTheBarShowsThePrizesAndTheClaimPaysEachOnce) {
    awarded = 2;
    auto popup = Show(40.0f, true);
    auto& stamps = *popup->_lcPassportStamps;
    PastTheIntro();
    EXPECT_TRUE(stamps.CanClaimPassportPrize());
    EXPECT_TRUE(stamps._passportPrizeGroup->activeSelf());
    EXPECT_EQ("Claim", Label(*popup));
    EXPECT_TRUE(Usable(*popup));
    AdvanceSeconds(1.7);
    EXPECT_TRUE(stamps.FinalStampPlayed());
    EXPECT_FLOAT_EQ(1.0f, stamps._passportProgressBar->Value());
    EXPECT_EQ(stamps._greenGlowMat, stamps._passportProgressBar->ProgressFillImage()->material());
    EXPECT_EQ("paris_passportStamp_012", stamps._stampImages[1]->AssetLookupKey);
    EXPECT_TRUE(stamps._passportPrizeConfetti->activeSelf());
    AdvanceSeconds(0.4);
    EXPECT_NEAR(1.0f, stamps._passportPrizeVisualsGroup->transform().localScale().y, 1e-4f);

    popup->PlayBtnPressed();
    ASSERT_TRUE(
        RunUntil([this] { return Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed) > 0; }, 400));
    EXPECT_EQ(std::vector<int>{1}, claimedThemes);
    ASSERT_EQ(2u, flyUps.size());
    EXPECT_EQ(CurrencyType::PlayMoneyCoins, flyUps[0]->CurrencyType);
    EXPECT_EQ(Platform::Decimal(100), flyUps[0]->CurrencyAmount);
    EXPECT_EQ(Platform::Decimal(400), flyUps[0]->StartingCurrency);
    EXPECT_FLOAT_EQ(100.0f, flyUps[0]->TextJumpAmount);
    EXPECT_EQ(CurrencyType::TicketsMinor, flyUps[1]->CurrencyType);
    EXPECT_NEAR(0.65, flyUpTimes[1] - flyUpTimes[0], 0.02);
    EXPECT_GE(Platform::Time::timeAsDouble() - flyUpTimes[1], 0.65 + 1.5 - 0.02);
    EXPECT_EQ(0, chestClaims);
}

TEST_F(LevelCompletePopupTest, ARefusedPrizeFliesNothingAndReplayModeHidesThePassport) {
    awarded = 2;
    prizeClaimable = false;
    auto popup = Show(40.0f, true);
    PastTheIntro();
    popup->PlayBtnPressed();
    ASSERT_TRUE(
        RunUntil([this] { return Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed) > 0; }, 120));
    EXPECT_TRUE(flyUps.empty());

    replay = true;
    auto again = Show(40.0f, true);
    PastTheIntro();
    EXPECT_FALSE(again->_lcPassportStamps->_passportContainer->activeSelf());
    EXPECT_FALSE(again->_lcPassportStamps->CanClaimPassportPrize());
    EXPECT_EQ("Continue", Label(*again));
}

TEST_F(LevelCompletePopupTest, TheStreakRewardPopupShowsTheAmountAndTheCurrencysIcon) {
    auto object = Platform::Templates::Instantiate(
        VIDazedize::Core::GameGlobalsBase::PopupNames::LevelStreakChestReward);
    ASSERT_TRUE(object);
    object->SetActive(true);
    auto popup = object->GetComponent<LevelStreakChestRewardPopup>();
    auto dto = std::make_shared<LevelStreakChestRewardDTO>();
    dto->RewardType = CurrencyType::PlayMoneyCoins;
    dto->RewardAmount = Platform::Decimal(250);
    popup->Initialize(
        Platform::Args::Of(std::static_pointer_cast<VIDazedize::UI::Managers::Popups::PopupBaseDTO>(dto)));
    EXPECT_EQ("x250", popup->_rewardAmount->text());
    EXPECT_FALSE(popup->_rewardImage->AssetLookupKey.empty());
    Platform::DestroyImmediate(object);
}

// In a league the popup's own button stays away: 2.2 s after the page shows it claims by itself, then the
// league page counts the level's points up to the multiplied ones, climbs the player's row from third to
// second and previews the next level; only then does its button, now "Next", end the level, once.
TEST_F(LevelCompletePopupTest, InALeagueThePageCountsThePointsClimbsTheRowAndItsNextEndsTheLevelOnce) {
    RunALeague(150, 20, 60, 0.0f);
    auto popup = Show();
    ASSERT_TRUE(popup);
    auto& page = *popup->_lcLeague;
    PastTheIntro();
    ASSERT_TRUE(page.LeagueEnabled());
    EXPECT_EQ(1, trackedScoreReads);
    EXPECT_FALSE(popup->_ctaButton->gameObject().activeSelf()) << "the league page's button leads on";
    EXPECT_EQ(2, page.PreviousPlayerIndex());
    EXPECT_EQ(1, page.NewPlayerIndex());
    ASSERT_TRUE(page.PlayerSlot());
    EXPECT_EQ("20", page._pointsAwarded->text());

    AdvanceSeconds(2.3);
    EXPECT_TRUE(page._lcLeagueContent->gameObject().activeSelf()) << "the page came by itself";
    EXPECT_FALSE(page._ctaButton->IsInteractable());
    page.ContinueButtonPressed();
    const auto steps = 60 * 12;
    for (int i = 0; i < steps && !page.AnimationFinished(); ++i) {
        RunFrames(1);
    }
    ASSERT_TRUE(page.AnimationFinished());
    EXPECT_EQ(0, Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed)) << "an early press did nothing";
    EXPECT_FALSE(page._lcMainContent->gameObject().activeSelf());
    EXPECT_EQ("60", page._pointsAwarded->text()) << "counted up to the multiplied points";
    EXPECT_EQ("Next", page._ctaButtonText->text());
    EXPECT_TRUE(page._hardLabel->activeSelf());
    EXPECT_EQ(1, Count(CoreEvents::WeeklyLeague::Trigger_ClearGameStartedWithWeeklyLeagueMultiplier));
    const auto crumbs = Breadcrumbs();
    EXPECT_NE(crumbs.end(), std::find(crumbs.begin(), crumbs.end(), "LevelComplete: PlayLeaderboardAnim"));
    EXPECT_EQ(1, page.PlayerSlot()->Index()) << "the row climbed to its new place";

    page.ContinueButtonPressed();
    page.ContinueButtonPressed();
    AdvanceSeconds(1.5);
    EXPECT_EQ(1, Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed));
}

// The same rank and no multiplier: the row's score is updated in place, and the page still ends the level.
TEST_F(LevelCompletePopupTest, InALeagueAnUnchangedRankUpdatesTheRowInPlace) {
    const auto shown = LeaguePage(220, 20, 20, 3.0f);
    ASSERT_TRUE(shown);
    auto& page = *shown;
    EXPECT_EQ(page.PreviousPlayerIndex(), page.NewPlayerIndex());
    AdvanceSeconds(2.3);
    ASSERT_TRUE(RunUntil([&] { return page.AnimationFinished(); }, 60 * 12));
    const auto crumbs = Breadcrumbs();
    EXPECT_NE(crumbs.end(), std::find(crumbs.begin(), crumbs.end(), "LevelComplete: UpdateScore"));
    EXPECT_EQ("20", page._pointsAwarded->text()) << "no multiplier: the base points stand";
    page.ContinueButtonPressed();
    AdvanceSeconds(1.5);
    EXPECT_EQ(1, Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed));
}

// A climb that breaks off (its leaderboard goes mid-climb) still plays the outro and ends the level once.
TEST_F(LevelCompletePopupTest, InALeagueAFailedClimbStillEndsTheLevel) {
    const auto shown = LeaguePage(150, 20, 60, 0.0f);
    ASSERT_TRUE(shown);
    auto& page = *shown;
    ASSERT_NE(page.PreviousPlayerIndex(), page.NewPlayerIndex());
    AdvanceSeconds(2.3);
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto crumbs = Breadcrumbs();
            return std::find(crumbs.begin(), crumbs.end(), "LevelComplete: PlayLeaderboardAnim") !=
                   crumbs.end();
        },
        60 * 12));
    ASSERT_TRUE(page._leaderboard);
    Platform::DestroyImmediate(*page._leaderboard);
    AdvanceSeconds(3.0);
    EXPECT_FALSE(page.AnimationFinished()) << "the climb did not finish";
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "ShowLeague Failed")) << Log().Dump();
    EXPECT_EQ(1, Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed));
    page.ContinueButtonPressed();
    AdvanceSeconds(1.5);
    EXPECT_EQ(1, Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed)) << "once";
}

} // namespace LevelCompletePopupTests
