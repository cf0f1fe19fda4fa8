/*
 * Fills the popup from the ended league's data, then runs the claim as a coroutine when the button
 * is pressed. ClaimPrize starts RunClaim, which asks for the payout, launches one fly-up per prize
 * and leaves the closing to their completion callbacks; the paths without a fly-up close directly.
 * All of them end in CloseOnce, where _closed lets only the first through. _claiming blocks a
 * second press, and both flags are cleared only by Initialize. The coroutine holds the popup
 * weakly across its wait, and OnDestroy cancels that wait.
 */
#include "Scripts/UIScripts/Leagues/Ended/LeagueEndedPopup.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/Rewards/LocalFeaturePrize.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/League/LeaguePopupDTO.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueInfoHeader.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"

#include <fmt/format.h>

namespace ZiBPlatform::UI::Leagues {

using Popups::PopupLayout;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::UI::Utils::CurrencyParticlesDTO;
using VIDazedize::Utils::CustomLogger;

void LeagueEndedPopup::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        PopupLayout::MakePopupRoot(root);
        // The builder fills the fields that Awake and Initialize use later; both still test most
        // of them for null, so a popup built without some of these parts also works.
        auto popup = root->AddComponent<LeagueEndedPopup>();
        const Platform::Vector2 size(960.0f, 1500.0f);
        auto panel = PopupLayout::AddPanel(root, "Panel", size);
        popup->_currentLeagueInfo = LeagueInfoHeader::Create(panel, "CurrentLeagueInfo", 560.0f, 860.0f);
        popup->_bodyText = PopupLayout::AddText(panel, "Body", "", PopupLayout::BodyFontSize, {0.0f, 250.0f},
                                                {860.0f, 300.0f});
        popup->_nextLeagueInfo = LeagueInfoHeader::Create(panel, "NextLeagueInfo", -20.0f, 860.0f);
        auto rewards = Platform::Templates::Instantiate(RewardContainer::TemplateKey, &panel->transform());
        if (auto rect = Platform::UI::RectTransform::Of(*rewards)) {
            rect->SetAnchoredPosition({0.0f, -300.0f});
            rect->SetSizeDelta({700.0f, 160.0f});
        }
        popup->_prize = rewards->GetComponent<RewardContainer>();
        popup->_ctaButton =
            PopupLayout::AddButton(panel, "CtaButton", ClaimText, {0.0f, -560.0f}, {560.0f, 150.0f});
        popup->_ctaText = popup->_ctaButton->GetComponentInChildren<Platform::UI::Text>(true);
    });
}

void LeagueEndedPopup::Awake() {
    PopupBase::Awake();
    if (_ctaButton) {
        _ctaButton->onClick().AddListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &LeagueEndedPopup::ClaimPrize));
    }
}

void LeagueEndedPopup::OnDestroy() {
    // Cancelled first, so a claim still in its half-second wait ends there and does not go on with
    // a popup that is being taken apart.
    _lifetime.Cancel();
    if (_ctaButton) {
        _ctaButton->onClick().RemoveAllListeners();
    }
    PopupBase::OnDestroy();
}

// Returns the number together with its suffix, not the suffix alone: 21 gives "21st".
std::string LeagueEndedPopup::GetOrdinalSuffix(int num) {
    const std::string text = std::to_string(num);
    const auto endsWith = [&text](std::string_view tail) {
        // The length is tested first because the subtraction is unsigned: for "7" against "11" it
        // would wrap round to a huge position.
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    };
    const char* format = "{0}th";
    // The teens must be tested before the single digits: 111 ends in "1" as well as "11", and has
    // to become "111th", not "111st".
    if (endsWith("11") || endsWith("12") || endsWith("13")) {
        format = "{0}th";
    } else if (endsWith("1")) {
        format = "{0}st";
    } else if (endsWith("2")) {
        format = "{0}nd";
    } else if (endsWith("3")) {
        format = "{0}rd";
    }
    return fmt::format(fmt::runtime(format), text);
}

