#pragma once

#include <string>

namespace VIDazedize::TGAddressables {

// Content constants. The bucket bases are build configuration: the runner names its own content routes
// when it starts the local backend; the defaults are the local stand-in's paths on the backend address.
class AddressableConstants {
public:
    enum class TargetType : int { Default = 0, CRM = 1, Debug = 2, Themes = 3 };

    static constexpr const char* StaticAssetPath = "Static/V2";
    static constexpr const char* CRMAssetPath = "CRM/V1";
    static constexpr const char* ThemeAssetPath = "Themes/V1";

    // The shared content bucket's base address (no trailing slash).
    static std::string SharedBucketPath();
    // SharedBucketPath() + "/iOS/": the base of every library's catalogues but the game's.
    static std::string SharedAssetBundleURL();
    // The game's content bucket (a folder named after the application), ending in '/'.
    static std::string GameAssetBundleURL();
    // The storage console links of the shared bucket's test and production copies.
    static std::string SHARED_BUCKET_UAT();
    static std::string SHARED_BUCKET_PROD();

    // Sets both bases: the game bucket (ending in '/') and the shared bucket's path (without one).
    static void SetBuckets(std::string gameAssetBundleUrl, std::string sharedBucketPath);
    // The backend address's stand-in routes: "<base>/content/game/ZiB/" and "<base>/content/shared".
    static void SetBucketsForBackend(const std::string& backendBaseAddress);
    static void ResetForTests();
};

} // namespace VIDazedize::TGAddressables
