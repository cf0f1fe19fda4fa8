/*
 * Shows the running weekly league in a popup with header, info button and a scrollable
 * leaderboard. RegisterTemplate describes how it is built, Awake wires it up, and Initialize
 * starts a coroutine that fills it and unlocks scrolling once the opening animation is over.
 * Closing starts a second coroutine that plays the animations backwards, waits equally long and
 * then reports the flow as completed. Both coroutines hold the popup weakly while waiting and
 * share one lifetime token, which OnDestroy cancels.
 */
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboardPopup.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/UserDataSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/UI/Animations/UIElementAnimations.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tween/TweenAnimation.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Scripts/PlatformCore/Managers/League/LeaguePopupDTO.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueInfoHeader.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboard.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/UiUtils/TweenUtils.h"

#include <fmt/format.h>

namespace ZiBPlatform::UI::Leagues {

using Popups::PopupLayout;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Settings::UserDataSettingsBase;
using VIDazedize::UI::Utils::UIElementAnimations;
using VIDazedize::Utils::CustomLogger;

void LeagueLeaderboardPopup::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        PopupLayout::MakePopupRoot(root);
        auto popup = root->AddComponent<LeagueLeaderboardPopup>();
        const Platform::Vector2 size(1000.0f, 1700.0f);
        auto panel = PopupLayout::AddPanel(root, "Panel", size);
        popup->_borderImage = panel->GetComponent<Platform::UI::Image>();
        // The background is 16 units smaller than the panel in both directions, so 8 units of the
        // panel's image remain visible on each side as the border.
        auto background =
            PopupLayout::AddRect(panel, "Background", {0.0f, 0.0f}, {size.x - 16.0f, size.y - 16.0f});
        popup->_bgImage = background->AddComponent<Platform::UI::Image>();
        popup->_bgImage->SetRaycastTarget(false);
        popup->SetCloseBtn(PopupLayout::AddCloseButton(panel, size));
        popup->_leagueHeader = LeagueInfoHeader::Create(panel, "LeagueHeader", 700.0f, 900.0f);
        popup->_infoBtn = PopupLayout::AddButton(panel, "InfoButton", "i", {400.0f, 700.0f}, {90.0f, 90.0f},
                                                 {0.25f, 0.45f, 0.85f, 1.0f});
        popup->_leaderboard = LeagueLeaderboard::Create(panel, 960.0f, 1300.0f);
        // Moved down by 150, the 1300 high board spans 500 to -800 around the panel's centre,
        // which leaves 350 units above it for the header and the buttons.
        if (auto rect = Platform::UI::RectTransform::Of(popup->_leaderboard->gameObject())) {
            rect->SetAnchoredPosition({0.0f, -150.0f});
        }
        // The scroll view drives the same content transform that the leaderboard positions by
        // code. The board needs no notice of a drag, since it compares the content's y in every
        // frame.
        popup->_scrollRect = popup->_leaderboard->gameObject().AddComponent<Platform::UI::ScrollRect>();
        popup->_scrollRect->SetViewport(popup->_leaderboard->_contentParent);
        popup->_scrollRect->SetContent(popup->_leaderboard->_leaderboardParent);
        popup->_scrollRect->SetHorizontal(false);
        popup->_scrollRect->SetMovementType(Platform::UI::MovementType::Clamped);
        // The in-animation: the panel grows into place.
        popup->_animationsObject = panel;
        // With isFrom set, the end value is where the scale starts, so the panel grows from 0.8 to
        // its normal size. It does not play by itself; it is registered below as the In animation,
        // whose duration RunInitialize later asks for.
        auto grow = panel->AddComponent<Platform::TweenAnimation>();
        grow->animationType = Platform::TweenAnimationType::LocalScale;
        grow->target = panel->transform().SharedFromThis();
        grow->endValueV3 = Platform::Vector3(0.8f, 0.8f, 1.0f);
        grow->isFrom = true;
        grow->duration = InSeconds;
        grow->autoPlay = false;
        grow->isIndependentUpdate = true;
        root->AddComponent<UIElementAnimations>()->AddAnimation(UIElementAnimations::Types::In, grow);
    });
}

void LeagueLeaderboardPopup::Awake() {
    PopupBase::Awake();
    if (_infoBtn) {
        _infoBtn->onClick().AddListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &LeagueLeaderboardPopup::OpenInfoPopup));
    }
    if (_animationsObject) {
        // Collected once here for RunClose, which plays them in reverse.
        _animations = _animationsObject->GetComponents<Platform::TweenAnimation>();
    }
}

void LeagueLeaderboardPopup::OnDestroy() {
    // Cancelling first ends a pending delay in RunInitialize or RunClose, so neither goes on with
    // a popup that is being torn down.
    _lifetime.Cancel();
    if (_infoBtn) {
        _infoBtn->onClick().RemoveAllListeners();
    }
    PopupBase::OnDestroy();
}

void LeagueLeaderboardPopup::OpenInfoPopup() {
    EventManager::Instance().Trigger(CoreEvents::WeeklyLeague::Trigger_WeeklyInfoPressed);
}

// The base call comes first because the coroutine reads the popup's arguments through CastDTO.
// Resetting _closing and the close button lets the same object be shown again after it was closed.
void LeagueLeaderboardPopup::Initialize(const Platform::ArgsPtr& args) {
    PopupBase::Initialize(args);
    _closing = false;
    if (CloseBtn()) {
        CloseBtn()->SetInteractable(true);
    }
    // Nobody awaits this task, so the coroutine has to catch its own exceptions.
    RunInitialize(std::static_pointer_cast<LeagueLeaderboardPopup>(SharedFromThis()), _lifetime.Token())
        .Forget();
}

