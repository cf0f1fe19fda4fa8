/*
 * Loads the sprite of an image by its asset key and ignores answers that have been overtaken. Both
 * load methods start in BeginLoad, which advances _loadGeneration; the answer reaches
 * OnSpriteLoaded with the number its load began with, and ApplySprite shows it and raises
 * OnLoaded. With loads numbered 1 and 2, the answer carrying 1 no longer matches the counter and
 * is ignored, whether it comes first or last.
 */
#include "Core/UI/CustomImage.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Loop/Application.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Scene/SceneObject.h"

#include <utility>

namespace VIDazedize::UI::Utils {

using Events::CoreEvents;
using VIDazedize::Managers::EventManager;

// Cuts at the first dot after the last slash, so "Icons/Coin.big.png" gives "Coin". Without a dot,
// find returns npos and substr keeps the whole name.
std::string_view CustomImage::ShortKeyView(std::string_view assetKey) {
    const auto slash = assetKey.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? assetKey : assetKey.substr(slash + 1);
    return name.substr(0, name.find('.'));
}

std::string CustomImage::ShortKey(std::string_view assetKey) {
    return std::string(ShortKeyView(assetKey));
}

bool CustomImage::IsPlaying() {
    auto* app = Platform::Application::TryCurrent();
    return app && !app->IsShuttingDown();
}

std::shared_ptr<CustomImage> CustomImage::Self() const {
    return std::dynamic_pointer_cast<CustomImage>(SharedFromThis());
}

void CustomImage::OnEnable() {
    Image::OnEnable();
    // Enabled by its own arriving sprite: that sprite is the stored key's, nothing to load again.
    if (!AssetLookupKey.empty() && !_applyingSprite) {
        LoadSprite(AssetLookupKey);
    }
}

void CustomImage::TryLoadSprite(const std::string& assetKey) {
    if (IsPlaying()) {
        LoadSprite(assetKey);
    }
}

bool CustomImage::BeginLoad(const std::string& assetKey) {
    if (!IsPlaying()) {
        return false;
    }
    // Counted before the checks below, so even an empty or unknown key makes a load in progress
    // obsolete. An empty key leaves AssetLookupKey as it was.
    ++_loadGeneration;
    if (assetKey.empty()) {
        OnLoaded.Invoke(Self());
        return false;
    }
    AssetLookupKey.assign(ShortKeyView(assetKey));
    // Asked with the key as given: the catalogue knows keys by their full form.
    if (!EventManager::Instance().Request<bool>(CoreEvents::Assets::Request_IsAssetAvailable, assetKey)) {
        VIDazedize::Utils::CustomLogger::LogError(
            this, "Asset doesn't exist " + assetKey + " on the custom image with name: " + name(),
            gameObjectPtr().get());
        return false;
    }
    return true;
}

void CustomImage::LoadSprite(const std::string& assetKey) {
    if (!BeginLoad(assetKey)) {
        return;
    }
    // Held weakly, so a request still in the queue does not keep the image alive.
    std::weak_ptr<CustomImage> weakImage = Self();
    SpriteLoaded loaded = [weakImage, generation = _loadGeneration](const Platform::Value& loadedObject) {
        if (auto image = weakImage.lock()) {
            image->OnSpriteLoaded(loadedObject, generation);
        }
    };
    // Queued: an answer comes once the assets manager has registered.
    EventManager::Instance().CallbackRequest(CoreEvents::Assets::Request_LoadSpriteAssetByKeyCallback,
                                             assetKey, std::move(loaded));
}

Platform::Task<> CustomImage::AsyncLoadSprite(std::string assetKey) {
    if (!BeginLoad(assetKey)) {
        return Platform::Task<>::CompletedTask();
    }
    return AwaitSprite(Self(), std::move(assetKey), _loadGeneration);
}

// The parameters are copies because the coroutine can run on after its caller has returned. An
// exception from the request passes through co_await into the task.
Platform::Task<> CustomImage::AwaitSprite(std::weak_ptr<CustomImage> weakImage, std::string assetKey,
                                          unsigned generation) {
    auto request = EventManager::Instance().AsyncRequest(
        CoreEvents::Assets::Request_LoadSpriteAssetByKeyAsync, Platform::Args::Of(assetKey));
    Platform::Value loadedObject = co_await request;
    if (auto image = weakImage.lock()) {
        image->OnSpriteLoaded(loadedObject, generation);
    }
}

void CustomImage::OnSpriteLoaded(const Platform::Value& loadedObject, unsigned generation) {
    // A destroyed image can still be held by a shared pointer, so the caller's successful lock is
    // not enough.
    if (IsDestroyed() || generation != _loadGeneration) {
        return;
    }
    const auto* sprite = loadedObject.Peek<std::string>();
    // An answer without a sprite leaves the current one showing and does not raise OnLoaded.
    if (!sprite || sprite->empty()) {
        return;
    }
    ApplySprite(*sprite);
}

void CustomImage::ShowLoadedSprite(std::string_view shortKey, const std::string& sprite) {
    if (IsDestroyed() || sprite.empty()) {
        return;
    }
    // Advancing the counter is what discards a load still waiting for its answer. The key is
    // stored as given, so the caller must pass it already shortened.
    ++_loadGeneration;
    AssetLookupKey.assign(shortKey);
    ApplySprite(sprite);
}

void CustomImage::ApplySprite(const std::string& sprite) {
    SetSprite(sprite);
    _applyingSprite = true;
    try {
        if (_enableSceneObjectOnLoad) {
            gameObject().SetActive(true);
        }
        SetEnabled(true);
    } catch (...) {
        // A flag left set would make later enables skip their load.
        _applyingSprite = false;
        throw;
    }
    // Lowered before OnLoaded, so that an enable caused by a subscriber loads as usual.
    _applyingSprite = false;
    OnLoaded.Invoke(Self());
}

} // namespace VIDazedize::UI::Utils
