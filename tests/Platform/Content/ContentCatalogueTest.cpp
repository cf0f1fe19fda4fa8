/*
 * Checks which relative paths may be joined to which base addresses, and which catalogue texts the
 * parser turns into something that can be searched by key. Bad input has two outcomes: the Is...
 * questions answer false, while Join and Parse throw ContentException. The tests share no fixture
 * and change no common state, so their order does not matter.
 */
#include "Platform/Content/ContentCatalogue.h"
#include "Platform/Content/ContentException.h"
#include "Platform/Content/ContentPaths.h"
#include "Platform/Storage/PackagedAssets.h"

#include <gtest/gtest.h>

using namespace Platform::Content;

namespace {

TEST(ContentPathsTest, OnlyPlainRelativePathsJoinAnAllowedBase) {
    struct Case {
        const char* path;
        bool plain;
    };
    // A space is plain because Join encodes it itself: "a b/c.json" becomes "a%20b/c.json" with
    // the slash kept. A path that already holds a percent escape is refused, so "%2e%2e" cannot
    // stand in for "..".
    const Case cases[] = {
        {"Android/catalog.json", true}, {"a b/c.json", true},           {"", false},
        {"/abs/c.json", false},         {"../c.json", false},           {"a/../c.json", false},
        {"a/./c.json", false},          {"a//c.json", false},           {"a\\c.json", false},
        {"c.json?x=1", false},          {"https://evil/c.json", false}, {"c.json#f", false},
        {"a%2e%2e/c.json", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ContentPaths::IsPlainRelativePath(c.path), c.plain) << c.path;
    }
    EXPECT_EQ(ContentPaths::Join("https://cdn.example/game/", "a b/c.json"),
              "https://cdn.example/game/a%20b/c.json");
    // Plain http passes for the loopback address, while another host needs https.
    EXPECT_TRUE(ContentPaths::IsAllowedBase("http://127.0.0.1:8080/content/"));
    EXPECT_FALSE(ContentPaths::IsAllowedBase("http://cdn.example/content/"));
    EXPECT_FALSE(ContentPaths::IsAllowedBase("https://cdn.example/content"));
    // Ending in a slash is not enough: here the slash belongs to the query, and a path joined
    // after it would not extend the folder.
    EXPECT_FALSE(ContentPaths::IsAllowedBase("https://cdn.example/content/?q=1/"));
    // Join checks the path again, so a caller that skips IsPlainRelativePath still gets an
    // exception.
    EXPECT_THROW(ContentPaths::Join("https://cdn.example/", "../x"), ContentException);
}

TEST(ContentCatalogueTest, UnusableCataloguesAreRefused) {
    const char* cases[] = {
        "not json",
        R"({"bundles": [], "entries": []})",
        R"({"id": "x", "bundles": [], "entries": [{"key": "a", "kind": "spell", "bundle": "b"}]})",
        R"({"id": "x", "bundles": [], "entries": [{"key": "a", "kind": "sprite", "bundle": "missing"}]})",
        R"({"id": "x", "bundles": [{"name": "b", "path": "b.png"}],
            "entries": [{"key": "t", "kind": "template", "bundle": "b"}]})",
        R"({"id": "x", "bundles": [{"name": "b", "path": "../b.png", "size": 1, "sha256": ""}], "entries": []})",
        R"({"id": "x", "bundles": [{"name": "b", "path": "b.png"}, {"name": "b", "path": "c.png"}], "entries": []})",
        R"({"id": "x", "bundles": [{"name": "b", "path": "b.png"}],
            "entries": [{"key": "a", "kind": "sprite", "bundle": "b"}, {"key": "a", "kind": "sprite", "bundle": "b"}]})",
    };
    for (const char* text : cases) {
        // Parsing as not remote keeps a missing size or hash from being the reason for a refusal,
        // so each text fails on its own defect, such as a repeated bundle name or a repeated key.
        EXPECT_THROW(Catalogue::Parse(text, false), ContentException) << text;
    }
    // A remote bundle needs its size and hash.
    EXPECT_THROW(
        Catalogue::Parse(R"({"id": "x", "bundles": [{"name": "b", "path": "b.png"}], "entries": []})", true),
        ContentException);
}

TEST(ContentCatalogueTest, TheBuiltInCatalogueHasTheThemePicturesSoundsAndMixer) {
    auto catalogue = Catalogue::Parse(Platform::PackagedAssets::ReadAllText("Content/BuiltIn.json"), false);
    for (const char* key : {"BlockerCanvas", "LoadingScreen", "theme_london_lobbyBG", "theme_generic_gameBG",
                            "theme_replay_postcard", "theme_pachinko_gameBG", "Music_Game",
                            "SFX_Pachinko_Win", "TalvirAudioMixer"}) {
        EXPECT_NE(catalogue->Locate(key), nullptr) << key;
    }
    EXPECT_EQ(catalogue->Locate("theme_london_lobbyBG")->kind, EntryKind::Sprite);
    EXPECT_EQ(catalogue->Locate("TalvirAudioMixer")->kind, EntryKind::Mixer);
    EXPECT_FALSE(catalogue->LocateAll("preload").empty());
    // Keys are matched with their case: the same key with a small "l" in "london" was found above.
    EXPECT_EQ(catalogue->Locate("theme_London_lobbyBG"), nullptr);
}

} // namespace
