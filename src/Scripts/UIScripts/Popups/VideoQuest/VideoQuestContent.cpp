/*
 * Shows the active video quest and turns a press on collect into a claim, then into balance
 * changes with fly-ups. FillData picks the mission set and RefreshUI redraws the whole view from
 * it, so state changes are made on the set first and drawn afterwards. Anything that depends on
 * layout waits a frame in a static task that holds the content weakly and stops when it is
 * destroyed. The `_claiming` flag and the update subscription work against each other: while a
 * claim is pending, pushed updates are not heard, so the set being paid out stays the one the
 * player pressed on.
 */
#include "Scripts/UIScripts/Popups/VideoQuest/VideoQuestContent.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/DailyMission/DailyMissionManager.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Core/Managers/UI/PopupDTOs/DailyMissionPopupDTO.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/CRM/GenericCRMPopUp.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "Scripts/UIScripts/Popups/VideoQuest/VideoQuestMissionSlot.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"
#include "Scripts/UIScripts/UiUtils/TimerCounter.h"
#include "Scripts/UIScripts/UiUtils/Tools.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace ZiBPlatform::UI::Popups::VideoQuest {

using VIDazedize::DailyMission::DailyMissionData;
using VIDazedize::DailyMission::DailyMissionSetData;
using VIDazedize::DailyMission::DailyMissionSetType;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Managers::DailyMission::DailyMissionManager;
using VIDazedize::UI::Managers::Popups::DailyMissionPopupDTO;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;

namespace {

using ZiBPlatform::UI::Utils::SetActiveIfPresent;

template <class T>
void SetActiveIfPresent(const std::shared_ptr<T>& component, bool active) {
    // The null check has to come before gameObjectPtr(), because many template fields may be left
    // unset.
    if (component) {
        SetActiveIfPresent(component->gameObjectPtr(), active);
    }
}

// Maps v from a..b onto p..q and clamps at both ends, so a value beyond b gives q and never
// overshoots. An empty source range returns p, which also avoids dividing by zero when two rungs
// share a target. p may be greater than q.
float Remap(float v, float a, float b, float p, float q) {
    if (a == b) {
        return p;
    }
    return p + (q - p) * std::clamp((v - a) / (b - a), 0.0f, 1.0f);
}

// Drops the fraction before converting, so a target of 5.9 counts as 5 on the bar. BarValue
// applies this to targets only; progress keeps its fraction.
float Truncated(const Platform::Decimal& value) {
    return Platform::Decimal::Truncate(value).ToSingle();
}

// The slot's top edge in its parent's space.
float TopOf(const std::shared_ptr<VideoQuestMissionSlot>& slot) {
    // Local position alone is the pivot, so the rect's own yMax is added to reach the edge.
    // Without a RectTransform the pivot height is used.
    const auto rect = slot->gameObject().GetComponent<Platform::UI::RectTransform>();
    return slot->transform().localPosition().y + (rect ? rect->rect().yMax() : 0.0f);
}

// The result may be null, and FillData tests it before use.
std::shared_ptr<DailyMissionSetData> ActiveVideoQuest() {
    return EventManager::Instance().Request<std::shared_ptr<DailyMissionSetData>>(
        CoreEvents::DailyMission::Request_GetActiveDailyMissionSet, DailyMissionSetType::VideoQuest);
}

} // namespace

// OnClaimSucceeded relies on this test before it dereferences Winnings. A missing Collected does
// not count as uncollected here, and setting Collected to true is what keeps a mission from being
// paid a second time.
bool VideoQuestContent::IsCollectable(const DailyMissionData& mission) {
    return mission.Completed && mission.Collected.has_value() && !*mission.Collected && mission.Winnings &&
           mission.Winnings->IsValid();
}

int VideoQuestContent::RungOf(const DailyMissionSetData& set) {
    int k = 0;
    const int count = static_cast<int>(set.Missions.size());
    // The last mission is left out so that the result stays a valid index: with three missions all
    // completed, k is 2, not 3. The loop does not stop at a gap, so the highest completed one
    // decides. An empty set gives 0.
    for (int i = 0; i + 1 < count; ++i) {
        if (set.Missions[static_cast<size_t>(i)].Completed) {
            k = i + 1;
        }
    }
    return k;
}

