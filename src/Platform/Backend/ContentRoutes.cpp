/*
 * Serves catalogue lists and bucket files out of the packaged assets. A list request looks first
 * for a body set by a test and then in the fixture file, while a bucket request maps its path onto
 * a packaged file and counts it. One mutex guards the test lists and the counts, as requests
 * arrive on the server's threads; files are read outside it.
 */
#include "Platform/Backend/ContentRoutes.h"

#include "Platform/Backend/HttpLib.h"
#include "Platform/Content/ContentPaths.h"
#include "Platform/Storage/PackagedAssets.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace Platform::Backend {

namespace {

constexpr const char* JsonType = "application/json";

void NotFound(httplib::Response& res) {
    res.status = 404;
    res.set_content("{\"Message\":\"Not found.\"}", JsonType);
}

} // namespace

void ContentRoutes::Register(httplib::Server& server, const AnalyticsRoutes::RouteWrapper& wrap) {
    server.Get(ListPath, wrap(AssetBundles, true,
                              [this](const httplib::Request& req, const std::optional<std::string>&,
                                     httplib::Response& res) { AnswerList(req, res); }));
    // The handler captures its own copy of the bucket name, as the loop variable is gone when
    // requests arrive.
    for (std::string bucket : {"game", "shared"}) {
        server.Get("/content/" + bucket + "/(.+)",
                   wrap(Bucket, true,
                        [this, bucket](const httplib::Request& req, const std::optional<std::string>&,
                                       httplib::Response& res) { AnswerBucket(bucket, req, res); }));
    }
}

void ContentRoutes::AnswerList(const httplib::Request& req, httplib::Response& res) {
    const std::string library = req.get_param_value("library");
    {
        std::lock_guard guard(_lock);
        auto found = _lists.find(library);
        if (found != _lists.end()) {
            res.status = 200;
            res.set_content(found->second, JsonType);
            return;
        }
    }
    // Read again for each request. Text that does not parse gives a discarded value instead of an
    // exception, so the answer is then an empty array, as for an unknown library.
    nlohmann::json lists =
        nlohmann::json::parse(PackagedAssets::ReadAllText("backend/assetbundles.json"), nullptr, false);
    nlohmann::json list = nlohmann::json::array();
    if (lists.is_object() && lists.contains(library)) {
        list = lists[library];
    }
    res.status = 200;
    res.set_content(list.dump(), JsonType);
}

void ContentRoutes::AnswerBucket(const std::string& bucket, const httplib::Request& req,
                                 httplib::Response& res) {
    const std::string path = req.matches.size() > 1 ? std::string(req.matches[1]) : std::string();
    // The pattern's (.+) also matches slashes and dots, so the path is checked before it is joined
    // to the bucket's folder.
    if (!Content::ContentPaths::IsPlainRelativePath(path)) {
        NotFound(res);
        return;
    }
    const std::string relative = "backend/content/" + bucket + "/" + path;
    if (!PackagedAssets::Exists(relative)) {
        NotFound(res);
        return;
    }
    {
        std::lock_guard guard(_lock);
        // The key is the bucket, a slash and the path, such as
        // "game/Android/catalog_tampered.json", which is the form ServedCount expects. Requests
        // that got a 404 are not counted.
        _served[bucket + "/" + path] += 1;
    }
    res.status = 200;
    // Opened as binary so that pictures and bundles arrive byte for byte, which a recorded hash
    // depends on.
    std::ifstream in(PackagedAssets::PathOf(relative), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    res.set_content(bytes.str(), path.ends_with(".png") ? "image/png" : JsonType);
}

void ContentRoutes::SetListResponse(const std::string& library, std::optional<std::string> body) {
    std::lock_guard guard(_lock);
    if (body) {
        _lists[library] = std::move(*body);
    } else {
        // Without a body the library falls back to the fixture's list.
        _lists.erase(library);
    }
}

int ContentRoutes::ServedCount(const std::string& bucketPath) const {
    std::lock_guard guard(_lock);
    auto found = _served.find(bucketPath);
    return found == _served.end() ? 0 : found->second;
}

void ContentRoutes::Reset() {
    std::lock_guard guard(_lock);
    _lists.clear();
    _served.clear();
}

} // namespace Platform::Backend
