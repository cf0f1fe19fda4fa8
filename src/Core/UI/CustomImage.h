#pragma once

#include "Platform/Runtime/Event.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Scene/Cloneable.h"
#include "Platform/Tasks/Task.h"
#include "Platform/UI/Image.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {
class SceneObject;
} // namespace Platform

namespace VIDazedize::UI::Utils {

// A UI image whose sprite is named by an asset key and loaded through the assets manager's requests
// ("AssetManager.Request_IsAssetAvailable", then "AssetManager.Request_LoadSpriteAssetAsyncByKey" queued
// until the manager answers, or the awaited "AssetManager.Request_AwaitLoadSpriteAssetByKey"). The key is
// kept, so every enable loads it again. The latest load wins: the answer of a load that a later one (or a
// sprite shown directly) replaced is dropped, whatever order the answers come in. An answer that arrives
// after the image was destroyed is dropped too.
//
// Owned by its scene object; main thread only.
class CustomImage : public Platform::Cloneable<CustomImage, Platform::UI::Image> {
public:
    // What the assets manager calls back with: the loaded sprite's key, or nothing.
    using SpriteLoaded = std::function<void(const Platform::Value& loadedObject)>;

    // Reloaded on every enable; held in its short form.
    std::string AssetLookupKey;
    // Raised after a sprite was set, and for a load of the empty key. A copy (a cell of a list) starts
    // without subscribers.
    Platform::FreshOnCopy<Platform::Event<std::shared_ptr<CustomImage>>> OnLoaded;

    // The file name of a key without its folders and its extension ("Icons/Coin.png" -> "Coin"); an empty
    // key stays empty.
    static std::string ShortKey(std::string_view assetKey);
    // The same, as a view into assetKey.
    static std::string_view ShortKeyView(std::string_view assetKey);

    // LoadSprite while the application plays; nothing otherwise.
    virtual void TryLoadSprite(const std::string& assetKey);
    // Starts loading and returns at once.
    virtual void LoadSprite(const std::string& assetKey);
    // The same, completing once the sprite is set (at once when the key is empty or unknown); a failed
    // request fails the task.
    virtual Platform::Task<> AsyncLoadSprite(std::string assetKey);

    // Stores the short form of the key without loading.
    void SetAssetLookupKey(std::string_view assetKey) { AssetLookupKey.assign(ShortKeyView(assetKey)); }
    // Shows a sprite this image loaded before for that key, as its load would have, without asking the
    // assets manager; a load still under way is dropped.
    void ShowLoadedSprite(std::string_view shortKey, const std::string& sprite);
    void SetEnableSceneObjectOnLoad(bool value) noexcept { _enableSceneObjectOnLoad = value; }
    bool EnableSceneObjectOnLoad() const noexcept { return _enableSceneObjectOnLoad; }
    std::shared_ptr<Platform::SceneObject> GetInstance() const { return gameObjectPtr(); }

protected:
    void OnEnable() override;

private:
    static bool IsPlaying();
    static Platform::Task<> AwaitSprite(std::weak_ptr<CustomImage> weakImage, std::string assetKey,
                                        unsigned generation);

    std::shared_ptr<CustomImage> Self() const;
    // The common start of both loads: false when there is nothing more to do.
    bool BeginLoad(const std::string& assetKey);
    void OnSpriteLoaded(const Platform::Value& loadedObject, unsigned generation);
    void ApplySprite(const std::string& sprite);

    bool _enableSceneObjectOnLoad = true;
    // Counts the loads begun; an answer carries the count its load began with.
    unsigned _loadGeneration = 0;
    bool _applyingSprite = false;
};

} // namespace VIDazedize::UI::Utils
