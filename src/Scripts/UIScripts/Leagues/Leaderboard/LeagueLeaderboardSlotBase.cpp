/*
 * Fills leaderboard rows that keep two indices, the row's own and the displayed one, and adds a
 * variant that shows a time and animates its change. The base builds the common parts and does the
 * fill; the variant runs that fill first, then writes its time, and has its own way of asking what
 * a place means. Its animation is a coroutine that counts from the last stored seconds to the new
 * ones, one stage after another. Destroying such a row cancels the coroutine's delay and kills the
 * tweens that target the row.
 */
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboardSlotBase.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/UserDataSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Managers/League/LeagueAdditionalLeaderboardInfo.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace ZiBPlatform::UI::Leagues {

using Popups::PopupLayout;
using TGDataAccess::Models::League::LeagueLevel;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Utils::CustomLogger;

namespace {

int ShownNumber(const Platform::UI::Text& text) {
    int value = 0;
    const auto& shown = text.text();
    // On text that does not start with a number from_chars leaves value at 0, so a count from such
    // a label starts at 0.
    std::from_chars(shown.data(), shown.data() + shown.size(), value);
    return value;
}

} // namespace

void LeagueLeaderboardSlotBase::BuildRow(const std::shared_ptr<Platform::SceneObject>& root, float width,
                                         float height) {
    root->AddComponent<Platform::UI::RectTransform>()->SetSizeDelta({width, height});
    _frame = root->AddComponent<Platform::UI::Image>();
    _frame->SetColor(_defaultColour);
    _frame->SetRaycastTarget(false);
    // The offsets from the left edge are fixed and do not scale with the width. For a width of 900
    // the edge is -450, which puts the place at -390 and the score at 410.
    const float left = -width / 2.0f;
    _positionText = PopupLayout::AddText(root, "Position", "1", 44.0f, {left + 60.0f, 0.0f}, {100.0f, 80.0f});
    _nameText = PopupLayout::AddText(root, "Name", "", 40.0f, {left + 290.0f, 0.0f}, {330.0f, 80.0f});
    _nameText->SetRichText(false);
    auto rewards = Platform::Templates::Instantiate(RewardContainer::TemplateKey, &root->transform());
    if (auto rect = Platform::UI::RectTransform::Of(*rewards)) {
        rect->SetAnchoredPosition({left + 540.0f, 0.0f});
        rect->SetSizeDelta({160.0f, 80.0f});
    }
    _rewardContainer = rewards->GetComponent<RewardContainer>();
    _scoreText = PopupLayout::AddText(root, "Score", "0", 40.0f, {left + 860.0f, 0.0f}, {80.0f, 80.0f});
}

void LeagueLeaderboardSlotBase::OnDisable() {
    // The counts started by a fill have the row as their target, so this ends them before they
    // write to a row that is no longer shown.
    Platform::Tweens::Kill(this);
}

void LeagueLeaderboardSlotBase::OnDestroy() {
    Platform::Tweens::Kill(this);
}

LeagueLevel LeagueLeaderboardSlotBase::GetLeagueLevel() const {
    return LeagueLevel::None;
}

LeagueLeaderboardSlotBase::InfoPtr
LeagueLeaderboardSlotBase::GetLeagueAdditionalLeaderboardInfo(const UserPtr& user, int position) {
    (void)position;
    return EventManager::Instance().Request<InfoPtr>(
        CoreEvents::League::Request_AdditionalLeaderboardInfoForUser, user, _index + 1, GetLeagueLevel());
}

void LeagueLeaderboardSlotBase::ClearScrollObject() {
    // Only the index marks the row as empty; the user, the displayed index and the texts stay
    // until the next fill.
    _index = -1;
}

void LeagueLeaderboardSlotBase::UpdateScrollObject(const UserPtr& leagueUser, int index, int displayIndex,
                                                   float tweenDuration) {
    _leagueInstanceUser = leagueUser;
    // Both indices are stored ahead of the null check, so a call without a user still moves the
    // row to its new index but leaves texts and colours alone. _index also has to be set before
    // the base's info request, which reads it.
    _index = index;
    _displayIndex = displayIndex;
    auto& bus = EventManager::Instance();
    if (!_userDataSettings) {
        _userDataSettings = bus.Request<std::shared_ptr<VIDazedize::Settings::UserDataSettingsBase>>(
            CoreEvents::VIDazedizeAppSettings::Request_GetUserDataSettings);
    }
    if (!leagueUser) {
        return;
    }
    _userID = leagueUser->Id;
    try {
        const auto info = GetLeagueAdditionalLeaderboardInfo(leagueUser, displayIndex + 1);
        // The league entry's name goes in first and is replaced further down if this is the
        // player's row and a profile is there. Without a profile this name stays.
        if (_nameText) {
            _nameText->AssignText(leagueUser->Un);
        }
        // The place shown comes from displayIndex, not index: index 0 with displayIndex 4 shows 5.
        // A duration above 0 counts there from the number now on the label.
        if (tweenDuration <= 0.0f) {
            if (_positionText) {
                _positionText->SetText(std::to_string(displayIndex + 1));
            }
            if (_scoreText) {
                _scoreText->SetText(std::to_string(leagueUser->S));
            }
        } else {
            // The copy made here is what the lambda captures, so the tween keeps the label alive
            // by itself and needs no pointer to the row.
            if (auto text = _positionText) {
                Platform::Tweens::Float(static_cast<float>(ShownNumber(*text)),
                                        static_cast<float>(displayIndex + 1), tweenDuration,
                                        [text](float v) {
                                            const int shown = static_cast<int>(std::lround(v));
                                            // Many tween values round to the same place, so the
                                            // text is set only when the rounded number differs
                                            // from the one shown.
                                            if (ShownNumber(*text) != shown) {
                                                text->SetText(std::to_string(shown));
                                            }
                                        })
                    ->SetTarget(this);
            }
            if (auto text = _scoreText) {
                Platform::Tweens::Float(static_cast<float>(ShownNumber(*text)),
                                        static_cast<float>(leagueUser->S), tweenDuration,
                                        [text](float v) { text->SetText(std::to_string(std::lround(v))); })
                    ->SetTarget(this);
            }
        }
        if (info && info->IsPlayer && _nameText) {
            const auto user = bus.Request<std::shared_ptr<VIDazedize::Managers::Authentication::User>>(
                CoreEvents::Authentication::Request_LoggedUser);
            const auto profile = user && user->UserInfo ? user->UserInfo->Value() : nullptr;
            if (profile) {
                _nameText->AssignText(profile->UserName.value_or(std::string()));
            }
        }
        if (_rewardContainer) {
            // Missing info and missing prizes are treated alike: the container gets an empty
            // optional, so it is not left with the rewards of the row's previous user.
            if (info && info->Prizes) {
                _rewardContainer->SetRewards(*info->Prizes);
            } else {
                _rewardContainer->SetRewards(std::optional<std::vector<LocalFeaturePrize>>{});
            }
        }
        // Called even when the info is null. ColourSlot then picks the default colours, so a row
        // that last showed the player does not keep the player's look.
        ColourSlot(info);
    } catch (const std::exception& error) {
        CustomLogger::LogError(this, error.what());
    }
}

void LeagueLeaderboardSlotBase::ColourSlot(const InfoPtr& info) {
    if (_nameText) {
        _nameText->SetColor(_defaultFontColour);
    }
    const bool player = info && info->IsPlayer;
    if (_frame) {
        _frame->SetColor(player ? _playerColour : _defaultColour);
    }
    if (player && _nameText) {
        _nameText->SetColor(_playerFontColour);
    }
}

void LeagueLeaderboardSlotBase::IncreaseIndex(int amount) {
    // Both indices move by the same amount, so the distance between them is kept. With a displayed
    // index of 4, an amount of 1 shows 6. The info is asked for again to colour the row; rewards
    // and score wait for the next fill.
    _index += amount;
    _displayIndex += amount;
    if (_positionText) {
        _positionText->SetText(std::to_string(_displayIndex + 1));
    }
    ColourSlot(GetLeagueAdditionalLeaderboardInfo(_leagueInstanceUser, _displayIndex + 1));
}

Platform::Transform&
LeagueLeaderboardSlotBase::RewardPosition(VIDazedize::Managers::Currencies::CurrencyType currency) const {
    // A row without a reward container answers with its own transform, so a caller still gets a
    // position on the row.
    return _rewardContainer ? _rewardContainer->GetTransformForReward(currency) : transform();
}

void LeagueLeaderboardSlotBase::UpdatePlayerPosition(int displayIndex) {
    // Changes only what is displayed. _index, colours and rewards stay as they are, unlike in
    // IncreaseIndex.
    _displayIndex = displayIndex;
    if (_positionText) {
        _positionText->SetText(std::to_string(displayIndex + 1));
    }
}

// --- HardChallengeLeaderboardSlot ------------------------------------------------------------------------

void HardChallengeLeaderboardSlot::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        auto slot = root->AddComponent<HardChallengeLeaderboardSlot>();
        slot->BuildRow(root, TemplateWidth, TemplateHeight);
        auto time =
            PopupLayout::AddRect(root, "Time", {TemplateWidth / 2.0f - 190.0f, 0.0f}, {170.0f, 80.0f});
        // The text sits under this parent so that the two can scale separately: RunTimeUpdate
        // enlarges the parent while it punches the text's own scale.
        slot->_timeParentTransform = &time->transform();
        slot->_timeText =
            PopupLayout::AddText(time, "TimeText", "00:00", 36.0f, {0.0f, 0.0f}, {170.0f, 80.0f});
        slot->_top3PlayerFX =
            PopupLayout::AddRect(root, "Top3FX", {0.0f, 0.0f}, {TemplateWidth, TemplateHeight});
        slot->_top3PlayerFX->AddComponent<Platform::UI::Image>()->SetColor({1.0f, 0.85f, 0.3f, 0.25f});
        slot->_top3PlayerFX->SetActive(false);
    });
}