// Works in two steps: progress is placed between the edges of two neighbouring slots, then that
// height is turned into a 0..1 share of the fill. Example: targets 3, 5, 10 with the first
// completed and progress 4, slot tops -50, 0, 50 and a fill from -100 to 100. Rung 1 runs from 3
// to 5 and from -50 to 0, so y is -25 and the result is 75 / 200 = 0.375.
float VideoQuestContent::BarValue(const DailyMissionSetData& set, const std::vector<float>& slotTops,
                                  float fillMin, float fillMax) {
    if (set.Missions.empty()) {
        return 0.0f;
    }
    const auto k = static_cast<size_t>(RungOf(set));
    const auto& mission = set.Missions[k];
    // Missions without a slot fall back to the top of the fill, which keeps the lookup in range
    // when the set is longer than the ladder.
    const auto topOf = [&slotTops, fillMax](size_t i) { return i < slotTops.size() ? slotTops[i] : fillMax; };
    float a = 0.0f;
    float p = fillMin;
    // Above the first rung, the segment starts at the previous mission's target and slot edge; the
    // first rung starts at 0 and the bottom of the fill.
    if (k >= 1) {
        a = Truncated(set.Missions[k - 1].Target);
        p = topOf(k - 1);
    }
    const float b = Truncated(mission.Target);
    // The last rung ends at the top of the fill instead of at its slot's edge, so reaching the
    // final target gives exactly a full bar.
    const float q = k + 1 == set.Missions.size() ? fillMax : topOf(k);
    const float y = Remap(mission.Progress.ToSingle(), a, b, p, q);
    return Remap(y, fillMin, fillMax, 0.0f, 1.0f);
}

std::string VideoQuestContent::CountdownText(Platform::TimeSpan timeLeft) {
    if (timeLeft.TotalSeconds() <= 0.0) {
        return FinishedText;
    }
    // Days are folded into the hours because the text has no day field: 1 day, 2 hours, 3 minutes
    // and 4 seconds gives "26", "03" and "04".
    const auto hours = fmt::format("{:02}", timeLeft.Days() * 24 + timeLeft.Hours());
    const auto minutes = fmt::format("{:02}", timeLeft.Minutes());
    const auto seconds = fmt::format("{:02}", timeLeft.Seconds());
    return Utils::TimerCounter::HoursMinutesSecondsText(hours, minutes, seconds, false, CountdownSpacing);
}

void VideoQuestContent::Awake() {
    CRM::DynamicCRMContent::Awake();
    WireButtons();
}

// Once, when the template's fields are set: the template may be built after the component's creation.
void VideoQuestContent::WireButtons() {
    // Both Awake and FillData come through here, in whichever order they happen. Without the flag
    // a second pass would add the click handlers again, and one press would run them twice.
    if (_wired) {
        return;
    }
    _wired = true;
    // The listeners are kept as members so that the same objects can be handed to the bus for both
    // adding and removing.
    _updateListener = EventListener::Bind(this, &VideoQuestContent::OnSetStateUpdated);
    _claimSucceededListener = EventListener::Bind(this, &VideoQuestContent::OnClaimSucceeded);
    _claimFailedListener = EventListener::Bind(this, &VideoQuestContent::OnClaimFailed);
    const auto close = [this] { CloseHostingPopup(); };
    for (const auto& button : {_continueButton, _closeButtonCompleted, _continueButtonCompleted}) {
        if (button) {
            button->onClick().AddListener(close);
        }
    }
    if (_collectButton) {
        _collectButton->onClick().AddListener([this] { OnCollectButtonClick(); });
    }
}

void VideoQuestContent::SetPopup(std::shared_ptr<VIDazedize::UI::Managers::Popups::PopupBase> popup) {
    // Copied before the move below empties the argument. The handle is weak, so this field does
    // not keep the popup alive, and each use has to lock it.
    _hostingPopup = popup;
    CRM::DynamicCRMContent::SetPopup(std::move(popup));
}

