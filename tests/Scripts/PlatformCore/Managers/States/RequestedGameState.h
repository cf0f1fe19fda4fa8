#pragma once

#include "Platform/Runtime/Value.h"
#include "Scripts/PlatformCore/Managers/States/IGameState.h"

#include <memory>
#include <vector>

namespace ZiBPlatform::States {

// A stand-in state for tests: it stands in the machine under a state's class with the arguments that state
// would be made with, so the switch, its counts and its analytics run as they will, and does nothing while
// current.
class RequestedGameState final : public IGameState {
public:
    RequestedGameState(const GameStateType& type, std::vector<Platform::Value> arguments)
        : _type(&type), _arguments(std::move(arguments)) {}

    static GameStatePtr Make(const GameStateType& type, std::vector<Platform::Value> arguments = {}) {
        return std::make_shared<RequestedGameState>(type, std::move(arguments));
    }

    void EnterState(int shownCount) override { _shownCount = shownCount; }
    void ExitState() override {}
    const GameStateType& StateType() const override { return *_type; }

    const std::vector<Platform::Value>& Arguments() const noexcept { return _arguments; }
    int ShownCount() const noexcept { return _shownCount; }

private:
    const GameStateType* _type;
    std::vector<Platform::Value> _arguments;
    int _shownCount = -1;
};

} // namespace ZiBPlatform::States
