#pragma once

#include "Platform/Backend/AnalyticsRoutes.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Platform::Backend {

// The backend stand-in's content endpoints, owned by BackendServer:
//   GET /be/assetbundles?library=Game|Core&...  the remote catalogue list of the library (a JSON array),
//                                               from assets/backend/assetbundles.json; another library: [].
//                                               Public, like the app settings: the assets manager asks
//                                               before the login has finished.
//   GET /content/game/{path}, /content/shared/{path}  the two buckets: files under assets/backend/content/
//                                               game and shared (public, as storage buckets are).
// The fixture's game list names a delayed catalogue with a theme picture and a sound; the game bucket
// also holds "Android/catalog_tampered.json", whose bundle's bytes miss the recorded hash.
// Thread-safe; nothing is logged.
class ContentRoutes {
public:
    static constexpr const char* AssetBundles = "AssetBundles";
    static constexpr const char* Bucket = "ContentBucket";
    static constexpr const char* ListPath = "/be/assetbundles";

    void Register(httplib::Server& server, const AnalyticsRoutes::RouteWrapper& wrap);

    // --- test hooks
    // The list answered for the library ("Game" or "Core") instead of the fixture's; none: the fixture's.
    void SetListResponse(const std::string& library, std::optional<std::string> body);
    // How many bucket files were served, by path ("game/ZiB/Android/...").
    int ServedCount(const std::string& bucketPath) const;
    void Reset();

private:
    void AnswerList(const httplib::Request& req, httplib::Response& res);
    void AnswerBucket(const std::string& bucket, const httplib::Request& req, httplib::Response& res);

    mutable std::mutex _lock;
    std::map<std::string, std::string> _lists;
    std::map<std::string, int> _served;
};

} // namespace Platform::Backend
