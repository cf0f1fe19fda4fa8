/*
 * Puts the sprite picked by an index on an image: both setters store their input and then redraw
 * through Show, and the image is looked up until found, then kept.
 */
#include "Scripts/UIScripts/UiUtils/ImageSpriteSwitcher.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Image.h"

#include <algorithm>

namespace ZiBPlatform::UI::Utils {

void ImageSpriteSwitcher::Awake() {
    Image();
}

std::shared_ptr<Platform::UI::Image> ImageSpriteSwitcher::Image() {
    if (!_image) {
        _image = GetComponent<Platform::UI::Image>();
    }
    return _image;
}

void ImageSpriteSwitcher::SetSprites(const std::vector<std::string>& sprites) {
    _sprites.assign(sprites.begin(), sprites.end());
    Show();
}

void ImageSpriteSwitcher::SetIndex(int index) {
    _index = index;
    Show();
}

void ImageSpriteSwitcher::Show() {
    if (_sprites.empty()) {
        return; // nothing to show
    }
    // The clamped index is stored back: index 5 with three sprites becomes 2 and stays 2 if a
    // longer list follows.
    _index = std::clamp(_index, 0, static_cast<int>(_sprites.size()) - 1);
    if (auto image = Image()) {
        image->SetSprite(_sprites[static_cast<std::size_t>(_index)]);
    }
}

} // namespace ZiBPlatform::UI::Utils
