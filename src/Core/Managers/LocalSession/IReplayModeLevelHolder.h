#pragma once

namespace VIDazedize::Managers::LocalSession {

// What the framework sets of the game's saved record for the replay mode: the level to replay from.
class IReplayModeLevelHolder {
public:
    virtual ~IReplayModeLevelHolder() = default;
    virtual void SetCurrentReplayModeLevel(int level) = 0;
};

} // namespace VIDazedize::Managers::LocalSession
