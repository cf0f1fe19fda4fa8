#pragma once

namespace VIDazedize::Managers::LocalSession {

// The game's saved record answers its current level through this, so framework code can read it.
class ICurrentLevelHolder {
public:
    virtual ~ICurrentLevelHolder() = default;
    virtual int GetCurrentLevel() const = 0;
};

} // namespace VIDazedize::Managers::LocalSession