std::string LeagueEndedPopup::BodyText(int position, bool promoted, bool relegated) {
    // Promotion is tested first, so it wins if both flags are set; with neither flag the text says
    // that the player stays.
    const char* format = promoted ? PromotionText : relegated ? RelegationText : DefaultText;
    return fmt::format(fmt::runtime(format), GetOrdinalSuffix(position));
}

void LeagueEndedPopup::Initialize(const Platform::ArgsPtr& args) {
    if (_ctaButton) {
        _ctaButton->SetInteractable(true);
    }
    // Both flags are cleared on each show, so an instance that has already claimed and closed can
    // be used again.
    _claiming = false;
    _closed = false;
    PopupBase::Initialize(args);
    _leagueDTO = CastDTO<Managers::LeagueEndedDTO>();
    const auto& instance = _leagueDTO->LeagueInstance;
    // Without a league instance the definition is null, and the header's Setup is called with that
    // null.
    const auto ended = instance ? instance->LeagueDefinition : nullptr;
    if (_currentLeagueInfo) {
        _currentLeagueInfo->Setup(ended);
    }
    if (_nextLeagueInfo) {
        _nextLeagueInfo->gameObject().SetActive(true);
        // Without a next league the ended one is shown again, which fits a player who stays where
        // they are.
        _nextLeagueInfo->Setup(_leagueDTO->NextLeagueDTO ? _leagueDTO->NextLeagueDTO : ended);
    }
    const auto& info = _leagueDTO->LeaderboardInfo;
    if (_bodyText && info) {
        _bodyText->SetText(BodyText(info->Position, info->IsInPromotionZone, info->IsInRelegationZone));
    }
    // Missing leaderboard info, a missing prize list and an empty one all count as no prizes: the
    // reward group is hidden and the button reads "Continue".
    const bool hasPrizes = info && info->Prizes && !info->Prizes->empty();
    if (_prize) {
        _prize->gameObject().SetActive(hasPrizes);
        if (hasPrizes) {
            _prize->SetRewards(*info->Prizes);
        }
    }
    if (_ctaText) {
        _ctaText->SetText(hasPrizes ? ClaimText : ContinueText);
    }
}

void LeagueEndedPopup::ClaimPrize() {
    if (_claiming || _closed) {
        return;
    }
    _claiming = true;
    if (_ctaButton) {
        _ctaButton->SetInteractable(false);
    }
    // Nobody awaits this task, so RunClaim has to catch its own exceptions. The shared pointer
    // made here becomes a weak one in the call.
    RunClaim(std::static_pointer_cast<LeagueEndedPopup>(SharedFromThis()), _lifetime.Token()).Forget();
}

