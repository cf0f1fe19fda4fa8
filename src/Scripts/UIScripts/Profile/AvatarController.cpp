/*
 * Builds an avatar from three stacked images and keeps the picture and colours on them up to date.
 * Creation makes the children, then wiring finds them by name and subscribes to the picture's load
 * event. Asking for an avatar either shows a remembered sprite at once or starts a load, whose
 * event adds the sprite to the remembered ones. A clone has to point its fields at its own
 * children before it subscribes, and destruction removes the subscription.
 */
#include "Scripts/UIScripts/Profile/AvatarController.h"

#include "Core/UI/CustomImage.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Gradient.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"

#include <fmt/format.h>

namespace ZiBPlatform::UI::Profile {

namespace {

// With the anchors on the parent's corners, the size delta is relative to the parent's size, so
// the child follows it. An inset of 6 gives a delta of -12: a parent 100 wide gets a child 88
// wide, with 6 free on each side.
std::shared_ptr<Platform::UI::RectTransform> Stretch(const std::shared_ptr<Platform::SceneObject>& parent,
                                                     const std::string& name, float inset) {
    auto rect = Platform::SceneObject::Create(name, &parent->transform())
                    ->AddComponent<Platform::UI::RectTransform>();
    rect->SetAnchorMin(Platform::Vector2::zero());
    rect->SetAnchorMax(Platform::Vector2::one());
    rect->SetSizeDelta({-2.0f * inset, -2.0f * inset});
    rect->SetAnchoredPosition(Platform::Vector2::zero());
    return rect;
}

} // namespace

std::string AvatarController::AvatarAssetKey(int avatarIndex) {
    return fmt::format(AvatarAssetKeyFormat, avatarIndex);
}

// A null parent gives an object without a parent. The three child names are what Wire searches
// for, so they must be changed in both places.
std::shared_ptr<Platform::SceneObject>
AvatarController::CreateObject(const std::shared_ptr<Platform::SceneObject>& parent, const std::string& name,
                               Platform::Vector2 offset, float size) {
    auto object = Platform::SceneObject::Create(name, parent ? &parent->transform() : nullptr);
    auto rect = object->AddComponent<Platform::UI::RectTransform>();
    rect->SetSizeDelta({size, size});
    rect->SetAnchoredPosition(offset);
    // Drawn in this order: the frame's colour shows as the ring the background leaves around itself.
    auto frame = Stretch(object, "Frame", 0.0f)->gameObject().shared_from_this();
    frame->AddComponent<Platform::UI::Image>()->SetType(Platform::UI::ImageType::Sliced);
    // At size 200 the background is inset by 12, which is the width of the visible ring, and the
    // picture by 20.
    auto background = Stretch(object, "Background", size * 0.06f)->gameObject().shared_from_this();
    background->AddComponent<Platform::UI::Image>()->SetType(Platform::UI::ImageType::Sliced);
    background->AddComponent<Platform::UI::Gradient>()->SetRotation(90.0f);
    Stretch(object, "Avatar", size * 0.1f)->gameObject().AddComponent<VIDazedize::UI::Utils::CustomImage>();
    return object;
}

// Looks at direct children only. A piece that is not found leaves its field null, which the other
// methods check for.
void AvatarController::Wire(Platform::SceneObject& object) {
    for (std::size_t i = 0; i < object.transform().childCount(); ++i) {
        auto& child = object.transform().GetChild(i)->gameObject();
        if (child.name() == "Background") {
            _backgroundImage = child.GetComponent<Platform::UI::Image>();
        } else if (child.name() == "Avatar") {
            _avatarImage = child.GetComponent<VIDazedize::UI::Utils::CustomImage>();
        } else if (child.name() == "Frame") {
            _frameImage = child.GetComponent<Platform::UI::Image>();
        }
    }
    // None of the images takes raycasts, so clicks reach whatever control the avatar is placed on.
    for (const auto& image : {_backgroundImage, _frameImage}) {
        if (image) {
            image->SetRaycastTarget(false);
        }
    }
    if (_avatarImage) {
        _avatarImage->SetRaycastTarget(false);
    }
    ListenToAvatarImage();
}

void AvatarController::ListenToAvatarImage() {
    if (_avatarImage) {
        _avatarImage->OnLoaded +=
            Platform::Event<std::shared_ptr<VIDazedize::UI::Utils::CustomImage>>::Handler::Bind(
                this, &AvatarController::RememberLoadedAvatar);
    }
}

// The handler is bound to this object, so it must come off before the controller goes away. The
// binding has to name the same object and method as in ListenToAvatarImage to match.
void AvatarController::OnDestroy() {
    if (_avatarImage) {
        _avatarImage->OnLoaded -=
            Platform::Event<std::shared_ptr<VIDazedize::UI::Utils::CustomImage>>::Handler::Bind(
                this, &AvatarController::RememberLoadedAvatar);
    }
    Component::OnDestroy();
}

// The picture raises this only for its latest load, so what it shows is the avatar asked last.
void AvatarController::RememberLoadedAvatar(std::shared_ptr<VIDazedize::UI::Utils::CustomImage> image) {
    // A negative index means no avatar has been asked for yet. A full list takes no more entries
    // and drops none.
    if (!image || _requestedAvatar < 0 || image->sprite().empty() ||
        _loadedAvatars.size() >= MaxLoadedAvatars) {
        return;
    }
    // Skips avatars already remembered, so each index is stored once. The key must also belong to
    // the requested avatar, or another picture would be stored under its index.
    if (FindLoadedAvatar(_requestedAvatar) ||
        image->AssetLookupKey !=
            VIDazedize::UI::Utils::CustomImage::ShortKeyView(AvatarAssetKey(_requestedAvatar))) {
        return;
    }
    _loadedAvatars.push_back({_requestedAvatar, image->AssetLookupKey, image->sprite()});
}

// The pointer leads into the vector and is good only until the next entry is added.
const AvatarController::LoadedAvatar* AvatarController::FindLoadedAvatar(int avatarIndex) const {
    for (const auto& loaded : _loadedAvatars) {
        if (loaded.index == avatarIndex) {
            return &loaded;
        }
    }
    return nullptr;
}

void AvatarController::SetAvatar(int avatarIndex) {
    if (!_avatarImage) {
        return;
    }
    // Set before the load starts, because RememberLoadedAvatar compares the finished picture with
    // it.
    _requestedAvatar = avatarIndex;
    if (const auto* loaded = FindLoadedAvatar(avatarIndex)) {
        _avatarImage->ShowLoadedSprite(loaded->shortKey, loaded->sprite);
        return;
    }
    const std::string key = AvatarAssetKey(avatarIndex);
    _avatarImage->SetAssetLookupKey(key);
    _avatarImage->TryLoadSprite(key);
}

void AvatarController::SetAvatarFrameColor(Platform::Color frameColor) {
    if (_frameImage) {
        _frameImage->SetColor(frameColor);
    }
    auto gradient = _backgroundImage ? _backgroundImage->GetComponent<Platform::UI::Gradient>() : nullptr;
    if (gradient) {
        // Moves a channel halfway to 1, alpha included. The default colour 1.0, 0.62, 0.4 becomes
        // 1.0, 0.81, 0.7.
        const auto halfway = [](float c) { return c + (1.0f - c) * 0.5f; };
        gradient->SetColor2(
            {halfway(frameColor.r), halfway(frameColor.g), halfway(frameColor.b), halfway(frameColor.a)});
    }
}

void AvatarController::SetFrameColor() {
    SetAvatarFrameColor(_frameColor);
}

void AvatarController::AfterClone(const Platform::CloneMap& map) {
    Component::AfterClone(map);
    // The copied fields may still refer to the source's children. Remapping comes before
    // listening, so that the clone subscribes to its own picture.
    map.Remap(_avatarImage);
    map.Remap(_frameImage);
    map.Remap(_backgroundImage);
    // The copy's picture starts without listeners.
    ListenToAvatarImage();
}

} // namespace ZiBPlatform::UI::Profile
