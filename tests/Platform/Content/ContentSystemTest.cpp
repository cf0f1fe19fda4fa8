/*
 * Drives the content system through the test loop with one small packaged catalogue, registered
 * afresh for each test. A load is started, the loop runs until its operation is done, and the test
 * then reads the status and the result; failures also reach a handler that counts them. Picture
 * lookups, cache clearing and refused remote addresses answer inside the call and need no loop
 * run. The content system and the template registry are static, so what a test registers has to be
 * undone before the next one.
 */
#include "Platform/Content/ContentSystem.h"
#include "Platform/Content/ContentCatalogue.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Storage/Files.h"
#include "Support/LoopFixture.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Platform;
using namespace Platform::Content;

namespace {

// Packaged files stand in for bundles: a picture, a sheet over the same picture, a text and a sound whose
// file is missing.
constexpr const char* Packaged = R"({"id": "Test",
  "bundles": [{"name": "stamp", "path": "Sprites/theme_london_stamp.png"},
              {"name": "lists", "path": "backend/assetbundles.json"},
              {"name": "gone", "path": "Audio/Events/NoSuchSound.json"}],
  "entries": [{"key": "Stamp", "kind": "sprite", "bundle": "stamp", "labels": ["preload"]},
              {"key": "Sheet", "kind": "sheet", "bundle": "stamp",
               "sprites": [{"name": "corner", "x": 0, "y": 0, "width": 8, "height": 8},
                           {"name": "middle", "x": 40, "y": 40, "width": 16, "height": 16}]},
              {"key": "Lists", "kind": "text", "bundle": "lists"},
              {"key": "Gone", "kind": "soundEvent", "bundle": "gone", "labels": ["preload"]},
              {"key": "Popup", "kind": "template", "builder": "TestPopupBuilder"},
              {"key": "Unbuilt", "kind": "template"}]})";

class ContentSystemTest : public TestSupport::LoopFixture {
protected:
    // The base fixture goes first because loads need its loop. The reset comes before Register, so
    // the catalogue list holds exactly one entry, which later tests rely on through front() and a
    // size of 1.
    void SetUp() override {
        LoopFixture::SetUp();
        ContentSystem::ResetForTests();
        auto catalogue = std::const_pointer_cast<Catalogue>(Catalogue::Parse(Packaged, false));
        ContentSystem::Register(catalogue);
        // The builder does nothing, since loading "Popup" yields the builder's name and these
        // tests never build the object.
        Templates::Register("TestPopupBuilder", [](const std::shared_ptr<SceneObject>&) {});
        ContentSystem::SetExceptionHandler([this](const std::exception_ptr&) { ++reported; });
    }
    // Runs in the reverse order of SetUp. The builder was registered with Templates and not with
    // ContentSystem, so it is taken out by its own call.
    void TearDown() override {
        ContentSystem::ResetForTests();
        Templates::Unregister("TestPopupBuilder");
        LoopFixture::TearDown();
    }

    // Starts a load and runs the loop until it is done. The operation may come back failed, so
    // callers check Status or the result themselves. The first check holds for failing keys too:
    // even an unknown key is not answered inside LoadAsync.
    OperationPtr Load(const std::string& key, ContentSystem::LoadAs as = ContentSystem::LoadAs::Object) {
        auto operation = ContentSystem::LoadAsync(key, as);
        EXPECT_FALSE(operation->IsDone()) << "a load never completes inside its call";
        EXPECT_TRUE(RunUntil([&] { return operation->IsDone(); }, 10));
        return operation;
    }

    // The answer of TryGet is dropped here; a load without a text result shows up in the
    // comparison the caller makes.
    static std::string Text(const OperationPtr& operation) {
        std::string text;
        operation->Result().TryGet(text);
        return text;
    }

    TestSupport::TempDataFolder folder;
    // The fixture object is new for each test, so the count starts at zero every time.
    int reported = 0;
};

TEST_F(ContentSystemTest, LoadsGiveEachKindItsForm) {
    EXPECT_EQ(Text(Load("Stamp", ContentSystem::LoadAs::Sprite)), "Stamp");
    EXPECT_EQ(Text(Load("Popup")), "TestPopupBuilder");
    auto lists = Load("Lists");
    std::shared_ptr<Object> object;
    ASSERT_TRUE(lists->Result().TryGet(object));
    // With no loader registered for the text kind, the result is a RawAsset holding the bytes of
    // the file.
    auto raw = std::dynamic_pointer_cast<RawAsset>(object);
    ASSERT_NE(raw, nullptr);
    EXPECT_NE(raw->Bytes.find("\"Game\""), std::string::npos);
    EXPECT_EQ(reported, 0);
}

TEST_F(ContentSystemTest, ARegisteredLoaderReadsItsKind) {
    ContentSystem::RegisterLoader(EntryKind::Text, [](const Entry& entry, const std::string& bytes,
                                                      const ContentSystem::BundleReader&) {
        // The comparison gives a bool that to_string prints as 1 or 0, so "Lists:1" proves that
        // the loader got the entry and a file that was not empty.
        return Value(entry.key + ":" + std::to_string(bytes.size() > 0));
    });
    EXPECT_EQ(Text(Load("Lists")), "Lists:1");
}

