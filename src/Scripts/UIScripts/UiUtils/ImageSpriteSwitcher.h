#pragma once

#include "Platform/Scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {
class Image;
}

namespace ZiBPlatform::UI::Utils {

// Shows one sprite of its list on an image, chosen by index (clamped into the list). Owned by its scene
// object; main thread only. Callers fill the list before they set an index.
class ImageSpriteSwitcher : public Platform::Component {
public:
    ImageSpriteSwitcher() = default;

    const std::vector<std::string>& Sprites() const noexcept { return _sprites; }
    void SetSprites(const std::vector<std::string>& sprites);
    int Index() const noexcept { return _index; }
    void SetIndex(int index);
    // The image on the same object when none is set.
    std::shared_ptr<Platform::UI::Image> Image();

    std::vector<std::string> _sprites;
    int _index = 0;
    std::shared_ptr<Platform::UI::Image> _image;

protected:
    void Awake() override;

private:
    void Show();
};

} // namespace ZiBPlatform::UI::Utils
