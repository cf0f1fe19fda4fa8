/*
 * Holds a state type with its arguments and, on entry, only records the shown count and logs the
 * type's name.
 */
#include "Scripts/PlatformCore/Managers/States/RequestedGameState.h"

#include "Core/TalvirUtils/CustomLogger.h"

#include <fmt/format.h>

namespace ZiBPlatform::States {

// The type is kept by address, so it must outlive this state.
RequestedGameState::RequestedGameState(const GameStateType& type, std::vector<Platform::Value> arguments)
    : _type(&type), _arguments(std::move(arguments)) {}

void RequestedGameState::EnterState(int shownCount) {
    _shownCount = shownCount;
    VIDazedize::Utils::CustomLogger::Log(
        this, fmt::format("{0} is not built yet; the game waits in it", _type->Name()));
}

} // namespace ZiBPlatform::States
