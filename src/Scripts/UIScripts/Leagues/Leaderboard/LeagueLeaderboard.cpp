/*
 * Builds the weekly board and shows the league as a window of at most 17 rows over content as tall
 * as the full league. Create lays out viewport, content and zones. Initialize then measures the
 * row, sizes the content, fills rows around the player and jumps there. From then on the content's
 * local y is the shared scroll state: whatever moves it, Update notices the change and
 * RecycleSlots moves rows from one end of the window to the other. Dispose parks the rows in a
 * pool which the next Initialize draws from, so it belongs before a repeated Initialize.
 */
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboard.h"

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
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectMask2D.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeaderboardGlow.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboardSlot.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/UiUtils/TweenUtils.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace ZiBPlatform::UI::Leagues {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Settings::Audio::AudioTypeId;
using VIDazedize::Utils::CustomLogger;

namespace {

// The engine's float comparison.
bool Approximately(float a, float b) {
    // The tolerance grows with the values: around y = 1000 it is 0.001, while near zero the tiny
    // FLT_MIN term keeps it above 0 so that equal values still compare as equal.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), FLT_MIN * 8.0f);
}

std::shared_ptr<Platform::UI::RectTransform> MakeRect(const std::shared_ptr<Platform::SceneObject>& parent,
                                                      const std::string& name) {
    auto object = Platform::SceneObject::Create(name);
    object->transform().SetParent(&parent->transform(), false);
    return object->AddComponent<Platform::UI::RectTransform>();
}

} // namespace

std::shared_ptr<LeagueLeaderboard>
LeagueLeaderboard::Create(const std::shared_ptr<Platform::SceneObject>& parent, float width, float height) {
    auto root = Popups::PopupLayout::AddRect(parent, "LeagueLeaderboard", {0.0f, 0.0f}, {width, height});
    auto board = root->AddComponent<LeagueLeaderboard>();
    // The content frame is what the climb shakes; the viewport hangs from its top edge.
    board->_contentFrame = Platform::UI::RectTransform::Of(*root);
    // With the pivot on its top edge, the viewport's own rect runs from 0 down to -height.
    // Initialize relies on this when it takes half of |yMin| as the half height: 1300 gives 650.
    auto viewport = MakeRect(root, "Viewport");
    viewport->SetPivot({0.5f, 1.0f});
    viewport->SetSizeDelta({width, height});
    viewport->SetAnchoredPosition({0.0f, height / 2.0f});
    board->_contentParent = viewport;
    // The rows climb through the viewport by code, with no scroll view: they show only inside it.
    viewport->gameObject().AddComponent<Platform::UI::RectMask2D>();
    // Anchors and pivot both sit at the top centre, so a taller content grows downwards, local y 0
    // shows the first row, and a larger y scrolls towards the last one. Row positions are
    // therefore negative.
    auto content = MakeRect(viewport->gameObjectPtr(), "Content");
    content->SetAnchorMin({0.5f, 1.0f});
    content->SetAnchorMax({0.5f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    content->SetSizeDelta({width, height});
    content->SetAnchoredPosition({0.0f, 0.0f});
    board->_leaderboardParent = content;
    // Using the same anchorY for anchors and pivot pins a zone to the content's top (1) or bottom
    // (0) edge, from where it grows inwards. The zones have no size yet; Initialize gives them one
    // and activates only those the league uses.
    const auto zone = [&](const char* name, float anchorY, Platform::Color colour) {
        auto rect = MakeRect(content->gameObjectPtr(), name);
        rect->SetAnchorMin({0.5f, anchorY});
        rect->SetAnchorMax({0.5f, anchorY});
        rect->SetPivot({0.5f, anchorY});
        rect->SetAnchoredPosition({0.0f, 0.0f});
        auto image = rect->gameObject().AddComponent<Platform::UI::Image>();
        image->SetColor(colour);
        image->SetRaycastTarget(false);
        rect->gameObject().SetActive(false);
        return rect;
    };
    board->_promotionBG = zone("PromotionBG", 1.0f, {0.20f, 0.45f, 0.25f, 0.6f});
    board->_relegationBG = zone("RelegationBG", 0.0f, {0.50f, 0.20f, 0.20f, 0.6f});
    const auto glow = LeaderboardGlow::Create(root->transform(), content->transform(), width,
                                              LeagueLeaderboardSlot::TemplateHeight);
    board->_explosionFXOver = glow.Over;
    board->_explosionFXOverGroup = glow.OverGroup;
    board->_explosionFXUnder = glow.Under;
    board->_leaderboardTemplateKey = LeagueLeaderboardSlot::TemplateKey;
    // This inactive copy serves only to measure the row height; visible rows are instantiated from
    // the template key in CreateLeaderboardSlot.
    auto prototype = Platform::Templates::Instantiate(LeagueLeaderboardSlot::TemplateKey, &root->transform());
    prototype->SetActive(false);
    board->_leaderboardTemplate = prototype->GetComponent<LeagueLeaderboardSlot>();
    return board;
}

void LeagueLeaderboard::Update() {
    RecycleSlots();
}

// The order matters: row height first, since the content size, the zones and every row position
// derive from it, then the player's index, then the rows, and the jump last, because its clamping
// needs the final content height.
void LeagueLeaderboard::Initialize(std::shared_ptr<LeagueDefinition> leagueDefinition, UserList userList,
                                   int indexOffset) {
    if (!leagueDefinition || !_leaderboardParent || !_contentParent) {
        CustomLogger::LogError(this, "LeagueLeaderboard Initialize: no league or layout");
        return;
    }
    // This only drops the references. Rows to be reused must already have been moved to the pool
    // by Dispose.
    _leaderboardSlots.clear();
    _leagueDefinition = std::move(leagueDefinition);
    _userList = std::move(userList);
    const auto user =
        EventManager::Instance().Request<std::shared_ptr<VIDazedize::Managers::Authentication::User>>(
            CoreEvents::Authentication::Request_LoggedUser);
    const auto& definition = *_leagueDefinition;
    for (const auto& background : {_promotionBG, _relegationBG}) {
        if (background) {
            background->gameObject().SetActive(false);
        }
    }
    const float templateHeight =
        _leaderboardTemplate
            ? Platform::UI::RectTransform::Of(_leaderboardTemplate->gameObject())->rect().height
            : LeagueLeaderboardSlot::TemplateHeight;
    _slotHeight = templateHeight + SlotSpacing;
    _slotHalfHeight = _slotHeight / 2.0f;
    _contentHalfHeight = std::fabs(_contentParent->rect().yMin()) / 2.0f;
    // The height follows the league's maximum, not the number of users present, so free places
    // still take up room. With a slot height of 100, 30 places and both tabs it is 3000 + 85 + 25
    // + 216 = 3326.
    float contentHeight =
        _slotHeight * static_cast<float>(definition.InstanceMaxPlayers) + TopPadding + BottomPadding;
    if (definition.PromoteTopCount > 0) {
        contentHeight += TabHeight;
    }
    if (definition.RelegateBottomCount > 0) {
        contentHeight += TabHeight;
    }
    const float contentWidth = _leaderboardParent->rect().width;
    _leaderboardParent->SetSizeWithCurrentAnchors(Platform::UI::Axis::Vertical, contentHeight);
    // The zone reaches from the content's top edge over the padding and the promoted rows to the
    // end of the tab beneath them. The relegation zone mirrors this from the bottom edge.
    if (_promotionBG && definition.PromoteTopCount > 0) {
        _promotionBG->gameObject().SetActive(true);
        _promotionBG->SetSizeDelta(
            {contentWidth,
             _slotHeight * static_cast<float>(definition.PromoteTopCount) + TabHeight + TopPadding});
    }
    if (_relegationBG && definition.RelegateBottomCount > 0) {
        _relegationBG->gameObject().SetActive(true);
        _relegationBG->SetSizeDelta(
            {contentWidth,
             _slotHeight * static_cast<float>(definition.RelegateBottomCount) + TabHeight + BottomPadding});
    }
    // If no entry matches the logged user, the index stays 0, and the first row is the one that
    // shines and is scrolled to.
    _playerIndex = 0;
    const std::string playerId = user && user->UserId ? *user->UserId : std::string();
    for (std::size_t i = 0; i < _userList.size(); ++i) {
        if (_userList[i] && _userList[i]->Id == playerId) {
            _playerIndex = static_cast<int>(i);
            break;
        }
    }
    // The window depends on where the player stands. With 30 users, place 12 gives rows 4 to 19,
    // place 3 gives 0 to 15, and place 25 gives 13 to 29, the one case with 17 rows. For short
    // lists the loop bounds cut the range: 10 users and place 9 give -7 to 9, which becomes 0 to
    // 9.
    const int n = static_cast<int>(_userList.size());
    const int p = _playerIndex;
    constexpr int N = TotalSlotsToShow;
    int first = p - N;
    int last = p + N - 1;
    if (p - N < 0) {
        first = 0;
        last = 2 * N - 1;
    } else if (p + N >= n) {
        first = n - 2 * N - 1;
        last = n - 1;
    }
    _playerSlot.reset();
    for (int i = std::max(first, 0); i <= last && i < n; ++i) {
        // The offset changes the row's index and with it its position, but not which user fills
        // it.
        auto slot = CreateLeaderboardSlot(indexOffset + i, _userList[static_cast<std::size_t>(i)]);
        if (i == p && slot) {
            _playerSlot = slot;
            slot->AnimateShine();
        }
    }
    // The pool only bridges the time between Dispose and this call: rows the new window did not
    // take are destroyed, and the pool ends up empty.
    for (auto it = _poolSlots.rbegin(); it != _poolSlots.rend(); ++it) {
        if (*it) {
            Platform::Destroy((*it)->gameObject());
        }
    }
    _poolSlots.clear();
    GotoPlayerPosition();
}

// A null user is logged, but the row is still made and placed, only not filled, so the rows after
// it keep their places.
std::shared_ptr<LeagueLeaderboardSlot> LeagueLeaderboard::CreateLeaderboardSlot(int leaderboardIndex,
                                                                                const UserPtr& userData) {
    if (!userData) {
        CustomLogger::LogError(this, "UserData is null on creation");
    }
    std::shared_ptr<LeagueLeaderboardSlot> slot;
    if (!_poolSlots.empty()) {
        slot = _poolSlots.front();
        _poolSlots.erase(_poolSlots.begin());
        slot->gameObject().SetActive(true);
    } else {
        // The side padding comes off only when a row is built. Taking it off a pooled row too
        // would narrow it by another 28 units at each reuse.
        auto object =
            Platform::Templates::Instantiate(_leaderboardTemplateKey, &_leaderboardParent->transform());
        slot = object->GetComponent<LeagueLeaderboardSlot>();
        auto rect = Platform::UI::RectTransform::Of(*object);
        const auto size = rect->rect();
        rect->SetSizeDelta({size.width - SidePadding * 2.0f, size.height});
        object->SetActive(true);
    }
    if (userData) {
        slot->UpdateScrollObject(userData, leaderboardIndex, 0.0f);
    }
    MoveRow(*slot, leaderboardIndex);
    _leaderboardSlots.push_back(slot);
    return slot;
}

void LeagueLeaderboard::MoveRow(LeagueLeaderboardSlot& slot, int index) {
    slot.transform().SetLocalPosition({0.0f, GetYPositionForSlotIndex(index), 0.0f});
}

// Gives the middle of the place, measured down from the content's top. With a slot height of 100,
// index 0 lies at -85 - 50 = -135 and index 3 at -435, or at -543 if exactly three places promote
// and the tab lies above it.
float LeagueLeaderboard::GetYPositionForSlotIndex(int index) const {
    return BelowZoneTabs(index, -TopPadding - _slotHeight * static_cast<float>(index) - _slotHalfHeight);
}

void LeagueLeaderboard::GotoPlayerPosition() {
    if (!_leaderboardParent) {
        return;
    }
    // Puts the upper edge of the player's place three slots below the viewport's top. With a slot
    // height of 100, no tabs and index 10 the place is at -1135, so the target is -300 + 1135 - 50
    // = 785. For index 0 it is -215, which the clamp turns into 0; _targetY keeps the unclamped
    // value.
    _targetY = -3.0f * _slotHeight - GetYPositionForSlotIndex(_playerIndex) - _slotHalfHeight;
    auto& content = _leaderboardParent->transform();
    content.SetLocalPosition({content.localPosition().x, ClampScroll(_targetY), 0.0f});
}

// Scans all rows because recycling leaves the list out of index order. An empty list gives the
// largest int, so callers need at least one row; RecycleSlots asks only from inside its loop over
// the rows.
int LeagueLeaderboard::FindLowestSlotIndex() const {
    int lowest = std::numeric_limits<int>::max();
    for (const auto& slot : _leaderboardSlots) {
        lowest = std::min(lowest, slot->Index());
    }
    return lowest;
}

int LeagueLeaderboard::FindHighestSlotIndex() const {
    int highest = std::numeric_limits<int>::min();
    for (const auto& slot : _leaderboardSlots) {
        highest = std::max(highest, slot->Index());
    }
    return highest;
}

// Moves existing rows instead of creating new ones, so the number of rows stays the same. It does
// nothing before Initialize has set the slot height, nor while the scroll stands still, which
// keeps the call in every frame cheap.
void LeagueLeaderboard::RecycleSlots() {
    if (!_leaderboardParent || _slotHeight <= 0.0f) {
        return;
    }
    const float y = _leaderboardParent->transform().localPosition().y;
    if (Approximately(y, _previousY)) {
        return;
    }
    // The number of slots scrolled past the top, rounded. At y = 1230 with a slot height of 100 it
    // is 12: scrolling towards the end, rows below index 9 move behind the highest one; scrolling
    // back, rows above index 23 move before the lowest. The margin of 3 keeps rows from being
    // taken while still near the visible part.
    const int r = static_cast<int>(std::nearbyint(y / _slotHeight));
    const int n = static_cast<int>(_userList.size());
    const bool towardsEnd = _previousY < y;
    for (const auto& slot : _leaderboardSlots) {
        int next = 0;
        if (towardsEnd && slot->Index() < r - 3) {
            next = FindHighestSlotIndex() + 1;
            if (next >= n) {
                return;
            }
        } else if (!towardsEnd && slot->Index() > r + TotalSlotsToShow + 3) {
            next = FindLowestSlotIndex() - 1;
            if (next < 0) {
                return;
            }
        } else {
            continue;
        }
        // The row must carry its new index before the loop goes on, because the next search for
        // the highest or lowest index reads it.
        slot->UpdateScrollObject(_userList[static_cast<std::size_t>(next)], next, 0.0f);
        MoveRow(*slot, next);
    }
    _previousY = y;
}

// A removed row is no longer touched by RecycleSlots, Dispose or the climb's shifting of the other
// rows, yet _playerSlot still points to it, which the climb needs to find it.
std::shared_ptr<LeagueLeaderboardSlot> LeagueLeaderboard::FindSlotForPlayer(bool removeFromSlotList) {
    auto slot = _playerSlot;
    if (slot && removeFromSlotList) {
        std::erase(_leaderboardSlots, slot);
    }
    return slot;
}

void LeagueLeaderboard::Dispose() {
    // Tweens go first, so that none of them still moves a row that is already in the pool.
    Platform::Tweens::Kill(this);
    for (const auto& slot : _leaderboardSlots) {
        slot->gameObject().SetActive(false);
        _poolSlots.push_back(slot);
    }
    _leaderboardSlots.clear();
}

Platform::Task<> LeagueLeaderboard::StartLeaderboardAnimation(UserPtr user, int previousIndex, int nextIndex,
                                                              Platform::Transform* playerDetachedParent) {
    // The coroutine receives the board as a weak pointer, so a running climb does not by itself
    // keep the board alive; the token cancels it when the board is destroyed.
    return RunLeaderboardAnimation(std::static_pointer_cast<LeagueLeaderboard>(SharedFromThis()),
                                   std::move(user), previousIndex, nextIndex, playerDetachedParent,
                                   CustomDestroyCancellationToken());
}

} // namespace ZiBPlatform::UI::Leagues
