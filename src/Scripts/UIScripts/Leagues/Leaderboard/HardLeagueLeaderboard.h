#pragma once

#include "Platform/Tasks/Task.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboardBase.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Transform;
} // namespace Platform

namespace ZiBPlatform::UI::Leagues {

class LeagueLeaderboardSlotBase;

// The hard challenge's leaderboard: the weekly leaderboard's kind of scrolling list with settable paddings,
// a display offset (the host may show the first places itself and hand over the rest), rows created and
// destroyed rather than pooled and drawn each frame into the band around the top row, single-user updates
// and the same climb. Owned by its scene object, which owns its rows. Main thread only; the climb ends
// quietly with the leaderboard.
class HardLeagueLeaderboard : public LeagueLeaderboardBase {
public:
    float TopPadding = 85.0f;
    float BottomPadding = 25.0f;
    int TotalSlotsToShow = 8;

    void SetPadding(int playerSlotCountFromTop, float topPadding, float bottomPadding, int slotYOffset,
                    int totalSlotsToShow);
    void Initialize(std::shared_ptr<LeagueDefinition> leagueDefinition, UserList userList, int displayOffset);
    void UpdateUserList(UserList userList);
    void UpdateUserInList(const UserPtr& user);
    void GotoPlayerPosition();
    Platform::Task<> StartLeaderboardAnimation(UserPtr user, int previousIndex, int nextIndex,
                                               Platform::Transform* playerDetachedParent);
    std::shared_ptr<LeagueLeaderboardSlotBase> FindSlotForPlayer(bool removeFromSlotList);
    void Dispose();

    void DrawSlots(bool forceUpdate);
    std::shared_ptr<LeagueLeaderboardSlotBase> CreateLeaderboardSlot(int index, const UserPtr& user);
    int FindMissingSlotIndex(int start, int end) const;
    int FindHighestSlotIndex(int start) const;
    int FindLowestSlotIndex(int start) const;
    float GetYPositionForSlotIndex(int index) const;

    const std::vector<std::shared_ptr<LeagueLeaderboardSlotBase>>& Slots() const noexcept {
        return _leaderboardSlots;
    }
    const std::shared_ptr<LeagueLeaderboardSlotBase>& PlayerSlot() const noexcept { return _playerSlot; }
    float PlayerSlotCountFromTop() const noexcept { return _playerSlotCountFromTop; }
    int SlotYOffset() const noexcept { return _slotYOffset; }
    const UserList& Users() const noexcept { return _userList; }

    // A leaderboard of that size with the hard challenge's row, under parent.
    static std::shared_ptr<HardLeagueLeaderboard> Create(const std::shared_ptr<Platform::SceneObject>& parent,
                                                         float width, float height);

    // --- set on the template: the row's height
    float _templateHeight = 0.0f;

    std::string TypeName() const override { return "ZiBPlatform.UI.Leagues.HardLeagueLeaderboard"; }

protected:
    void Update() override;

private:
    static Platform::Task<> RunLeaderboardAnimation(std::weak_ptr<HardLeagueLeaderboard> weakSelf,
                                                    UserPtr user, int previousIndex, int nextIndex,
                                                    Platform::Transform* playerDetachedParent,
                                                    Platform::CancellationToken token);

    std::vector<std::shared_ptr<LeagueLeaderboardSlotBase>> _leaderboardSlots;
    std::shared_ptr<LeagueLeaderboardSlotBase> _playerSlot;
    int _displayOffset = 0;
    float _playerSlotCountFromTop = 3.0f;
    int _slotYOffset = 0;
    bool _disposed = false;
};

} // namespace ZiBPlatform::UI::Leagues
