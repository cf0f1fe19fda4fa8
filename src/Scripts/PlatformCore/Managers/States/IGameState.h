#pragma once

#include "Platform/Runtime/Event.h"

#include <memory>
#include <string_view>

namespace ZiBPlatform::States {

// What the state machine knows of a state's class: its full dotted name and the class it derives from, so
// entries are counted per class and a question about a base class ("is a level playing?") is answered.
struct GameStateType {
    std::string_view FullName;
    const GameStateType* Base = nullptr;

    // The text after the last '.': the class name that analytics report.
    std::string_view Name() const noexcept {
        const auto dot = FullName.rfind('.');
        return dot == std::string_view::npos ? FullName : FullName.substr(dot + 1);
    }
    bool IsOrDerivesFrom(const GameStateType& other) const noexcept {
        for (const GameStateType* type = this; type; type = type->Base) {
            if (type == &other) {
                return true;
            }
        }
        return false;
    }
};

class IGameState;
using GameStatePtr = std::shared_ptr<IGameState>;

// One application state. A state never calls another: it raises PushStateChange with its successor and
// the game manager exits it and enters that one.
class IGameState {
public:
    virtual ~IGameState() = default;

    Platform::Event<GameStatePtr> PushStateChange;

    // shownCount: entries of a state of the same class before this one since the game started.
    virtual void EnterState(int shownCount) = 0;
    virtual void ExitState() = 0;
    virtual const GameStateType& StateType() const = 0;
};

} // namespace ZiBPlatform::States
