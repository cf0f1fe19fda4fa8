/*
 * Builds the content addresses from one pair of bases kept for the whole process. The pair is
 * either set explicitly or, while none is set, derived from the build configuration's backend
 * address on each call. One mutex guards the pair, and getters work on a copy taken under it.
 */
#include "Core/TalvirUtils/Addressable/AddressableConstants.h"

#include "Core/Settings/BuildConfiguration.h"

#include <mutex>
#include <optional>

namespace VIDazedize::TGAddressables {

namespace {

struct Buckets {
    std::string game;
    std::string shared;
};

// Not recursive: code that holds it must not call Current(), SetBuckets() or ResetForTests().
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

std::optional<Buckets>& Configured() {
    static std::optional<Buckets> buckets;
    return buckets;
}

// The base must come without a trailing slash: "B" gives "B/content/game/ZiB/" and
// "B/content/shared", and only the game path ends in one.
Buckets ForBackend(const std::string& base) {
    return {base + "/content/game/ZiB/", base + "/content/shared"};
}

Buckets Current() {
    std::lock_guard guard(Lock());
    if (Configured()) {
        return *Configured();
    }
    return ForBackend(Settings::BuildConfiguration::Current().BackendBaseAddress);
}

} // namespace

std::string AddressableConstants::SharedBucketPath() {
    return Current().shared;
}

std::string AddressableConstants::SharedAssetBundleURL() {
    return SharedBucketPath() + "/iOS/";
}

std::string AddressableConstants::GameAssetBundleURL() {
    return Current().game;
}

std::string AddressableConstants::SHARED_BUCKET_UAT() {
    return SharedBucketPath() + "?console=uat";
}

std::string AddressableConstants::SHARED_BUCKET_PROD() {
    return SharedBucketPath() + "?console=prod";
}

void AddressableConstants::SetBuckets(std::string gameAssetBundleUrl, std::string sharedBucketPath) {
    std::lock_guard guard(Lock());
    Configured() = Buckets{std::move(gameAssetBundleUrl), std::move(sharedBucketPath)};
}

// Takes no lock itself, because SetBuckets() does.
void AddressableConstants::SetBucketsForBackend(const std::string& backendBaseAddress) {
    auto buckets = ForBackend(backendBaseAddress);
    SetBuckets(std::move(buckets.game), std::move(buckets.shared));
}

void AddressableConstants::ResetForTests() {
    std::lock_guard guard(Lock());
    Configured().reset();
}

} // namespace VIDazedize::TGAddressables