TEST_F(ContentSystemTest, WhatCannotLoadFailsOnlyItsOwnLoad) {
    // Three different reasons to fail: no entry has the key, the bundle's file does not exist, and
    // the template names no builder.
    const char* keys[] = {"Nothing", "Gone", "Unbuilt"};
    for (const char* key : keys) {
        auto operation = Load(key);
        EXPECT_EQ(operation->Status(), OperationStatus::Failed) << key;
        EXPECT_FALSE(operation->Result().HasValue()) << key;
    }
    // One report for each failed load. The count is read here, before the next load that fails.
    EXPECT_EQ(reported, 3);
    // A sound asked as a picture is no picture either.
    EXPECT_EQ(Load("Lists", ContentSystem::LoadAs::Sprite)->Status(), OperationStatus::Failed);
    // A good key still loads after the failures, so a failed load leaves the system usable.
    EXPECT_EQ(Load("Stamp")->Status(), OperationStatus::Succeeded);
}

TEST_F(ContentSystemTest, SheetSpritesAreFoundByNameAndIndex) {
    struct Case {
        const char* key;
        bool found;
        int x;
        int width;
    };
    // Brackets take a sprite's name or its index counted from zero: "Sheet[1]" is "middle", at x
    // 40 and 16 wide. With two sprites, index 2 is one past the end. "Stamp[0]" finds nothing
    // because a plain sprite has no parts.
    const Case cases[] = {{"Sheet[corner]", true, 0, 8}, {"Sheet[1]", true, 40, 16},
                          {"Sheet[2]", false, 0, 0},     {"Sheet[side]", false, 0, 0},
                          {"Stamp[0]", false, 0, 0},     {"Sheet[]", false, 0, 0}};
    for (const auto& c : cases) {
        auto picture = ContentSystem::FindPicture(c.key);
        // Has to stop the test on a mismatch, as the lines below read through the optional.
        ASSERT_EQ(picture.has_value(), c.found) << c.key;
        if (c.found) {
            EXPECT_TRUE(picture->hasArea);
            EXPECT_EQ(picture->x, c.x);
            EXPECT_EQ(picture->width, c.width);
        }
    }
    auto whole = ContentSystem::FindPicture("Stamp");
    ASSERT_TRUE(whole.has_value());
    // No area means that the whole picture is used.
    EXPECT_FALSE(whole->hasArea);
    EXPECT_FALSE(ContentSystem::FindPicture("Lists").has_value());
    EXPECT_EQ(Text(Load("Sheet[middle]", ContentSystem::LoadAs::Sprite)), "Sheet[middle]");
}

TEST_F(ContentSystemTest, APackagedCatalogueHasNothingToDownload) {
    auto catalogue = ContentSystem::Catalogues().front();
    auto size = ContentSystem::GetDownloadSizeAsync(catalogue);
    auto download = ContentSystem::DownloadDependenciesAsync(catalogue);
    ASSERT_TRUE(RunUntil([&] { return size->IsDone() && download->IsDone(); }, 10));
    // Starts at -1 so that the zero below can come from the operation alone.
    std::int64_t bytes = -1;
    EXPECT_TRUE(size->Result().TryGet(bytes));
    EXPECT_EQ(bytes, 0);
    EXPECT_EQ(download->Status(), OperationStatus::Succeeded);
    EXPECT_EQ(download->PercentComplete(), 1.0f);
    // Asking for the size and downloading nothing must not create the cache folder either.
    EXPECT_FALSE(Files::DirectoryExists(ContentSystem::CacheFolder()));
}

TEST_F(ContentSystemTest, TheCacheKeepsOnlyBundlesUsedWithinTheAge) {
    Files::CreateDirectory(ContentSystem::CacheFolder());
    const std::string old = Files::Combine(ContentSystem::CacheFolder(), "Old-0123456789abcdef");
    const std::string fresh = Files::Combine(ContentSystem::CacheFolder(), "Fresh-0123456789abcdef");
    Files::WriteAllText(old, "old");
    Files::WriteAllText(fresh, "fresh");
    // Set after the file is written, because writing would move the time back to now. Two hours is
    // past the age of 60 given below, while the other file has just been made.
    std::filesystem::last_write_time(old,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    ContentSystem::ClearCache(60);
    EXPECT_FALSE(Files::Exists(old));
    EXPECT_TRUE(Files::Exists(fresh));
}

TEST_F(ContentSystemTest, RemoteCataloguesComeOnlyFromAllowedAddresses) {
    const char* urls[] = {"ftp://127.0.0.1/c.json", "http://cdn.example/c.json",
                          "https://cdn.example/a?b/c.json", "not a url"};
    for (const char* url : urls) {
        auto load = ContentSystem::LoadCatalogueAsync(url);
        // A refused address gives a task that is already faulted on return, with no loop run and
        // no exception thrown at the caller.
        ASSERT_TRUE(load.IsCompleted()) << url;
        EXPECT_TRUE(load.IsFaulted()) << url;
    }
    // Just the catalogue from SetUp is left: a refused address adds nothing.
    EXPECT_EQ(ContentSystem::Catalogues().size(), 1u);
}

} // namespace