void HardChallengeLeaderboardSlot::OnDestroy() {
    // Ends the delay in RunTimeUpdate, which waits on this token and is no tween. The base call is
    // still needed to kill the tweens.
    _destroyed.Cancel();
    LeagueLeaderboardSlotBase::OnDestroy();
}

LeagueLevel HardChallengeLeaderboardSlot::GetLeagueLevel() const {
    return LeagueLevel::LiveOpsHardChallenge;
}

HardChallengeLeaderboardSlot::InfoPtr
HardChallengeLeaderboardSlot::GetLeagueAdditionalLeaderboardInfo(const UserPtr& user, int position) {
    // The place is the position passed in, which for a fill is the displayed index + 1. The level
    // is taken from the user, with None when there is no user.
    return EventManager::Instance().Request<InfoPtr>(
        CoreEvents::League::Request_AdditionalLeaderboardInfoForUser, user, position,
        user ? user->Ll : LeagueLevel::None);
}

void HardChallengeLeaderboardSlot::UpdateScrollObject(const UserPtr& leagueUser, int index, int displayIndex,
                                                      float tweenDuration) {
    // The base catches errors from its own filling steps, so the time below is still written after
    // such a failure.
    LeagueLeaderboardSlotBase::UpdateScrollObject(leagueUser, index, displayIndex, tweenDuration);
    try {
        if (leagueUser) {
            // Kept as the number from which the next RunTimeUpdate starts counting.
            _ss = leagueUser->SS;
            if (_timeText) {
                _timeText->SetText(FormatTime(leagueUser->SS));
            }
        }
    } catch (const std::exception& error) {
        CustomLogger::LogError(this, error.what());
    }
}

