#include "App/RunnerGame.h"
#include "Platform/Content/ContentCatalogue.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Storage/PackagedAssets.h"

#include <gtest/gtest.h>

namespace {

// The committed catalogue is made by zib-content-tool; a template registered since then needs it run again.
TEST(BuiltInCatalogueTest, EveryRegisteredTemplateHasAnEntryNamingItsBuilder) {
    ZiBRunner::RunnerGame::RegisterTemplates();
    auto catalogue = Platform::Content::Catalogue::Parse(
        Platform::PackagedAssets::ReadAllText("Content/BuiltIn.json"), false);
    for (const auto& key : Platform::Templates::Keys()) {
        const auto* entry = catalogue->Locate(key);
        ASSERT_NE(entry, nullptr) << key << " is registered but not in the catalogue: run zib-content-tool";
        EXPECT_EQ(entry->kind, Platform::Content::EntryKind::Template) << key;
        EXPECT_EQ(entry->builder, key);
    }
}

} // namespace