void VideoQuestContent::ProcessFill(const VIDazedize::UI::IDynamicContent& contentData) {
    CRM::DynamicCRMContent::ProcessFill(contentData);
    // Passing null makes FillData look up the active quest itself, since no DTO comes with the
    // generic content data.
    FillData(nullptr);
}

void VideoQuestContent::FillData(std::shared_ptr<DailyMissionPopupDTO> dto) {
    WireButtons();
    // The source is chosen in order: a DTO that carries a set, then the active quest wrapped in a
    // new DTO, then whatever `_dto` an earlier fill left. Only when there is neither a DTO now nor
    // one from before does the popup close. A DTO without a set can therefore still lead to a null
    // set, which RefreshUI accepts.
    if (dto && dto->MissionData) {
        _dto = std::move(dto);
    } else if (auto set = ActiveVideoQuest()) {
        _dto = std::make_shared<DailyMissionPopupDTO>();
        _dto->MissionData = std::move(set);
    } else if (!dto && !_dto) {
        CustomLogger::LogError(this, "[DailyMissionPopup] Init() dto is null");
        CloseHostingPopup();
        return;
    }
    _dailyMissionSetData = _dto ? _dto->MissionData : nullptr;
    EventManager::Instance().Trigger(CoreEvents::DailyMission::Trigger_OnDailyMissionPopupOpen,
                                     _dailyMissionSetData);
    // A refill during a pending claim must not turn updates back on, or a pushed set could replace
    // the one whose prizes are about to be granted.
    if (!_claiming) {
        ListenForUpdates(true);
    }
    RefreshUI();
}

void VideoQuestContent::RefreshUI() {
    // Everything is first put into the in-progress state, because the content is refreshed
    // repeatedly and the branches below switch only what differs. With a null set this is also the
    // final state, with neither main button showing.
    SetActiveIfPresent(_completedContainer, false);
    SetActiveIfPresent(_inProgressContainer, true);
    SetActiveIfPresent(_collectButton, false);
    SetActiveIfPresent(_continueButton, false);
    SetActiveIfPresent(_footerTextContainer, true);
    SetActiveIfPresent(_videoQuestSingleMissionSlot, false);
    SetActiveIfPresent(_timerSceneObject, true);
    auto popup = _hostingPopup.lock();
    if (auto legacy = std::dynamic_pointer_cast<CRM::GenericCRMPopUpLegacy>(popup)) {
        legacy->SetCloseButtonVisible(true);
    }
    const auto& set = _dailyMissionSetData;
    if (!set) {
        return;
    }
    if (_collectButton) {
        _collectButton->SetInteractable(true);
    }
    // Points at the text field of the container that will be visible, so the total is written once
    // at the end for either view.
    auto* chosenTotal = &_totalTargetText;
    if (set->AreSubMissionsCollected()) {
        SetActiveIfPresent(_progressBarCompleteFill, true);
        SetActiveIfPresent(_continueButton, true);
        SetActiveIfPresent(_completedContainer, true);
        SetActiveIfPresent(_inProgressContainer, false);
        chosenTotal = &_totalTargetTextCompleted;
    } else {
        const auto& missions = set->Missions;
        const bool allCompleted = std::all_of(missions.begin(), missions.end(),
                                              [](const DailyMissionData& m) { return m.Completed; });
        const bool anyCollectable = std::any_of(missions.begin(), missions.end(), IsCollectable);
        SetActiveIfPresent(_progressBarCompleteFill, allCompleted);
        // One choice drives both buttons, so collect and continue are not shown together. A single
        // collectable rung is enough for collect, even while later missions are still running.
        SetActiveIfPresent(allCompleted || anyCollectable ? _collectButton : _continueButton, true);
        // Slots and dividers are hidden before the needed ones return; otherwise a set with fewer
        // missions than the last one would leave old rungs on screen.
        for (const auto& slot : _videoQuestMissionSlots) {
            SetActiveIfPresent(slot, false);
        }
        for (const auto& divider : _progressBarDividers) {
            SetActiveIfPresent(divider, false);
        }
        // An empty set also takes this path: the single slot is shown but not set up, as there is
        // no mission to read.
        if (missions.size() <= 1) {
            SetActiveIfPresent(_videoQuestSingleMissionSlot, true);
            SetActiveIfPresent(_footerTextContainer, false);
            if (_videoQuestSingleMissionSlot && !missions.empty()) {
                _videoQuestSingleMissionSlot->Setup(VideoQuestMissionSlotModel::Of(missions.front()));
            }
        } else {
            // Bounded by both lists, so missions beyond the available slots get no rung of their
            // own. Dividers may be fewer than slots and are checked separately.
            for (size_t i = 0; i < missions.size() && i < _videoQuestMissionSlots.size(); ++i) {
                SetActiveIfPresent(_videoQuestMissionSlots[i], true);
                if (i < _progressBarDividers.size()) {
                    SetActiveIfPresent(_progressBarDividers[i], true);
                    PlaceDividerLater(i);
                }
                if (_videoQuestMissionSlots[i]) {
                    _videoQuestMissionSlots[i]->Setup(VideoQuestMissionSlotModel::Of(missions[i]));
                }
            }
        }
        if (_topBannerText) {
            _topBannerText->SetText(missions.size() > 1 ? MultiMissionBannerText : SingleMissionBannerText);
        }
        FillBarLater();
    }
    // The last mission's target stands for the whole quest: with targets 3, 5 and 10 the text
    // begins with "10x".
    if (*chosenTotal && !set->Missions.empty()) {
        (*chosenTotal)
            ->SetText(fmt::format("{0}x <sprite=\"miscIcons\" index=0>",
                                  set->Missions.back().Target.ToString("N0")));
    }
}