// Static, with its parameters taken by value, so the coroutine's frame depends on no `this` that
// could vanish while it is suspended.
Platform::Task<> LeagueEndedPopup::RunClaim(std::weak_ptr<LeagueEndedPopup> weakSelf,
                                            Platform::CancellationToken token) {
    try {
        auto self = weakSelf.lock();
        if (!self) {
            co_return;
        }
        auto& bus = EventManager::Instance();
        const auto info = self->_leagueDTO ? self->_leagueDTO->LeaderboardInfo : nullptr;
        // The prizes are copied, so the list stays valid after the wait whatever happens to the
        // popup's data meanwhile.
        const auto prizes =
            info && info->Prizes ? *info->Prizes : std::vector<TGDataAccess::Models::FeaturePrize>{};
        if (prizes.empty()) {
            // Nothing to pay: the service still ends the league, then the popup goes.
            bus.Request<bool>(CoreEvents::WeeklyLeague::Request_ClaimRewardAndEndWeeklyLeague);
            self->CloseOnce();
            co_return;
        }
        bus.Trigger(CoreEvents::UI::Trigger_ShowBalanceHeader, BalanceHeaderSeconds);
        // The strong reference is given up before the wait, so the coroutine does not keep the
        // popup alive; it is taken again afterwards, and the claim stops there if the popup is
        // gone.
        self.reset();
        {
            auto wait = Platform::Delay(0.5, Platform::TimeBase::Unscaled, token);
            co_await wait;
        }
        self = weakSelf.lock();
        if (!self) {
            co_return;
        }
        // The order matters: automatic balance updates go off before the claim can change the
        // balance, which leaves the counting up to the fly-ups.
        bus.Trigger(CoreEvents::Currencies::Trigger_DisableAllAutoBalanceUpdate);
        if (!bus.Request<bool>(CoreEvents::WeeklyLeague::Request_ClaimRewardAndEndWeeklyLeague)) {
            self->CloseOnce();
            co_return;
        }
        int started = 0;
        for (const auto& prize : prizes) {
            // The inner try covers one prize, so a prize that cannot be turned into a fly-up is
            // logged and the others still fly.
            try {
                const VIDazedize::Managers::Rewards::LocalFeaturePrize local(prize);
                const auto currency = local.TypeAsCurrency();
                auto dto = std::make_shared<CurrencyParticlesDTO>();
                // The claim has been granted by now, so the prize is taken off the balance again
                // to get the number to count from: a balance of 1500 with a prize of 200 starts at
                // 1300.
                dto->StartingCurrency = bus.Request<Platform::Decimal>(
                                            CoreEvents::Currencies::Request_CurrencyBalance, currency) -
                                        local.Value();
                dto->CurrencyAmount = local.Value();
                dto->CurrencyType = currency;
                if (self->_prize) {
                    const auto at = self->_prize->GetTransformForReward(currency).position();
                    dto->SpawnPosition = {at.x, at.y};
                }
                dto->TextJumpAmount = FlyUpTextJump;
                // A callback, not a key: the popup's close is the one signal the service hears.
                std::weak_ptr<LeagueEndedPopup> owner = self;
                // Each accepted fly-up gets this callback. The first to complete closes the popup;
                // later ones find it gone or are stopped by _closed.
                dto->OnComplete = [owner](const std::shared_ptr<CurrencyParticlesDTO>&) {
                    if (auto popup = owner.lock()) {
                        popup->ClosePopupFromParticles(nullptr);
                    }
                };
                if (bus.Request<bool>(
                        Events::ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup, dto)) {
                    // Only accepted requests count, since a refused fly-up will never call
                    // OnComplete.
                    ++started;
                }
            } catch (const std::exception&) {
                CustomLogger::LogError(self.get(), "Error creating CurrencyParticles");
            }
        }
        if (started == 0) {
            // No fly-up to wait for: the popup must not stay open.
            self->CloseOnce();
        }
    } catch (const Platform::OperationCanceledException&) {
        // The popup went away.
    } catch (const std::exception& error) {
        // self belongs to the try block and is out of scope here, so the type is logged instead of
        // the object.
        CustomLogger::LogError(typeid(LeagueEndedPopup),
                               fmt::format("LeagueEndedPopup ClaimPrize exception: {0}", error.what()));
    }
}

void LeagueEndedPopup::ClosePopupFromParticles(const Platform::ArgsPtr& args) {
    (void)args;
    try {
        CloseOnce();
    } catch (const std::exception& error) {
        CustomLogger::LogError(this, fmt::format("ClosePopupFromParticles exception: {0}", error.what()));
    }
}

void LeagueEndedPopup::CloseOnce() {
    if (_closed) {
        return;
    }
    // Set before the close and the trigger, so a call that comes back here from either of them
    // returns at once.
    _closed = true;
    CloseUIElement();
    EventManager::Instance().Trigger(CoreEvents::WeeklyLeague::Trigger_CloseWeeklyLeagueEndedPopup);
}

} // namespace ZiBPlatform::UI::Leagues
