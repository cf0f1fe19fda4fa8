/*
 * Turns the text of a JSON catalogue into a read-only Catalogue, or throws ContentException
 * without handing out a half-built one. Catalogue::Parse reads the bundles first and notes each
 * name's position, then reads the entries and turns their bundle names into those positions. The
 * small readers check one value or object at a time and report through Fail. After parsing, a
 * lookup by key goes through a hash index, while a lookup by label walks the entries in file
 * order.
 */
#include "Platform/Content/ContentCatalogue.h"

#include "Platform/Content/ContentException.h"
#include "Platform/Content/ContentPaths.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <set>
#include <utility>

namespace Platform::Content {

namespace {

// Read in both directions by EntryKindName and ParseEntryKind. A new EntryKind needs a row here
// and a larger count; without a row it is written out as "text" and cannot be parsed.
constexpr std::array<std::pair<EntryKind, std::string_view>, 7> KindNames{{
    {EntryKind::Template, "template"},
    {EntryKind::Sprite, "sprite"},
    {EntryKind::Sheet, "sheet"},
    {EntryKind::Texture, "texture"},
    {EntryKind::SoundEvent, "soundEvent"},
    {EntryKind::Mixer, "mixer"},
    {EntryKind::Text, "text"},
}};

[[noreturn]] void Fail(const std::string& why) {
    throw ContentException("Unreadable content catalogue: " + why);
}

// The reference points into the given document, so it must not outlive it. A member that is
// present but null is returned, leaving the type check to the caller.
const nlohmann::json& Member(const nlohmann::json& object, const char* name) {
    auto found = object.find(name);
    if (found == object.end()) {
        Fail(std::string("missing \"") + name + "\"");
    }
    return *found;
}

// A null counts as missing. An empty string passes even when required, so callers that need some
// text test for that themselves.
std::string Text(const nlohmann::json& object, const char* name, bool required) {
    auto found = object.find(name);
    if (found == object.end() || found->is_null()) {
        if (required) {
            Fail(std::string("missing \"") + name + "\"");
        }
        return {};
    }
    if (!found->is_string()) {
        Fail(std::string("\"") + name + "\" is not a string");
    }
    return found->get<std::string>();
}

// The fallback stands in only for a missing member: null, 3.0 or "3" fails instead of falling
// back.
std::int64_t Integer(const nlohmann::json& object, const char* name, std::int64_t fallback) {
    auto found = object.find(name);
    if (found == object.end()) {
        return fallback;
    }
    if (!found->is_number_integer()) {
        Fail(std::string("\"") + name + "\" is not an integer");
    }
    return found->get<std::int64_t>();
}

bool IsSha256Hex(std::string_view text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

Bundle ReadBundle(const nlohmann::json& json, bool remote) {
    if (!json.is_object()) {
        Fail("a bundle is not an object");
    }
    Bundle bundle;
    bundle.name = Text(json, "name", true);
    bundle.path = Text(json, "path", true);
    bundle.size = Integer(json, "size", -1);
    bundle.sha256 = Text(json, "sha256", false);
    if (bundle.name.empty() || !ContentPaths::IsPlainRelativePath(bundle.path)) {
        Fail("a bundle has no name or no plain relative path");
    }
    if (!bundle.sha256.empty() && !IsSha256Hex(bundle.sha256)) {
        Fail("bundle " + bundle.name + " has a malformed hash");
    }
    // A remote bundle needs both, because Download checks the fetched bytes against them and
    // CachePathOf builds the file name from the hash.
    if (remote && (bundle.size < 0 || bundle.sha256.empty())) {
        Fail("remote bundle " + bundle.name + " lacks its size or hash");
    }
    return bundle;
}

SheetSprite ReadSprite(const nlohmann::json& json) {
    if (!json.is_object()) {
        Fail("a sheet sprite is not an object");
    }
    SheetSprite sprite;
    sprite.name = Text(json, "name", true);
    // The fallback of -1 lies outside the range, so a missing member fails like a negative one.
    // The upper limit is 65536 inclusive, which keeps the cast to int lossless.
    const auto coordinate = [&json](const char* name) {
        std::int64_t value = Integer(json, name, -1);
        if (value < 0 || value > 1 << 16) {
            Fail("a sheet sprite's area is out of range");
        }
        return static_cast<int>(value);
    };
    sprite.x = coordinate("x");
    sprite.y = coordinate("y");
    sprite.width = coordinate("width");
    sprite.height = coordinate("height");
    if (sprite.width == 0 || sprite.height == 0) {
        Fail("a sheet sprite has no area");
    }
    return sprite;
}

} // namespace

std::string_view EntryKindName(EntryKind kind) noexcept {
    for (const auto& [each, name] : KindNames) {
        if (each == kind) {
            return name;
        }
    }
    return "text";
}

// Case matters: "soundEvent" is found, "SoundEvent" gives nullopt.
std::optional<EntryKind> ParseEntryKind(std::string_view name) noexcept {
    for (const auto& [kind, each] : KindNames) {
        if (each == name) {
            return kind;
        }
    }
    return std::nullopt;
}

bool Entry::HasLabel(std::string_view label) const {
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

std::shared_ptr<const Catalogue> Catalogue::Parse(std::string_view json, bool remote) {
    // With exceptions switched off, bad JSON comes back as a discarded value, so callers see a
    // ContentException instead of the library's own error.
    nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Fail("not a JSON object");
    }
    // Created non-const: the loading functions in ContentSystem cast the const away to set the
    // origin, which is only legal because the object itself is not const.
    auto catalogue = std::make_shared<Catalogue>();
    catalogue->_remote = remote;
    catalogue->_id = Text(document, "id", true);
    const auto& bundles = Member(document, "bundles");
    const auto& entries = Member(document, "entries");
    if (!bundles.is_array() || !entries.is_array()) {
        Fail("\"bundles\" or \"entries\" is not an array");
    }
    std::unordered_map<std::string, int> bundleIndex;
    for (const auto& each : bundles) {
        Bundle bundle = ReadBundle(each, remote);
        // The size before the push is the index the bundle is about to get, 0 for the first.
        // emplace copies the name, so the bundle can still be moved afterwards.
        if (!bundleIndex.emplace(bundle.name, static_cast<int>(catalogue->_bundles.size())).second) {
            Fail("bundle " + bundle.name + " is repeated");
        }
        catalogue->_bundles.push_back(std::move(bundle));
    }
    catalogue->_entries.reserve(entries.size());
    for (const auto& each : entries) {
        if (!each.is_object()) {
            Fail("an entry is not an object");
        }
        Entry entry;
        entry.key = Text(each, "key", true);
        auto kind = ParseEntryKind(Text(each, "kind", true));
        if (entry.key.empty() || !kind) {
            Fail("an entry has no key or an unknown kind");
        }
        entry.kind = *kind;
        if (auto labels = each.find("labels"); labels != each.end()) {
            if (!labels->is_array()) {
                Fail("entry " + entry.key + " has labels that are not a list");
            }
            for (const auto& label : *labels) {
                if (!label.is_string()) {
                    Fail("entry " + entry.key + " has a label that is not a string");
                }
                entry.labels.push_back(label.get<std::string>());
            }
        }
        std::string bundleName = Text(each, "bundle", false);
        if (entry.kind == EntryKind::Template) {
            if (!bundleName.empty()) {
                Fail("template " + entry.key + " names a bundle: templates are builders, never content");
            }
            entry.builder = Text(each, "builder", false);
            // An entry "Popup" without a builder gets the builder key "Popup".
            if (entry.builder.empty()) {
                entry.builder = entry.key;
            }
        } else {
            // An entry without a bundle arrives here with an empty name. ReadBundle refuses empty
            // names, so that lookup fails too.
            auto found = bundleIndex.find(bundleName);
            if (found == bundleIndex.end()) {
                Fail("entry " + entry.key + " names no known bundle");
            }
            entry.bundle = found->second;
        }
        if (auto sprites = each.find("sprites"); sprites != each.end()) {
            if (entry.kind != EntryKind::Sheet || !sprites->is_array()) {
                Fail("entry " + entry.key + " has sprites but is no sheet");
            }
            for (const auto& sprite : *sprites) {
                entry.sprites.push_back(ReadSprite(sprite));
            }
        }
        // The index stores positions, not pointers, and takes this one before the entry is pushed.
        // The key is copied here because the entry is moved from below.
        if (!catalogue->_byKey.emplace(entry.key, catalogue->_entries.size()).second) {
            Fail("key " + entry.key + " is repeated");
        }
        catalogue->_entries.push_back(std::move(entry));
    }
    return catalogue;
}

// The pointer is into this catalogue and lasts only as long as it does.
const Entry* Catalogue::Locate(std::string_view key) const noexcept {
    auto found = _byKey.find(key);
    return found == _byKey.end() ? nullptr : &_entries[found->second];
}

std::vector<const Entry*> Catalogue::LocateAll(std::string_view keyOrLabel) const {
    std::vector<const Entry*> found;
    for (const auto& entry : _entries) {
        if (entry.key == keyOrLabel || entry.HasLabel(keyOrLabel)) {
            found.push_back(&entry);
        }
    }
    return found;
}

} // namespace Platform::Content
