#pragma once

#include "Core/Core/REDeduvaduVidaVovore.h"

namespace ZiBPlatform {

// The game's root engine, placed on the main scene: it registers its mediator and the game's own managers,
// then lets the framework append its list.
class ZiBCoreEngine : public VIDazedize::Core::REDeduvaduVidaVovore {
protected:
    void RegisterManagers() override;
    void ManagersFinishedInitialising() override;
};

} // namespace ZiBPlatform
