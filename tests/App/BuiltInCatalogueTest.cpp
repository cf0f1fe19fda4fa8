#include "App/RunnerGame.h"
#include "Platform/Content/ContentCatalogue.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Scripts/Util/StringCustomFormats.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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

namespace {

// Every picture a screen or popup names by key is a sprite of the built-in catalogue: the booster buttons',
// the shop's stacks and offer icons (the stand-in's top-up list names its own), the league badges, the
// currency icons and the bonus wheel's board. One missing draws as a plain square and logs "Asset doesn't
// exist".
TEST(BuiltInCatalogueTest, EveryPictureTheScreensNameIsASpriteOfTheCatalogue) {
    auto catalogue = Platform::Content::Catalogue::Parse(
        Platform::PackagedAssets::ReadAllText("Content/BuiltIn.json"), false);
    std::vector<std::string> keys = {"PowerupUndoIcon",
                                     "PowerupRemoveScrewIcon",
                                     "PowerupHammerIcon",
                                     "PowerupReplayIcon",
                                     "icon_ticket_minor_stack01",
                                     "icon_ticket_minor_stack03",
                                     "icon_ticket_major_stack01",
                                     "icon_ticket_major_stack03",
                                     "icon_no_ads",
                                     "BonusWheelBoard"};
    using VIDazedize::Managers::Currencies::CurrencyType;
    for (auto currency :
         {CurrencyType::PlayMoneyCoins, CurrencyType::TicketsMinor, CurrencyType::TicketsMajor,
          CurrencyType::PachinkoBallsSilver, CurrencyType::PachinkoBallsGold}) {
        keys.push_back(VIDazedize::Utils::StringCustomFormats::GetCurrencyIconAssetKey(currency));
    }
    for (const auto& option :
         nlohmann::json::parse(Platform::PackagedAssets::ReadAllText("backend/topup.json"))) {
        keys.push_back(option.at("VisualLayout").value("MainIconAssetName", std::string()));
    }
    for (const auto& config :
         nlohmann::json::parse(Platform::PackagedAssets::ReadAllText("backend/leagueconfigs.json"))) {
        if (config.contains("VisualLayout")) {
            keys.push_back(config["VisualLayout"].value("LeaderboardAssetKey", std::string()));
        }
    }
    for (const auto& key : keys) {
        const auto* entry = catalogue->Locate(key);
        ASSERT_NE(entry, nullptr) << key << " is not in the catalogue: run zib-content-tool";
        EXPECT_EQ(entry->kind, Platform::Content::EntryKind::Sprite) << key;
    }
}

} // namespace