void VideoQuestContent::Update() {
    CRM::DynamicCRMContent::Update();
    if (!_timeLeftText) {
        return;
    }
    if (!_dailyMissionSetData) {
        _timeLeftText->SetText("");
        return;
    }
    // Computed afresh each frame from the end date, so there is no counter to keep in step when
    // the set is replaced. EndDate has to be in UTC for the difference to be right.
    _timeLeftText->SetText(CountdownText(_dailyMissionSetData->EndDate - Platform::DateTime::UtcNow()));
}

// ---- collect

void VideoQuestContent::OnCollectButtonClick() {
    // A second press while a claim is pending is dropped here, whatever state the button is in.
    if (_claiming || !_dailyMissionSetData) {
        return;
    }
    if (_collectButton) {
        _collectButton->SetInteractable(false);
    }
    // Updates stop before the claim goes out. An update that already marks the missions as
    // collected would otherwise replace the set, and the success handler would find nothing to
    // grant.
    ListenForUpdates(false);
    const auto& missions = _dailyMissionSetData->Missions;
    if (std::none_of(missions.begin(), missions.end(), IsCollectable)) {
        // Nothing the backend could pay: no claim goes out.
        CustomLogger::LogError(this, NoCollectableMissionLog);
        return;
    }
    // The flag and the listeners must be in place before the trigger, since an answer delivered
    // during that call would otherwise be missed or rejected.
    _claiming = true;
    ListenForClaimOutcome(true);
    EventManager::Instance().Trigger(CoreEvents::DailyMission::Trigger_CollectAllSingleDailyMissionSet,
                                     _dailyMissionSetData);
}

