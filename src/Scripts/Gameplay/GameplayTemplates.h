#pragma once

#include <string>
#include <vector>

namespace ZiBPlatform::Gameplay {

// Every template a board is built from, registered in one place: holes, plates and their holes, screws,
// the front blockers, the earthquake's boulders, the plate-removal effect and the effects of the gameplay
// manager (falls off the screen, the lightning strike and its explosion). The game registers them once
// at start; tests register and drop them around each case.
class GameplayTemplates {
public:
    // The boulder keys the default gameplay settings name.
    static const std::vector<std::string>& BoulderKeys();

    static void RegisterAll();
    static void UnregisterAll();

    // A boulder: a dynamic body with its collider and a sprite, out of play until the factory drops it.
    static void RegisterBoulder(const std::string& key);
    // A short burst of particles that removes itself.
    static void RegisterPieceExplodeEffect();
    // The gameplay manager's effects: particles at a point, gone after their lifetime.
    static void RegisterGameplayEffects();
    static const std::vector<std::string>& GameplayEffectKeys();
};

} // namespace ZiBPlatform::Gameplay
