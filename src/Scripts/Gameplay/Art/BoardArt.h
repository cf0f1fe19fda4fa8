#pragma once

namespace ZiBPlatform::Gameplay {

// The board elements' own art, for the drawing backend: plates as their rectangle or circle in their layer's
// colour (the plate holes' masks cut their holes), plate-hole rims, board holes as dark rings with their
// lock, screw heads with a slot (seated, lifted, highlighted, frozen), ice and snow blockers with the snow
// card, the earthquake's boulders, and the pachinko board with its nails and balls, each drawn from the
// element's own data. One drawer per element type
// (Platform::SpriteArt); a sprite key a drawer does not know is left to the backend's panel.
//
// The game registers the art once at start; tests register and drop it around each case. Main thread only.
class BoardArt {
public:
    static void RegisterAll();
    static void UnregisterAll();

private:
    // One per file of this folder.
    static void RegisterPlates();
    static void RegisterHolesAndScrews();
    static void RegisterBlockers();
    static void RegisterBoulders();
    static void RegisterPachinko();
};

} // namespace ZiBPlatform::Gameplay
