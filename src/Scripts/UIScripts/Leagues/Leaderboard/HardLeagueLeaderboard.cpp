/*
 * Shows a league's users as a scrolling list drawn with a small pool of reusable slots. Create
 * builds the object tree, SetPadding stores the layout values, and Initialize sizes the content,
 * finds the player's row, builds slots around it and scrolls there. After that Update calls
 * DrawSlots every frame, which compares the content's local y with the slots' indices and rebinds
 * those that left the window. The player's slot is also held in _playerSlot and is not recycled,
 * so StartLeaderboardAnimation can detach it and move it to a new place. Dispose sets _disposed,
 * which halts drawing and the animation until Initialize clears it.
 */
#include "Scripts/UIScripts/Leagues/Leaderboard/HardLeagueLeaderboard.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/EventManager/EventManager.h"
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
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboardSlotBase.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/UiUtils/Tweeners.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace ZiBPlatform::UI::Leagues {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Settings::Audio::AudioTypeId;
using VIDazedize::Utils::CustomLogger;

namespace {

std::shared_ptr<Platform::UI::RectTransform> MakeRect(Platform::Transform& parent, const std::string& name) {
    auto object = Platform::SceneObject::Create(name);
    object->transform().SetParent(&parent, false);
    return object->AddComponent<Platform::UI::RectTransform>();
}

} // namespace

// The tree is root, then viewport, then content; the zones and later the slots are children of the
// content, so moving the content's local y scrolls them all together. No slots exist yet, as
// Initialize creates them.
std::shared_ptr<HardLeagueLeaderboard>
HardLeagueLeaderboard::Create(const std::shared_ptr<Platform::SceneObject>& parent, float width,
                              float height) {
    auto root = Popups::PopupLayout::AddRect(parent, "HardLeagueLeaderboard", {0.0f, 0.0f}, {width, height});
    auto board = root->AddComponent<HardLeagueLeaderboard>();
    board->_contentFrame = Platform::UI::RectTransform::Of(*root);
    auto viewport = MakeRect(root->transform(), "Viewport");
    // The pivot is on the top edge and the offset is half the height: with height 800 the viewport
    // spans from +400 to -400 around its anchor. Initialize relies on this pivot when it derives
    // the half height from yMin.
    viewport->SetPivot({0.5f, 1.0f});
    viewport->SetSizeDelta({width, height});
    viewport->SetAnchoredPosition({0.0f, height / 2.0f});
    board->_contentParent = viewport;
    auto content = MakeRect(viewport->transform(), "Content");
    content->SetAnchorMin({0.5f, 1.0f});
    content->SetAnchorMax({0.5f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    content->SetSizeDelta({width, height});
    board->_leaderboardParent = content;
    // Each zone has its anchor and pivot on the same edge of the content, so a later SetSizeDelta
    // grows promotion downwards from the top and relegation upwards from the bottom. Both stay
    // hidden until Initialize finds a count above zero.
    for (auto* zone : {&board->_promotionBG, &board->_relegationBG}) {
        const float anchorY = zone == &board->_promotionBG ? 1.0f : 0.0f;
        *zone = MakeRect(content->transform(), anchorY > 0.5f ? "PromotionBG" : "RelegationBG");
        (*zone)->SetAnchorMin({0.5f, anchorY});
        (*zone)->SetAnchorMax({0.5f, anchorY});
        (*zone)->SetPivot({0.5f, anchorY});
        (*zone)->gameObject().AddComponent<Platform::UI::Image>()->SetRaycastTarget(false);
        (*zone)->gameObject().SetActive(false);
    }
    const auto glow = LeaderboardGlow::Create(root->transform(), content->transform(), width,
                                              HardChallengeLeaderboardSlot::TemplateHeight);
    board->_explosionFXOver = glow.Over;
    board->_explosionFXOverGroup = glow.OverGroup;
    board->_explosionFXUnder = glow.Under;
    board->_leaderboardTemplateKey = HardChallengeLeaderboardSlot::TemplateKey;
    board->_templateHeight = HardChallengeLeaderboardSlot::TemplateHeight;
    return board;
}

void HardLeagueLeaderboard::Update() {
    DrawSlots(false);
}

// Call this before Initialize, which uses the paddings for the content height and the row
// positions. A slotYOffset of 2 places row 5 where row 3 would otherwise be.
void HardLeagueLeaderboard::SetPadding(int playerSlotCountFromTop, float topPadding, float bottomPadding,
                                       int slotYOffset, int totalSlotsToShow) {
    _playerSlotCountFromTop = static_cast<float>(playerSlotCountFromTop);
    TopPadding = topPadding;
    BottomPadding = bottomPadding;
    _slotYOffset = slotYOffset;
    // A value of 1 or less keeps the current slot count, so callers can set the paddings alone.
    if (totalSlotsToShow > 1) {
        TotalSlotsToShow = totalSlotsToShow;
    }
}

// The order matters: the row pitch must be known before heights and positions are computed, the
// old slots must go before new ones are added, and the scroll to the player needs both. Clearing
// _disposed lets a board be used again after Dispose.
void HardLeagueLeaderboard::Initialize(std::shared_ptr<LeagueDefinition> leagueDefinition, UserList userList,
                                       int displayOffset) {
    _disposed = false;
    _displayOffset = displayOffset;
    _leagueDefinition = std::move(leagueDefinition);
    _userList = std::move(userList);
    if (!_leagueDefinition || !_leaderboardParent || !_contentParent) {
        CustomLogger::LogError(this, "_leaderboardParent is null");
        return;
    }
    const auto user =
        EventManager::Instance().Request<std::shared_ptr<VIDazedize::Managers::Authentication::User>>(
            CoreEvents::Authentication::Request_LoggedUser);
    const auto& definition = *_leagueDefinition;
    // Both zones are hidden first, so running this again with a definition that lacks a zone does
    // not leave the previous one visible.
    for (const auto& background : {_promotionBG, _relegationBG}) {
        if (background) {
            background->gameObject().SetActive(false);
        }
    }
    // _slotHeight is the distance from one row to the next, spacing included, not the height of
    // the template. DrawSlots does nothing while it is zero or less.
    _slotHeight = _templateHeight + SlotSpacing;
    _slotHalfHeight = _slotHeight / 2.0f;
    _contentHalfHeight = std::fabs(_contentParent->rect().yMin()) / 2.0f;
    // Example: paddings of 20 and 10, 30 users, a pitch of 100 and both zones with a TabHeight of
    // 40 give 30 + 3000 + 80 = 3110. A zone with a count of zero adds no tab.
    float height = BottomPadding + TopPadding + _slotHeight * static_cast<float>(_userList.size());
    height += definition.PromoteTopCount > 0 ? TabHeight : 0.0f;
    height += definition.RelegateBottomCount > 0 ? TabHeight : 0.0f;
    const float width = _leaderboardParent->rect().width;
    _leaderboardParent->SetSizeWithCurrentAnchors(Platform::UI::Axis::Vertical, height);
    if (_promotionBG && definition.PromoteTopCount > 0) {
        _promotionBG->gameObject().SetActive(true);
        _promotionBG->SetSizeDelta(
            {width, TopPadding + _slotHeight * static_cast<float>(definition.PromoteTopCount) + TabHeight});
    }
    if (_relegationBG && definition.RelegateBottomCount > 0) {
        _relegationBG->gameObject().SetActive(true);
        _relegationBG->SetSizeDelta(
            {width,
             BottomPadding + _slotHeight * static_cast<float>(definition.RelegateBottomCount) + TabHeight});
    }
    // Index 0 remains when no entry matches the logged user, and the row at 0 is then handled as
    // the player's. Null entries are logged and passed over.
    _playerIndex = 0;
    const std::string playerId = user && user->UserId ? *user->UserId : std::string();
    for (std::size_t i = 0; i < _userList.size(); ++i) {
        if (!_userList[i]) {
            CustomLogger::LogError(this, fmt::format("User is null {0}", i));
            continue;
        }
        if (_userList[i]->Id == playerId) {
            _playerIndex = static_cast<int>(i);
            break;
        }
    }
    for (auto it = _leaderboardSlots.rbegin(); it != _leaderboardSlots.rend(); ++it) {
        // The try block is inside the loop, so a failure on one slot is logged and the others are
        // still destroyed.
        try {
            if (*it && !(*it)->IsDestroyed()) {
                Platform::Destroy((*it)->gameObject());
            }
        } catch (const std::exception& error) {
            CustomLogger::LogError(this, error.what());
        }
    }
    _leaderboardSlots.clear();
    // After FindSlotForPlayer(true) the player's slot is no longer in the list, so the loop above
    // would miss it.
    if (_playerSlot && !_playerSlot->IsDestroyed()) {
        Platform::Destroy(_playerSlot->gameObject());
    }
    _playerSlot.reset();
    // The window is about two times N rows around the player. With N = 10 and n = 100, player 25
    // gives 15 to 34, player 4 gives 0 to 19 and player 95 gives 79 to 99. The player's index lies
    // inside the window in all three cases, so _playerSlot gets set whenever the list has entries.
    const int n = static_cast<int>(_userList.size());
    const int p = _playerIndex;
    const int N = TotalSlotsToShow;
    int first = p - N;
    int last = p + N - 1;
    if (p - N < 0) {
        first = 0;
        last = 2 * N - 1;
    } else if (p + N >= n) {
        first = n - 2 * N - 1;
        last = n - 1;
    }
    // Both bounds are clipped for short lists: with n = 12, N = 10 and player 11, first is -9 and
    // the loop runs from 0 to 11.
    for (int i = std::max(first, 0); i <= last && i < n; ++i) {
        auto slot = CreateLeaderboardSlot(i, _userList[static_cast<std::size_t>(i)]);
        if (i == p) {
            _playerSlot = slot;
            slot->AnimateShine();
        }
    }
    GotoPlayerPosition();
}

// The forced draw clears the slots' bindings so that they pick up the new entries even when their
// row stayed in the window. Content height, zones and _playerIndex keep the values from
// Initialize.
void HardLeagueLeaderboard::UpdateUserList(UserList userList) {
    _userList = std::move(userList);
    DrawSlots(true);
}

// Writes the new values into the stored entry with the same Id instead of replacing it, and does
// not rebind a slot. A null user or an unknown Id changes nothing.
void HardLeagueLeaderboard::UpdateUserInList(const UserPtr& user) {
    if (!user) {
        return;
    }
    for (const auto& row : _userList) {
        if (row && row->Id == user->Id) {
            row->S = user->S;
            row->SS = user->SS;
            row->Gp = user->Gp;
            return;
        }
    }
}

// A null user is logged but still yields a slot without a binding; DrawSlots depends on this to
// fill its pool when the list is empty. Each new slot joins _leaderboardSlots, the player's
// included.
std::shared_ptr<LeagueLeaderboardSlotBase> HardLeagueLeaderboard::CreateLeaderboardSlot(int index,
                                                                                        const UserPtr& user) {
    if (!user) {
        CustomLogger::LogError(this, "UserData is null on creation");
    }
    auto object = Platform::Templates::Instantiate(_leaderboardTemplateKey, &_leaderboardParent->transform());
    auto slot = object->GetComponent<LeagueLeaderboardSlotBase>();
    auto rect = Platform::UI::RectTransform::Of(*object);
    // SidePadding is taken off on both sides: a width of 600 with padding 10 becomes 580.
    rect->SetSizeDelta({rect->rect().width - SidePadding * 2.0f, rect->rect().height});
    if (user) {
        slot->UpdateScrollObject(user, index, index + _displayOffset, 0.0f);
    }
    object->transform().SetLocalPosition({0.0f, GetYPositionForSlotIndex(index), 0.0f});
    _leaderboardSlots.push_back(slot);
    return slot;
}

// Gives the y of the row's centre in the content's space, where lower rows are more negative. With
// pitch 100, TopPadding 20 and no offset, row 3 yields -300 - 20 - 50 = -370 before BelowZoneTabs
// adjusts it.
float HardLeagueLeaderboard::GetYPositionForSlotIndex(int index) const {
    return BelowZoneTabs(index, -_slotHeight * static_cast<float>(index - _slotYOffset) - TopPadding -
                                    _slotHalfHeight);
}

// Errors, including the one thrown here for missing content, end in the catch as a log line, so
// Initialize does not see them.
void HardLeagueLeaderboard::GotoPlayerPosition() {
    try {
        if (!_leaderboardParent) {
            CustomLogger::LogError(this, "_leaderboardParent is null");
            throw Platform::InvalidOperationException("the leaderboard has no content");
        }
        // Leaves _playerSlotCountFromTop whole rows above the player. With pitch 100, a count of 3
        // and the player's row at -1070, the target is -300 + 1070 - 50 = 720; the row's centre
        // then sits at 720 - 1070 = -350, three and a half rows down.
        _targetY =
            -_playerSlotCountFromTop * _slotHeight - GetYPositionForSlotIndex(_playerIndex) - _slotHalfHeight;
        auto& content = _leaderboardParent->transform();
        content.SetLocalPosition({content.localPosition().x, ClampScroll(_targetY), 0.0f});
        for (const auto& slot : _leaderboardSlots) {
            slot->ClearScrollObject();
        }
        DrawSlots(false);
    } catch (const std::exception& error) {
        CustomLogger::LogError(this, error.what());
    }
}

// Returns the first row in the inclusive range that has no slot, or -1. Indices outside the list
// are skipped, so callers may pass a range that starts below zero. The player's row is skipped
// too, because _playerSlot stands for it. The list must hold no null slots, which DrawSlots
// ensures before calling.
int HardLeagueLeaderboard::FindMissingSlotIndex(int start, int end) const {
    const int n = static_cast<int>(_userList.size());
    for (int j = start; j <= end; ++j) {
        if (j < 0 || j >= n) {
            continue;
        }
        const auto& user = _userList[static_cast<std::size_t>(j)];
        if (_playerSlot && user && user->Id == _playerSlot->UserID()) {
            continue;
        }
        const bool shown = std::any_of(_leaderboardSlots.begin(), _leaderboardSlots.end(),
                                       [j](const auto& slot) { return slot->Index() == j; });
        if (!shown) {
            return j;
        }
    }
    return -1;
}

// An index of -1 marks a slot bound to no row. When no bound slot is higher, start itself is
// returned.
int HardLeagueLeaderboard::FindHighestSlotIndex(int start) const {
    int highest = start;
    for (const auto& slot : _leaderboardSlots) {
        if (slot->Index() != -1) {
            highest = std::max(highest, slot->Index());
        }
    }
    return highest;
}

int HardLeagueLeaderboard::FindLowestSlotIndex(int start) const {
    int lowest = start;
    for (const auto& slot : _leaderboardSlots) {
        // Without this check the -1 of an unbound slot would win the minimum.
        if (slot->Index() != -1) {
            lowest = std::min(lowest, slot->Index());
        }
    }
    return lowest;
}

void HardLeagueLeaderboard::DrawSlots(bool forceUpdate) {
    if (_disposed || !_leaderboardParent || _slotHeight <= 0.0f) {
        return;
    }
    // Going backwards means an erase moves only entries that were already checked.
    for (auto i = _leaderboardSlots.size(); i-- > 0;) {
        if (!_leaderboardSlots[i] || _leaderboardSlots[i]->IsDestroyed()) {
            _leaderboardSlots.erase(_leaderboardSlots.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    const int n = static_cast<int>(_userList.size());
    // Slots added here are all made for row 0, so the update is forced; otherwise several of them
    // would keep showing the same row.
    while (static_cast<int>(_leaderboardSlots.size()) < TotalSlotsToShow) {
        CreateLeaderboardSlot(0, _userList.empty() ? nullptr : _userList.front());
        forceUpdate = true;
    }
    const float y = _leaderboardParent->transform().localPosition().y;
    // The row nearest the scroll position: y = 720 with pitch 100 gives 7. Padding and tabs are
    // not counted, and the three spare rows above and below absorb some of that difference.
    const int r = static_cast<int>(std::nearbyint(y / _slotHeight));
    if (forceUpdate) {
        for (const auto& slot : _leaderboardSlots) {
            slot->ClearScrollObject();
        }
    }
    // With r = 7 and TotalSlotsToShow = 10, slots on rows 4 to 20 are kept and free ones are given
    // missing rows from 4 to 19. The player's slot is left alone, as the animation may be moving
    // it.
    for (const auto& slot : _leaderboardSlots) {
        if (slot == _playerSlot) {
            continue;
        }
        const int index = slot->Index();
        if (index != -1 && index >= r - 3 && index <= r + TotalSlotsToShow + 3) {
            continue;
        }
        const int j = FindMissingSlotIndex(r - 3, r + TotalSlotsToShow + 2);
        // No row needs this slot now, so it is unbound and hidden but stays in the pool. A later
        // pass activates it again once a row is missing.
        if (j < 0 || j >= n) {
            slot->ClearScrollObject();
            slot->gameObject().SetActive(false);
            continue;
        }
        slot->gameObject().SetActive(true);
        // Binding the slot at once matters: the next search looks at the slots' indices and must
        // find row j taken.
        slot->UpdateScrollObject(_userList[static_cast<std::size_t>(j)], j, j + _displayOffset, 0.0f);
        slot->transform().SetLocalPosition({0.0f, GetYPositionForSlotIndex(j), 0.0f});
    }
    _previousY = y;
}

// With removeFromSlotList the slot leaves the pool but _playerSlot still refers to it, so Dispose
// and Initialize can still destroy it. Take it out this way before the animation, which adds the
// row back to the list itself.
std::shared_ptr<LeagueLeaderboardSlotBase> HardLeagueLeaderboard::FindSlotForPlayer(bool removeFromSlotList) {
    auto slot = _playerSlot;
    if (slot && removeFromSlotList) {
        std::erase(_leaderboardSlots, slot);
    }
    return slot;
}

// The flag is set first so that a later Update does not refill the pool. The animation gives its
// tweens this board as target, which is how Kill finds them.
void HardLeagueLeaderboard::Dispose() {
    _disposed = true;
    Platform::Tweens::Kill(this);
    for (auto it = _leaderboardSlots.rbegin(); it != _leaderboardSlots.rend(); ++it) {
        if (*it && !(*it)->IsDestroyed()) {
            Platform::Destroy((*it)->gameObject());
        }
    }
    _leaderboardSlots.clear();
    if (_playerSlot && !_playerSlot->IsDestroyed()) {
        Platform::Destroy(_playerSlot->gameObject());
    }
    _playerSlot.reset();
}

Platform::Task<> HardLeagueLeaderboard::StartLeaderboardAnimation(UserPtr user, int previousIndex,
                                                                  int nextIndex,
                                                                  Platform::Transform* playerDetachedParent) {
    if (!user) {
        CustomLogger::LogError(this, "user is null");
        return Platform::Task<>::CompletedTask();
    }
    // The coroutine is static and takes a weak pointer, so it does not depend on a raw this after
    // a suspension. The token ends its waits when the board is destroyed.
    return RunLeaderboardAnimation(std::static_pointer_cast<HardLeagueLeaderboard>(SharedFromThis()),
                                   std::move(user), previousIndex, nextIndex, playerDetachedParent,
                                   CustomDestroyCancellationToken());
}

// Plays the climb in steps: pause, enlarge the row, scroll the content, drop the row into place,
// shift the others down, then glow, shrink and shake. The board may be disposed during any wait,
// so gone() is checked before the board is used again.
Platform::Task<> HardLeagueLeaderboard::RunLeaderboardAnimation(std::weak_ptr<HardLeagueLeaderboard> weakSelf,
                                                                UserPtr user, int previousIndex,
                                                                int nextIndex,
                                                                Platform::Transform* playerDetachedParent,
                                                                Platform::CancellationToken token) {
    try {
        auto self = weakSelf.lock();
        if (!self || !self->_playerSlot) {
            co_return;
        }
        // The indices arrive as displayed places, while the list counts from zero without the
        // offset. With _displayOffset 1, places 8 and 3 become rows 7 and 2.
        previousIndex -= self->_displayOffset;
        nextIndex -= self->_displayOffset;
        auto row = self->_playerSlot;
        auto& rowTransform = row->transform();
        auto& content = self->_leaderboardParent->transform();
        const auto gone = [&weakSelf] {
            auto board = weakSelf.lock();
            return !board || board->IsDestroyed() || board->_disposed;
        };
        const auto await = [&token](const std::shared_ptr<Platform::Tween>& tween) {
            return tween->ToTask(token);
        };
        // Under a parent outside the content, the row stays put while the list scrolls beneath it.
        if (playerDetachedParent) {
            rowTransform.SetParent(playerDetachedParent, true);
        }
        // The strong reference is dropped so the pause does not keep the board alive. It is taken
        // again afterwards, and gone() also covers a lock that failed.
        self.reset();
        {
            auto wait = Platform::Delay(0.5, token);
            co_await wait;
        }
        self = weakSelf.lock();
        if (gone()) {
            co_return;
        }
        const Object* target = self.get();
        {
            auto t = await(Platform::Tweens::LocalScale(rowTransform, {1.1f, 1.1f, 0.0f}, 0.25f)
                               ->SetEase(Platform::Ease::InOutBack)
                               ->SetTarget(target));
            co_await t;
        }
        if (gone()) {
            co_return;
        }
        // Aims for the new row three pitches below the content's origin line: with pitch 100 and
        // the row at -1070 the value is 770 before clamping.
        const float scroll =
            self->ClampScroll(-3.0f * self->_slotHeight - self->GetYPositionForSlotIndex(nextIndex));
        // The row's own update and the scroll get the same duration, so they can finish together.
        const float d = GetDurationForDistance(content.localPosition().y, scroll);
        row->UpdateScrollObject(user, nextIndex, nextIndex + self->_displayOffset, d);
        self->PlayLeaderboardSFX(previousIndex - nextIndex);
        {
            const auto at = content.localPosition();
            auto t = await(Platform::Tweens::LocalMove(content, {at.x, scroll, at.z}, d)
                               ->SetEase(Platform::Ease::InOutSine)
                               ->SetTarget(target));
            co_await t;
        }
        if (gone()) {
            co_return;
        }
        // The row goes back under the content before its position is read, because rowTarget is a
        // y in the content's space.
        rowTransform.SetParent(&content, true);
        const float rowTarget = self->GetYPositionForSlotIndex(nextIndex);
        {
            const auto at = rowTransform.localPosition();
            auto t = await(Platform::Tweens::LocalMove(rowTransform, {at.x, rowTarget, at.z},
                                                       GetDurationForDistance(at.y, rowTarget))
                               ->SetEase(Platform::Ease::InOutSine)
                               ->SetTarget(target));
            co_await t;
        }
        if (gone()) {
            co_return;
        }
        // Only rows from nextIndex up to but not including previousIndex make room: a climb from 7
        // to 2 turns rows 2 to 6 into 3 to 7. If the player did not climb, nothing shifts. All
        // tweens are created before the first is awaited, so they run side by side.
        std::vector<Platform::Task<>> shifts;
        const auto rows = self->_leaderboardSlots;
        for (const auto& slot : rows) {
            if (!slot || slot->IsDestroyed() || slot->Index() < nextIndex || slot->Index() >= previousIndex) {
                continue;
            }
            slot->IncreaseIndex(1);
            auto& t = slot->transform();
            const float to = self->GetYPositionForSlotIndex(slot->Index());
            const auto at = t.localPosition();
            shifts.push_back(
                await(Platform::Tweens::LocalMove(t, {at.x, to, at.z}, GetDurationForDistance(at.y, to))
                          ->SetTarget(target)));
        }
        // The row rejoins the pool only after the shift loop. Had it been in the list already, its
        // index, now nextIndex, would have been raised along with the others.
        self->_leaderboardSlots.push_back(row);
        for (auto& shift : shifts) {
            co_await shift;
        }
        if (gone()) {
            co_return;
        }
        if (self->_explosionFXOver) {
            self->Glow().PlaceOverRow(rowTransform);
            self->GlowSplode(rowTarget);
        }
        EventManager::Instance().Trigger(CoreEvents::Audio::Trigger_AudioPlay, AudioTypeId::SFX_Slot_Updated);
        {
            auto t = await(Platform::Tweens::LocalScale(rowTransform, {1.0f, 1.0f, 0.0f}, 0.25f)
                               ->SetEase(Platform::Ease::InBack)
                               ->SetTarget(target));
            co_await t;
        }
        if (gone()) {
            co_return;
        }
        EventManager::Instance().Trigger(CoreEvents::Haptic::Trigger_HapticFeedback, 1.0f, 1.0f);
        if (self->_contentFrame) {
            auto t = await(Utils::Tweeners::ShakeAnchorPos(self->_contentFrame, 0.25f, 20.0f, 20)
                               ->SetEase(Platform::Ease::InOutBack)
                               ->SetTarget(target));
            co_await t;
            if (gone()) {
                co_return;
            }
        }
        // Released again so that waiting for the last frame does not hold the board.
        self.reset();
        {
            auto wait = Platform::NextFrame(token);
            co_await wait;
        }
    } catch (const Platform::OperationCanceledException&) {
        // Disposed or destroyed during the climb.
    } catch (const std::exception&) {
        // A static coroutine has no this, so the type is logged instead. The error ends here, and
        // whoever awaits the task sees it complete normally.
        CustomLogger::LogError(typeid(HardLeagueLeaderboard), " Failed to start LeaderboardAnimation ");
    }
}

} // namespace ZiBPlatform::UI::Leagues
