#pragma once

#include "Platform/Tasks/Task.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboardBase.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Transform;
} // namespace Platform

namespace ZiBPlatform::UI::Leagues {

class LeagueLeaderboardSlot;

// The weekly league leaderboard: every player of one league instance in leaderboard order, the promotion
// and relegation zones marked by tabs, the player's row shining. Only a window of at most 17 rows exists;
// rows are recycled as the content scrolls and pooled between uses. The climb moves the player's row from
// its old place to its new one. It decides nothing about the league: zones, prizes and whose row it is
// come from the leagues manager at every row fill.
//
// Owned by its scene object, which owns the rows (in use and pooled). Main thread only; the climb and the
// glow end with the leaderboard's destruction, and Dispose kills their tweens.
class LeagueLeaderboard : public LeagueLeaderboardBase {
public:
    static constexpr float TopPadding = 85.0f;
    static constexpr float BottomPadding = 25.0f;
    static constexpr int TotalSlotsToShow = 8;

    // Builds the view and jumps to the player; indexOffset is added to each initial row's index.
    void Initialize(std::shared_ptr<LeagueDefinition> leagueDefinition, UserList userList, int indexOffset);
    // Jumps so that the player's row is the fourth from the top.
    void GotoPlayerPosition();
    // The climb of the player's row (taken out of the rows in use first) from previousIndex to nextIndex.
    Platform::Task<> StartLeaderboardAnimation(UserPtr user, int previousIndex, int nextIndex,
                                               Platform::Transform* playerDetachedParent);
    // The player's row; with true it leaves the rows in use and the caller owns it.
    std::shared_ptr<LeagueLeaderboardSlot> FindSlotForPlayer(bool removeFromSlotList);
    // Kills the leaderboard's tweens and moves the rows in use into the pool.
    void Dispose();

    std::shared_ptr<LeagueLeaderboardSlot> CreateLeaderboardSlot(int leaderboardIndex,
                                                                 const UserPtr& userData);
    float GetYPositionForSlotIndex(int index) const;
    int FindLowestSlotIndex() const;
    int FindHighestSlotIndex() const;

    // The recycling pass, also run every frame.
    void RecycleSlots();

    const std::vector<std::shared_ptr<LeagueLeaderboardSlot>>& Slots() const noexcept {
        return _leaderboardSlots;
    }
    const std::vector<std::shared_ptr<LeagueLeaderboardSlot>>& Pool() const noexcept { return _poolSlots; }
    const std::shared_ptr<LeagueLeaderboardSlot>& PlayerSlot() const noexcept { return _playerSlot; }
    int PlayerIndex() const noexcept { return _playerIndex; }
    float TargetY() const noexcept { return _targetY; }

    // --- set on the template: a built row kept inactive that gives the row's size
    std::shared_ptr<LeagueLeaderboardSlot> _leaderboardTemplate;

    // A leaderboard of that size: viewport, content, zone tabs, effects and the row template, under parent.
    static std::shared_ptr<LeagueLeaderboard> Create(const std::shared_ptr<Platform::SceneObject>& parent,
                                                     float width, float height);

    std::string TypeName() const override { return "ZiBPlatform.UI.Leagues.LeagueLeaderboard"; }

protected:
    void Update() override;

private:
    static Platform::Task<> RunLeaderboardAnimation(std::weak_ptr<LeagueLeaderboard> weakSelf, UserPtr user,
                                                    int previousIndex, int nextIndex,
                                                    Platform::Transform* playerDetachedParent,
                                                    Platform::CancellationToken token);
    void MoveRow(LeagueLeaderboardSlot& slot, int index);

    std::vector<std::shared_ptr<LeagueLeaderboardSlot>> _poolSlots;
    std::vector<std::shared_ptr<LeagueLeaderboardSlot>> _leaderboardSlots;
    std::shared_ptr<LeagueLeaderboardSlot> _playerSlot;
};

} // namespace ZiBPlatform::UI::Leagues