std::string HardChallengeLeaderboardSlot::FormatTime(int totalSeconds) {
    const int seconds = totalSeconds % 60;
    const int minutes = (totalSeconds / 60) % 60;
    const int hours = (totalSeconds / 3600) % 24;
    // Hours appear only when they are not zero: 125 seconds give 02:05 and 3725 give 01:02:05.
    if (hours == 0) {
        return fmt::format("{0:02}:{1:02}", minutes, seconds);
    }
    return fmt::format("{0:02}:{1:02}:{2:02}", hours, minutes, seconds);
}

void HardChallengeLeaderboardSlot::SetTop3FX(bool active) {
    if (_top3PlayerFX) {
        _top3PlayerFX->SetActive(active);
    }
}

int HardChallengeLeaderboardSlot::PulseCount(int seconds) {
    // At least 2, so the division by this count in RunTimeUpdate cannot be by zero even when the
    // time is unchanged or has dropped; at most 10, so a big jump does not turn into a flurry. A
    // change of 4 s gives 4 pulses, one of 45 s gives 10.
    return std::clamp(seconds, 2, 10);
}

Platform::Task<> HardChallengeLeaderboardSlot::AnimateTimeUpdate(UserPtr item, float duration,
                                                                 bool andScaleSlot) {
    // The coroutine is static and gets a weak pointer, so a pending animation does not by itself
    // keep the row alive. The row must already be owned by a shared_ptr when this is called.
    return RunTimeUpdate(std::static_pointer_cast<HardChallengeLeaderboardSlot>(SharedFromThis()),
                         std::move(item), duration, andScaleSlot);
}

