#pragma once

#include "Platform/Runtime/Color.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Scene/Cloneable.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
namespace UI {
class Image;
}
} // namespace Platform

namespace VIDazedize::UI::Utils {
class CustomImage;
}

namespace ZiBPlatform::UI::Profile {

// Shows one player's avatar: the picture "ProfileUserAvatar{n}" loaded by key, a frame in the chosen
// colour and a background whose gradient ends in that colour lightened halfway to white. Every place that
// shows a player uses it (the profile preview and cells, league rows). Owned by its scene object; main
// thread only. The pictures it has loaded it shows again at once (league rows change players every frame
// while they scroll).
class AvatarController : public Platform::Cloneable<AvatarController> {
public:
    static constexpr const char* AvatarAssetKeyFormat = "ProfileUserAvatar{0}";

    AvatarController() = default;

    // The asset key of avatar n.
    static std::string AvatarAssetKey(int avatarIndex);
    // The template piece: a background with its gradient, the picture and the frame, `size` units square,
    // its centre `offset` from the parent's centre.
    template <class T = AvatarController>
    static std::shared_ptr<T> Create(const std::shared_ptr<Platform::SceneObject>& parent,
                                     const std::string& name, Platform::Vector2 offset, float size) {
        auto object = CreateObject(parent, name, offset, size);
        auto controller = object->template AddComponent<T>();
        controller->Wire(*object);
        return controller;
    }

    void SetAvatar(int avatarIndex);
    void SetAvatarFrameColor(Platform::Color frameColor);
    // The same for the colour set on the template.
    void SetFrameColor();

    Platform::Color FrameColor() const noexcept { return _frameColor; }
    void SetFrameColorValue(Platform::Color color) noexcept { _frameColor = color; }
    const std::shared_ptr<VIDazedize::UI::Utils::CustomImage>& AvatarImage() const noexcept {
        return _avatarImage;
    }
    const std::shared_ptr<Platform::UI::Image>& FrameImage() const noexcept { return _frameImage; }
    const std::shared_ptr<Platform::UI::Image>& BackgroundImage() const noexcept { return _backgroundImage; }

protected:
    void AfterClone(const Platform::CloneMap& map) override;
    void OnDestroy() override;

private:
    struct LoadedAvatar {
        int index = 0;
        std::string shortKey;
        std::string sprite;
    };
    // Avatars are few; past this many the others load each time.
    static constexpr std::size_t MaxLoadedAvatars = 32;

    static std::shared_ptr<Platform::SceneObject>
    CreateObject(const std::shared_ptr<Platform::SceneObject>& parent, const std::string& name,
                 Platform::Vector2 offset, float size);
    // Takes the pieces CreateObject made.
    void Wire(Platform::SceneObject& object);
    void ListenToAvatarImage();
    void RememberLoadedAvatar(std::shared_ptr<VIDazedize::UI::Utils::CustomImage> image);
    const LoadedAvatar* FindLoadedAvatar(int avatarIndex) const;

    std::shared_ptr<VIDazedize::UI::Utils::CustomImage> _avatarImage;
    std::shared_ptr<Platform::UI::Image> _frameImage;
    std::shared_ptr<Platform::UI::Image> _backgroundImage;
    Platform::Color _frameColor{1.0f, 0.62f, 0.4f, 1.0f};
    // The avatar asked last, and what this controller's picture has loaded.
    int _requestedAvatar = -1;
    std::vector<LoadedAvatar> _loadedAvatars;
};

} // namespace ZiBPlatform::UI::Profile
