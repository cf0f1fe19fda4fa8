#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Platform::Content {

// What an entry holds. Downloaded content brings pictures, sounds and texts, never code: a template entry
// only names a builder registered in Platform::Templates.
enum class EntryKind { Template, Sprite, Sheet, Texture, SoundEvent, Mixer, Text };

// "template", "sprite", "sheet", "texture", "soundEvent", "mixer", "text".
std::string_view EntryKindName(EntryKind kind) noexcept;
std::optional<EntryKind> ParseEntryKind(std::string_view name) noexcept;

// One file of content. In a packaged catalogue `path` is relative to the packaged assets; in a remote one,
// relative to the catalogue's own folder. A remote bundle always has its size and SHA-256; a packaged one may
// leave them out (size -1, empty hash).
struct Bundle {
    std::string name;
    std::string path;
    std::int64_t size = -1;
    std::string sha256;
};

// One sprite of a sheet: its rectangle in the sheet's picture, in pixels from the top left.
struct SheetSprite {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Entry {
    std::string key;
    EntryKind kind = EntryKind::Text;
    std::vector<std::string> labels;
    // Index into the catalogue's bundles; -1 for a template, which has none.
    int bundle = -1;
    // A template's builder key in Platform::Templates (the entry's own key when the file names none).
    std::string builder;
    std::vector<SheetSprite> sprites;

    bool HasLabel(std::string_view label) const;
};

// A parsed catalogue: read-only once made, so any thread may read it.
//
// The file is a JSON object: {"id": "...", "bundles": [{"name", "path", "size", "sha256"}],
// "entries": [{"key", "kind", "labels": [...], "bundle": "<bundle name>", "builder": "...",
// "sprites": [{"name", "x", "y", "width", "height"}]}]}. Keys are compared exactly.
class Catalogue {
public:
    // Throws ContentException for text that is not such a catalogue: not JSON, a missing or mistyped
    // member, an unknown kind, a repeated key or bundle name, an entry naming an unknown bundle, a
    // template with a bundle, any other entry without one, a bundle path that is not a plain relative path,
    // a sheet sprite with no area. `remote` also wants every bundle's size (0 or more) and a 64-digit
    // SHA-256.
    static std::shared_ptr<const Catalogue> Parse(std::string_view json, bool remote);

    const std::string& Id() const noexcept { return _id; }
    const std::vector<Bundle>& Bundles() const noexcept { return _bundles; }
    const std::vector<Entry>& Entries() const noexcept { return _entries; }
    // The entry under the key; null when none. Allocates nothing.
    const Entry* Locate(std::string_view key) const noexcept;
    // Entries whose key is the text or that carry it as a label, in file order.
    std::vector<const Entry*> LocateAll(std::string_view keyOrLabel) const;

    // Where the catalogue came from: the packaged root or the remote catalogue's folder URL (ends in '/').
    const std::string& Origin() const noexcept { return _origin; }
    bool IsRemote() const noexcept { return _remote; }
    void SetOrigin(std::string origin) { _origin = std::move(origin); }

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const noexcept {
            return std::hash<std::string_view>{}(text);
        }
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
    };

    std::string _id;
    std::string _origin;
    bool _remote = false;
    std::vector<Bundle> _bundles;
    std::vector<Entry> _entries;
    std::unordered_map<std::string, size_t, KeyHash, KeyEqual> _byKey;
};

} // namespace Platform::Content