Platform::Task<>
HardChallengeLeaderboardSlot::RunTimeUpdate(std::weak_ptr<HardChallengeLeaderboardSlot> weakSelf,
                                            UserPtr item, float duration, bool andScaleSlot) {
    try {
        auto self = weakSelf.lock();
        if (!self || !item) {
            co_return;
        }
        const auto token = self->_destroyed.Token();
        if (self->_scoreText) {
            self->_scoreText->SetText(std::to_string(item->S));
        }
        const int from = self->_ss;
        const int amount = PulseCount(item->SS - from);
        // The pulses share the duration of the count, so both end together: from 60 to 75 s in 2 s
        // gives 10 pulses of 0.2 s.
        const float pulse = duration / static_cast<float>(amount);
        // self keeps the object in memory during the later waits, so a successful lock does not
        // prove that the row still exists in the scene; IsDestroyed has to be asked as well. The
        // captured weakSelf is a parameter and lives in the coroutine's frame.
        const auto gone = [&weakSelf] {
            auto row = weakSelf.lock();
            return !row || row->IsDestroyed();
        };
        // The strong reference is dropped for the delay, so a row released meanwhile can go away.
        // Token, start value and pulse length were read before this.
        self.reset();
        {
            auto wait = Platform::Delay(0.35, token);
            co_await wait;
        }
        self = weakSelf.lock();
        if (!self) {
            co_return;
        }
        // The same target that the base's OnDisable and OnDestroy kill, so the tweens below end
        // with the row.
        const Object* target = self.get();
        if (andScaleSlot) {
            auto grow = Platform::Tweens::LocalScale(self->transform(), {1.05f, 1.05f, 1.05f}, 0.25f)
                            ->SetEase(Platform::Ease::OutBack)
                            ->SetTarget(target);
            auto done = grow->ToTask();
            co_await done;
            // The row may have been destroyed during the wait, so each awaited tween is followed
            // by this check before the row's parts are used again.
            if (gone()) {
                co_return;
            }
        }
        if (self->_timeParentTransform) {
            auto grow =
                Platform::Tweens::LocalScale(*self->_timeParentTransform, {1.25f, 1.25f, 1.25f}, 0.25f)
                    ->SetEase(Platform::Ease::OutBack)
                    ->SetTarget(target);
            auto done = grow->ToTask();
            co_await done;
            if (gone()) {
                co_return;
            }
        }
        if (self->_timeText) {
            // Not awaited: the punches run alongside the count below, which sets the pace for the
            // steps that follow.
            Platform::Tweens::PunchScale(self->_timeText->transform(), {0.1f, 0.1f, 0.1f}, pulse, 1, 0.0f)
                ->SetLoops(amount)
                ->SetTarget(target);
        }
        auto text = self->_timeText;
        auto count = Platform::Tweens::Float(
            static_cast<float>(from), static_cast<float>(item->SS), duration, [text](float v) {
                if (text) {
                    text->SetText(FormatTime(static_cast<int>(std::lround(v))));
                }
            });
        count->SetTarget(target);
        {
            auto done = count->ToTask();
            co_await done;
        }
        if (gone()) {
            co_return;
        }
        if (self->_timeParentTransform) {
            auto back = Platform::Tweens::LocalScale(*self->_timeParentTransform, {1.0f, 1.0f, 1.0f}, 0.25f)
                            ->SetEase(Platform::Ease::OutBounce)
                            ->SetTarget(target);
            auto done = back->ToTask();
            co_await done;
            if (gone()) {
                co_return;
            }
        }
        // This last shrink is not awaited, so the task can finish while the row is still settling
        // back to its normal size.
        if (andScaleSlot) {
            Platform::Tweens::LocalScale(self->transform(), {1.0f, 1.0f, 1.0f}, 0.25f)
                ->SetEase(Platform::Ease::OutBounce)
                ->SetTarget(target);
        }
        // Stored only at the end. A run that stops early leaves the old value, so a following run
        // counts from there unless a fill has set a new one.
        self->_ss = item->SS;
    } catch (const std::exception& error) {
        // There is no this in a static coroutine, and self is out of scope here, so the log entry
        // is made under the type.
        CustomLogger::LogError(typeid(HardChallengeLeaderboardSlot),
                               fmt::format("AnimateTimeUpdate Failed: {0}", error.what()));
    }
}

} // namespace ZiBPlatform::UI::Leagues