Platform::Task<> LeagueLeaderboardPopup::RunInitialize(std::weak_ptr<LeagueLeaderboardPopup> weakSelf,
                                                       Platform::CancellationToken token) {
    try {
        auto self = weakSelf.lock();
        if (!self) {
            co_return;
        }
        self->_leaguePopupDTO = self->CastDTO<Managers::LeaguePopupDTO>();
        if (self->_infoBtn) {
            self->_infoBtn->gameObject().SetActive(self->_leaguePopupDTO->ShowInfoBtn);
        }
        // What is displayed comes from the league currently running. The passed data only decides
        // on the info button and serves for the comparison of ids below.
        auto league =
            EventManager::Instance().Request<std::shared_ptr<TGDataAccess::Models::League::LeagueInstance>>(
                CoreEvents::WeeklyLeague::Request_CurrentWeeklyLeague);
        const auto& pushed = self->_leaguePopupDTO->LeagueInstance;
        if (!league || !league->LeagueDefinition) {
            // Ends in the handler below, which logs it; header and leaderboard then stay unfilled.
            throw Platform::InvalidOperationException("no league is running");
        }
        // A mismatch is only logged, and the running league is shown all the same.
        if (!pushed || pushed->Id != league->Id) {
            CustomLogger::LogError(self.get(), "Showing Incorrect league leaderboard");
        }
        // A colour that can't be parsed leaves the image as it is, and each of the two is applied
        // independently of the other.
        if (const auto& layout = league->LeagueDefinition->VisualLayout) {
            Platform::Color colour;
            if (self->_bgImage && UserDataSettingsBase::TryParseHtmlColor(layout->BGPrimaryColour, colour)) {
                self->_bgImage->SetColor(colour);
            }
            if (self->_borderImage && UserDataSettingsBase::TryParseHtmlColor(layout->BorderColor, colour)) {
                self->_borderImage->SetColor(colour);
            }
        }
        // No dragging while the panel still grows; the leaderboard can nevertheless jump to the
        // player, because it sets the content's position directly.
        if (self->_scrollRect) {
            self->_scrollRect->SetEnabled(false);
        }
        if (self->_leaderboard) {
            self->_leaderboard->Initialize(league->LeagueDefinition, league->Users, 0);
        }
        if (self->_leagueHeader) {
            self->_leagueHeader->Setup(league);
        }
        auto animations = self->GetComponent<UIElementAnimations>();
        // Kept in a member because RunClose waits for the same time when the animation runs
        // backwards.
        self->_delay =
            animations ? animations->GetAnimationDurationMilliseconds(UIElementAnimations::Types::In, true)
                       : 0;
        // Copied out before the strong reference is dropped, as the member can't be reached during
        // the wait.
        const int delay = self->_delay;
        self.reset();
        {
            // The delay takes seconds, so 300 ms become 0.3; dividing by an integer 1000 would
            // give 0.
            auto wait = Platform::Delay(delay / 1000.0, token);
            co_await wait;
        }
        // The popup may have gone during the wait, so it is looked up again before scrolling is
        // switched on.
        self = weakSelf.lock();
        if (self && self->_scrollRect) {
            self->_scrollRect->SetEnabled(true);
        }
    } catch (const Platform::OperationCanceledException&) {
        // The popup went away.
    } catch (const std::exception& error) {
        CustomLogger::LogError(typeid(LeagueLeaderboardPopup),
                               fmt::format("LeagueLeaderboardPopup Initialize exception: {0}", error.what()));
    }
}

void LeagueLeaderboardPopup::CloseUIElement() {
    // Ignores a second request while the first is still running, and any request before the popup
    // is initialised. Without the flag, the animations and the completion event could run twice.
    if (_closing || !IsInitialised()) {
        return;
    }
    _closing = true;
    if (CloseBtn()) {
        CloseBtn()->SetInteractable(false);
    }
    RunClose(std::static_pointer_cast<LeagueLeaderboardPopup>(SharedFromThis()), _lifetime.Token()).Forget();
}

// Closing takes place in two stages: the reversed animations start, and only after their time has
// passed does the base class close the popup.
Platform::Task<> LeagueLeaderboardPopup::RunClose(std::weak_ptr<LeagueLeaderboardPopup> weakSelf,
                                                  Platform::CancellationToken token) {
    try {
        auto self = weakSelf.lock();
        if (!self) {
            co_return;
        }
        Utils::TweenUtils::PlayAllAnimationsInReverse(&self->_animations, false);
        const int delay = self->_delay;
        self.reset();
        {
            auto wait = Platform::Delay(delay / 1000.0, token);
            co_await wait;
        }
        self = weakSelf.lock();
        if (!self) {
            co_return;
        }
        // The qualified call goes straight to the base class. A virtual call would land in the
        // override above, which returns at once because _closing is set.
        self->PopupBase::CloseUIElement();
        // Triggered only after the base close. If the popup is destroyed during the wait, this
        // line is not reached and no completion is reported.
        EventManager::Instance().Trigger(CoreEvents::WeeklyLeague::Trigger_WeeklyLeagueFlowCompleted);
    } catch (const Platform::OperationCanceledException&) {
        // The popup went away.
    } catch (const std::exception& error) {
        CustomLogger::LogError(
            typeid(LeagueLeaderboardPopup),
            fmt::format("LeagueLeaderboardPopup CloseUIElement exception: {0}", error.what()));
    }
}

} // namespace ZiBPlatform::UI::Leagues