void VideoQuestContent::OnClaimSucceeded(const Platform::ArgsPtr& args) {
    auto set = Extensions::GetNextArg<std::shared_ptr<DailyMissionSetData>>(args);
    // Answers are matched by set Id, so a claim for another set leaves this one pending.
    if (!_claiming || !set || !_dailyMissionSetData || set->Id != _dailyMissionSetData->Id) {
        return;
    }
    // Cleared before any grant starts, so a repeated success message fails the check above and
    // pays nothing more.
    _claiming = false;
    ListenForClaimOutcome(false);
    try {
        auto& missions = _dailyMissionSetData->Missions;
        for (size_t i = 0; i < missions.size(); ++i) {
            auto& mission = missions[i];
            if (!IsCollectable(mission)) {
                continue;
            }
            // The slot with the mission's own index supplies the start point of the fly-up, so
            // both lists must be in the same order.
            if (i >= _videoQuestMissionSlots.size() || !_videoQuestMissionSlots[i] ||
                !_videoQuestMissionSlots[i]->RewardsSlot()) {
                throw std::out_of_range(fmt::format("no slot for mission {0}", i));
            }
            const auto& container = *_videoQuestMissionSlots[i]->RewardsSlot();
            const auto& winnings = *mission.Winnings;
            for (const auto& [currency, amount] :
                 {std::pair{CurrencyType::PlayMoneyCoins, winnings.Coins},
                  std::pair{CurrencyType::TicketsMinor, winnings.TicketsMinor},
                  std::pair{CurrencyType::TicketsMajor, winnings.TicketsMajor}}) {
                // Each positive amount gets its own task: 500 coins, 0 minor and 2 major tickets
                // start two. The position is read now and travels in the grant, so the task does
                // not need the slot later.
                if (amount > Platform::Decimal(0)) {
                    const auto at = container.GetTransformForReward(currency).position();
                    ClaimWinningCurrency(std::static_pointer_cast<VideoQuestContent>(SharedFromThis()),
                                         Grant{currency, amount, {at.x, at.y}}, _destroyCancellation.Token())
                        .Forget();
                }
            }
            // Written through the reference into the shared set, so later IsCollectable calls on
            // this set see the mission as paid.
            mission.Collected = true;
        }
    } catch (const std::exception& error) {
        CustomLogger::LogError(this, fmt::format("VideoQuestContent OnCollectButtonClick exception: {0}",
                                                 Platform::DescribeException(error)));
    }
}

void VideoQuestContent::OnClaimFailed(const Platform::ArgsPtr& args) {
    auto set = Extensions::GetNextArg<std::shared_ptr<DailyMissionSetData>>(args);
    if (!_claiming || !set || !_dailyMissionSetData || set->Id != _dailyMissionSetData->Id) {
        return;
    }
    // Nothing was paid: the rungs stay collectable and the player may try again.
    _claiming = false;
    ListenForClaimOutcome(false);
    // Updates were switched off by the press and have to be resumed here. The refresh then makes
    // the collect button interactable again.
    ListenForUpdates(true);
    RefreshUI();
}

// Static, with its parameters taken by value: they live in the coroutine's frame across the wait,
// and the weak pointer lets the content be destroyed meanwhile.
Platform::Task<> VideoQuestContent::ClaimWinningCurrency(std::weak_ptr<VideoQuestContent> weak, Grant grant,
                                                         Platform::CancellationToken token) {
    auto& bus = EventManager::Instance();
    bus.Trigger(CoreEvents::UI::Trigger_ShowBalanceHeader, BalanceHeaderSeconds);
    try {
        // Unscaled time keeps the delay the same when game time is slowed or paused. Cancellation
        // during it ends the task before any balance event is sent.
        co_await Platform::Delay(GrantDelaySeconds, Platform::TimeBase::Unscaled, token);
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    }
    auto self = weak.lock();
    if (!self || self->IsDestroyed()) {
        co_return;
    }
    bus.Trigger(CoreEvents::Currencies::Trigger_DisableAutoBalanceUpdate, grant.Currency);
    bus.Trigger(CoreEvents::Currencies::Trigger_IncrementBalance, grant.Currency, grant.Amount);
    try {
        auto particles = std::make_shared<VIDazedize::UI::Utils::CurrencyParticlesDTO>();
        // The balance is requested after the increment, so the amount is subtracted to get the
        // starting figure: with 1,200 now and 200 granted, the count starts at 1,000. Moving the
        // increment below this would make the start too low.
        particles->StartingCurrency =
            bus.Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance, grant.Currency) -
            grant.Amount;
        particles->CurrencyAmount = grant.Amount;
        particles->CurrencyType = grant.Currency;
        particles->SpawnPosition = grant.Position;
        // The particles may outlive the content, hence the weak capture. With several currencies
        // the first fly-up to finish asks for the close, and later ones find the popup gone or ask
        // again.
        particles->OnComplete = [weak](const std::shared_ptr<VIDazedize::UI::Utils::CurrencyParticlesDTO>&) {
            if (auto owner = weak.lock(); owner && !owner->IsDestroyed()) {
                owner->CloseHostingPopup();
            }
        };
        bus.Request<bool>(
            ZiBPlatform::Events::ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup, particles);
    } catch (const std::exception&) {
        CustomLogger::LogError(self.get(), "Error creating CurrencyParticles");
    }
}

