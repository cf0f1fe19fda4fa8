// The climb of the player's row: its own file, as it is the one long flow of the leaderboard.
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboard.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboardSlot.h"
#include "Scripts/UIScripts/UiUtils/Tweeners.h"

#include <cmath>

namespace ZiBPlatform::UI::Leagues {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Settings::Audio::AudioTypeId;

namespace {

// Waits for the tween; a tween killed by Dispose or by the leaderboard's end cancels the climb.
Platform::Task<> Await(const std::shared_ptr<Platform::Tween>& tween, Platform::CancellationToken token) {
    auto done = tween->ToTask(token);
    co_await done;
}

std::shared_ptr<Platform::Tween> MoveLocalY(Platform::Transform& transform, float y, float duration) {
    const auto at = transform.localPosition();
    return Platform::Tweens::LocalMove(transform, {at.x, y, at.z}, duration);
}

} // namespace

// Runs strictly in sequence: the row grows, the content scrolls to the new place, the row drops
// into it, the overtaken rows make room, then glow, shrink and shake. The shifting expects
// previousIndex to be greater than nextIndex; otherwise no row matches.
Platform::Task<> LeagueLeaderboard::RunLeaderboardAnimation(std::weak_ptr<LeagueLeaderboard> weakSelf,
                                                            UserPtr user, int previousIndex, int nextIndex,
                                                            Platform::Transform* playerDetachedParent,
                                                            Platform::CancellationToken token) {
    auto self = weakSelf.lock();
    if (!self || !self->_playerSlot || !self->_leaderboardParent) {
        co_return;
    }
    auto row = self->_playerSlot;
    auto& rowTransform = row->transform();
    auto& content = self->_leaderboardParent->transform();
    if (playerDetachedParent) {
        // Outside the content, the row keeps its place on screen while the content scrolls beneath
        // it.
        rowTransform.SetParent(playerDetachedParent, true);
    }
    // The strong reference is given up during the wait so that the climb does not hold the board.
    // It is taken again below and then kept to the end, which keeps the content reference usable.
    self.reset();
    {
        auto wait = Platform::Delay(0.5, token);
        co_await wait;
    }
    self = weakSelf.lock();
    if (!self) {
        // Reported as a cancellation, so that the awaiting caller can tell it from a finished
        // climb.
        throw Platform::OperationCanceledException();
    }
    // Every tween of the climb carries the board as its target; that is how Tweens::Kill(this) in
    // Dispose and OnDestroy reaches them.
    const Object* target = self.get();
    co_await Await(Platform::Tweens::LocalScale(rowTransform, {1.1f, 1.1f, 0.0f}, 0.25f)
                       ->SetEase(Platform::Ease::InOutBack)
                       ->SetTarget(target),
                   token);
    // Brings the middle of the new place three slots below the viewport's top, unless clamped:
    // with a slot height of 100 and the place at -1135 the target is 835.
    const float scrollTarget =
        self->ClampScroll(-3.0f * self->_slotHeight - self->GetYPositionForSlotIndex(nextIndex));
    const float d = GetDurationForDistance(content.localPosition().y, scrollTarget);
    row->UpdateScrollObject(user, nextIndex, d);
    // From index 9 to 4 the difference is 5 and the swoosh plays; from 5 to 3 it is 2 and stays
    // silent, as does a negative one.
    self->PlayLeaderboardSFX(previousIndex - nextIndex);
    co_await Await(
        MoveLocalY(content, scrollTarget, d)->SetEase(Platform::Ease::InOutSine)->SetTarget(target), token);
    // Back in the content before the last move, because rowTarget is in the content's coordinates.
    rowTransform.SetParent(&content, true);
    const float rowTarget = self->GetYPositionForSlotIndex(nextIndex);
    co_await Await(
        MoveLocalY(rowTransform, rowTarget, GetDurationForDistance(rowTransform.localPosition().y, rowTarget))
            ->SetEase(Platform::Ease::InOutSine)
            ->SetTarget(target),
        token);
    std::vector<Platform::Task<>> shifts;
    // A copy: the rows may be disposed while the moves run.
    const auto rows = self->_leaderboardSlots;
    // Only rows between the new and the old place move down by one. For a climb from 9 to 4, rows
    // 4 to 8 become 5 to 9, closing the gap the player left.
    for (const auto& slot : rows) {
        const int i = slot->Index();
        if (i < nextIndex || i >= previousIndex) {
            continue;
        }
        // The index has to change first, as the target position is computed from it, including any
        // tab the row now passes.
        slot->IncreaseIndex(1);
        auto& t = slot->transform();
        const float to = self->GetYPositionForSlotIndex(slot->Index());
        shifts.push_back(Await(
            MoveLocalY(t, to, GetDurationForDistance(t.localPosition().y, to))->SetTarget(target), token));
    }
    // All moves were created before the first is awaited, so the rows do not queue up behind each
    // other; the glow waits for the last one.
    for (auto& shift : shifts) {
        co_await shift;
    }
    if (self->_explosionFXOver) {
        self->Glow().PlaceOverRow(rowTransform);
        self->GlowSplode(rowTarget);
    }
    EventManager::Instance().Trigger(CoreEvents::Audio::Trigger_AudioPlay, AudioTypeId::SFX_Slot_Updated);
    co_await Await(Platform::Tweens::LocalScale(rowTransform, {1.0f, 1.0f, 0.0f}, 0.25f)
                       ->SetEase(Platform::Ease::InBack)
                       ->SetTarget(target),
                   token);
    EventManager::Instance().Trigger(CoreEvents::Haptic::Trigger_HapticFeedback, 1.0f, 1.0f);
    if (self->_contentFrame) {
        co_await Await(Utils::Tweeners::ShakeAnchorPos(self->_contentFrame, 0.25f, 20.0f, 20)
                           ->SetEase(Platform::Ease::InOutBack)
                           ->SetTarget(target),
                       token);
    }
}

} // namespace ZiBPlatform::UI::Leagues
