#pragma once

#include "Platform/Runtime/Args.h"
#include "Platform/Scene/Component.h"

#include <memory>
#include <string>

namespace Platform {
class SpriteRenderer;
}

namespace ZiBPlatform::UI::Screens {

// Shows the current travel theme's backdrop behind the board: the game state's backdrop when it wakes,
// then each one the theme manager announces. A missing backdrop keeps the sprite in place. Its bus listener
// is added directly and removed when it is destroyed. Main thread only.
class ThemeInGameBackgroundController : public Platform::Component {
public:
    // Set on the template; when unset, the first sprite renderer at or under the component's object.
    std::shared_ptr<Platform::SpriteRenderer> _themeBG;

    void ShowSprite(const std::string& spriteKey);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnThemeGameImageHasChanged(const Platform::ArgsPtr& args);
};

} // namespace ZiBPlatform::UI::Screens