// ---- layout

void VideoQuestContent::FillBarLater() {
    FillBar(std::static_pointer_cast<VideoQuestContent>(SharedFromThis()), _destroyCancellation.Token())
        .Forget();
}

Platform::Task<> VideoQuestContent::FillBar(std::weak_ptr<VideoQuestContent> weak,
                                            Platform::CancellationToken token) {
    try {
        // The wait gives layout a frame to settle after RefreshUI has switched slots on; rects
        // read at once could still hold the old sizes.
        co_await Platform::NextFrame(token);
        auto self = weak.lock();
        if (!self || self->IsDestroyed() || !self->_dailyMissionSetData || !self->_progressBar) {
            co_return;
        }
        const auto& fill = self->_progressBar->ProgressFillSlicedImage();
        const auto fillRect = fill ? fill->gameObject().GetComponent<Platform::UI::RectTransform>() : nullptr;
        if (!fillRect) {
            throw std::runtime_error("the bar has no sliced fill");
        }
        std::vector<float> tops;
        for (const auto& slot : self->_videoQuestMissionSlots) {
            // A missing slot still adds an entry, so that tops[i] keeps belonging to mission i.
            tops.push_back(slot ? TopOf(slot) : 0.0f);
        }
        const auto rect = fillRect->rect();
        self->_progressBar->SetValue(BarValue(*self->_dailyMissionSetData, tops, rect.yMin(), rect.yMax()));
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception& error) {
        // Locked again because the pointer from the try block is out of scope here; if the content
        // is gone, nothing is logged.
        if (auto self = weak.lock()) {
            CustomLogger::LogError(self.get(),
                                   fmt::format("FillBar exception: {0}", Platform::DescribeException(error)));
        }
    }
}

void VideoQuestContent::PlaceDividerLater(size_t index) {
    PlaceDivider(std::static_pointer_cast<VideoQuestContent>(SharedFromThis()), index,
                 _destroyCancellation.Token())
        .Forget();
}

Platform::Task<> VideoQuestContent::PlaceDivider(std::weak_ptr<VideoQuestContent> weak, size_t index,
                                                 Platform::CancellationToken token) {
    try {
        co_await Platform::NextFrame(token);
        auto self = weak.lock();
        // The index is checked again after the wait, because both lists are public and may have
        // changed since the call.
        if (!self || self->IsDestroyed() || index >= self->_videoQuestMissionSlots.size() ||
            index >= self->_progressBarDividers.size()) {
            co_return;
        }
        const auto& slot = self->_videoQuestMissionSlots[index];
        const auto& divider = self->_progressBarDividers[index];
        const auto barRect =
            self->_progressBar ? self->_progressBar->gameObject().GetComponent<Platform::UI::RectTransform>()
                               : nullptr;
        const auto* parent = slot ? slot->transform().parent() : nullptr;
        const auto parentRect =
            parent ? parent->gameObject().GetComponent<Platform::UI::RectTransform>() : nullptr;
        // A zero parent height is treated as missing layout, since it is the divisor below.
        if (!divider || !barRect || !parentRect || parentRect->rect().height == 0.0f) {
            throw std::runtime_error("the divider's layout is missing");
        }
        // Scales from the slots' parent to the bar's height: a slot top of 90, a bar of 400 and a
        // parent of 800 give (90 + 10) * 0.5 = 50. Only y is computed; x stays as the template set
        // it.
        const float y = (TopOf(slot) + 10.0f) * (barRect->rect().height / parentRect->rect().height);
        auto position = divider->transform().localPosition();
        divider->transform().SetLocalPosition({position.x, y, 0.0f});
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception& error) {
        if (auto self = weak.lock()) {
            CustomLogger::LogError(self.get(), fmt::format("SetDividerPositions exception: {0}",
                                                           Platform::DescribeException(error)));
        }
    }
}

