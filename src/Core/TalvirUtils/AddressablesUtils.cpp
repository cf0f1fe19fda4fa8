/*
 * Loads assets by key and hands back their values as tasks. The single load awaits one operation;
 * the multiple load first resolves its keys to distinct entry keys, then starts all the loads and
 * collects the values in order. A failure stored in an operation is rethrown to the awaiting
 * caller.
 */
#include "Core/TalvirUtils/AddressablesUtils.h"

#include <algorithm>
#include <set>

namespace VIDazedize::Utils {

using Platform::Content::ContentSystem;

namespace {

ContentSystem::LoadAs LoadAs(bool asSprite) {
    return asSprite ? ContentSystem::LoadAs::Sprite : ContentSystem::LoadAs::Object;
}

} // namespace

Platform::Task<Platform::Value> AddressablesUtils::LoadAssetAsync(std::string key, bool asSprite) {
    auto operation = ContentSystem::LoadAsync(std::move(key), LoadAs(asSprite));
    auto completion = operation->Completion();
    Platform::Value value = co_await completion;
    if (operation->Error()) {
        std::rethrow_exception(operation->Error());
    }
    co_return value;
}

Platform::Task<std::vector<Platform::Value>>
AddressablesUtils::LoadAssetsAsync(std::vector<std::string> keys, MergeMode mode, bool asSprite) {
    std::vector<std::string> entryKeys;
    for (size_t i = 0; i < keys.size(); ++i) {
        // The set drops an entry key found in several catalogues and sorts what one key finds.
        std::set<std::string> found;
        for (const auto& [catalogue, entry] : ContentSystem::LocateAll(keys[i])) {
            (void)catalogue;
            found.insert(entry->key);
        }
        // The first key seeds the list in both modes. If A finds x and y, and B finds y and z,
        // Union gives x, y, z and Intersection gives y. A key that finds nothing adds nothing to a
        // union but empties an intersection.
        if (mode == MergeMode::Union || i == 0) {
            for (const auto& key : found) {
                if (std::find(entryKeys.begin(), entryKeys.end(), key) == entryKeys.end()) {
                    entryKeys.push_back(key);
                }
            }
        } else {
            std::erase_if(entryKeys, [&found](const std::string& key) { return !found.contains(key); });
        }
    }
    // Every load is started before the first is awaited, so none waits for an earlier one to
    // finish before starting.
    std::vector<Platform::Content::OperationPtr> operations;
    for (auto& key : entryKeys) {
        operations.push_back(ContentSystem::LoadAsync(key, LoadAs(asSprite)));
    }
    std::vector<Platform::Value> values;
    for (auto& operation : operations) {
        auto completion = operation->Completion();
        Platform::Value value = co_await completion;
        if (operation->Error()) {
            std::rethrow_exception(operation->Error());
        }
        values.push_back(std::move(value));
    }
    co_return values;
}

} // namespace VIDazedize::Utils