// ---- listening and teardown

void VideoQuestContent::ListenForUpdates(bool listen) {
    // Makes repeated calls harmless: each FillData asks to listen again, and a second registration
    // could run the handler twice per update.
    if (listen == _listeningForUpdates) {
        return;
    }
    _listeningForUpdates = listen;
    auto& bus = EventManager::Instance();
    if (listen) {
        bus.AddEventListener(CoreEvents::DailyMission::Trigger_OnDailyMissionSetStateUpdated,
                             _updateListener);
    } else {
        bus.RemoveEventListener(CoreEvents::DailyMission::Trigger_OnDailyMissionSetStateUpdated,
                                _updateListener);
    }
}

// The claim's own answer: an update of the set also comes with any pushed progress, so it proves nothing.
void VideoQuestContent::ListenForClaimOutcome(bool listen) {
    // Unlike ListenForUpdates there is no guard here, so callers pair the calls through
    // `_claiming`: on when it is set, off when it is cleared.
    auto& bus = EventManager::Instance();
    if (listen) {
        bus.AddEventListener(DailyMissionManager::Trigger_OnDailyMissionCollectSucceeded,
                             _claimSucceededListener);
        bus.AddEventListener(DailyMissionManager::Trigger_OnDailyMissionCollectFailed, _claimFailedListener);
    } else {
        bus.RemoveEventListener(DailyMissionManager::Trigger_OnDailyMissionCollectSucceeded,
                                _claimSucceededListener);
        bus.RemoveEventListener(DailyMissionManager::Trigger_OnDailyMissionCollectFailed,
                                _claimFailedListener);
    }
}

void VideoQuestContent::OnSetStateUpdated(const Platform::ArgsPtr& args) {
    auto set = Extensions::GetNextArg<std::shared_ptr<DailyMissionSetData>>(args);
    if (!set || !_dailyMissionSetData || set->Id != _dailyMissionSetData->Id) {
        return;
    }
    _dailyMissionSetData = std::move(set);
    // The DTO has to follow, because a later FillData without a new source reads the set back from
    // it and would otherwise return to the old one.
    if (_dto) {
        _dto->MissionData = _dailyMissionSetData;
    }
    RefreshUI();
}

void VideoQuestContent::CloseHostingPopup() {
    // Reached from buttons, a failed fill and several fly-ups, so a popup that has already gone
    // must be a quiet no-op.
    if (auto popup = _hostingPopup.lock(); popup && !popup->IsDestroyed()) {
        popup->CloseUIElement();
    }
}

void VideoQuestContent::OnDisable() {
    EventManager::Instance().Trigger(CoreEvents::DailyMission::Trigger_OnDailyMissionPopupClose);
    ListenForUpdates(false);
    // Claim listeners are bound only while a claim is pending, so they are removed only then.
    // Grants already started carry on, as their token is cancelled in OnDestroy and not here.
    if (_claiming) {
        _claiming = false;
        ListenForClaimOutcome(false);
    }
    CRM::DynamicCRMContent::OnDisable();
}

void VideoQuestContent::OnDestroy() {
    // Ends the waits of FillBar, PlaceDivider and ClaimWinningCurrency, which all take this
    // source's token.
    _destroyCancellation.Cancel();
    Platform::Tweens::Kill(&transform());
    CRM::DynamicCRMContent::OnDestroy();
}

} // namespace ZiBPlatform::UI::Popups::VideoQuest
