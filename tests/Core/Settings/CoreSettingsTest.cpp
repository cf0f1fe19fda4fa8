/*
 * Checks how CoreSettings turns the packaged GameSettings.json into one globals object, and how
 * GameGlobalsBase tells the engine thread from other threads. Each asset test writes its own file,
 * points ZIB_ASSETS_DIR at it and then asks CoreSettings for the globals, which looks up the class
 * registered under the assembly and class names in the file. CoreSettings and the engine thread id
 * are static state shared by the tests, so the fixture resets both before and after each one. A
 * class has to be registered before the first request for the globals.
 */
#include "Core/Settings/CoreSettings.h"
#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/CoreTestFixture.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Storage/Files.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

using namespace Platform;
using namespace VIDazedize::Settings;
using VIDazedize::Core::GameGlobalsBase;

namespace {

// Counts its Initialize calls, so a test can tell one creation from a repeated one.
class TitledGlobals : public GameGlobalsBase {
public:
    std::string AppName() const override { return "Titled"; }
    void Initialize() override { ++initialised; }
    int initialised = 0;
};

class CoreSettingsTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        CoreSettings::ResetForTests();
        GameGlobalsBase::ResetEngineThreadForTests();
    }
    void TearDown() override {
        CoreSettings::ResetForTests();
        GameGlobalsBase::ResetEngineThreadForTests();
        // An empty path means the test never called UseAsset, so there is no variable to unset and
        // no folder to delete.
        if (!_assets.empty()) {
            unsetenv("ZIB_ASSETS_DIR");
            std::filesystem::remove_all(_assets);
        }
        CoreTestFixture::TearDown();
    }
    // Points the packaged assets at a folder holding only the given GameSettings text (or none).
    void UseAsset(const char* text) {
        // The process id keeps test processes that run side by side out of each other's folders.
        _assets =
            (std::filesystem::temp_directory_path() / ("zib-assets-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(_assets + "/TextAssets");
        if (text) {
            Files::WriteAllText(_assets + "/TextAssets/GameSettings.json", text);
        }
        setenv("ZIB_ASSETS_DIR", _assets.c_str(), 1);
    }

private:
    std::string _assets;
};

} // namespace

TEST_F(CoreSettingsTest, TheAssetNamesTheGlobalsClassMadeOnce) {
    UseAsset(R"({"GameAssemblyName":"Game","GameSettingsClassName":"Game.TitledGlobals"})");
    CoreSettings::RegisterGameGlobalsClass("Game", "Game.TitledGlobals",
                                           [] { return std::make_unique<TitledGlobals>(); });
    CoreSettings::StaticInitializeBeforeSceneLoad();
    auto& globals = CoreSettings::GameGlobals();
    EXPECT_EQ("Titled", globals.AppName());
    // The cast throws if another class was made. A count of 1 shows that Initialize ran during
    // start-up and that asking again did not repeat it.
    EXPECT_EQ(1, dynamic_cast<TitledGlobals&>(globals).initialised);
    EXPECT_EQ(&globals, &CoreSettings::GameGlobals());
    EXPECT_EQ(Files::persistentDataPath(), globals.CachePath());
    EXPECT_EQ("Game", CoreSettings::GameSettings()->GameAssemblyName);
}

TEST_F(CoreSettingsTest, WithoutTheAssetThePlainGlobalsAreUsedAndAnUnknownClassIsAnError) {
    UseAsset(nullptr);
    EXPECT_EQ(nullptr, CoreSettings::GameSettings());
    EXPECT_EQ("", CoreSettings::GameGlobals().AppSettingsURL());

    // The first half has already made its globals, so the reset is needed for the new asset to be
    // read.
    CoreSettings::ResetForTests();
    UseAsset(R"({"GameAssemblyName":"Game","GameSettingsClassName":"Game.Missing"})");
    EXPECT_THROW(CoreSettings::GameGlobals(), InvalidOperationException);
}

TEST_F(CoreSettingsTest, TheEngineThreadCheck) {
    EXPECT_FALSE(GameGlobalsBase::IsEngineThread());
    EXPECT_TRUE(Log().Contains(LogType::Error, "No engine thread has been set yet"));
    GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
    EXPECT_TRUE(GameGlobalsBase::IsEngineThread());
    // Starts as true, so the check below passes only if the other thread really wrote false; join
    // makes that write visible here.
    bool onOther = true;
    std::thread([&] { onOther = GameGlobalsBase::IsEngineThread(); }).join();
    EXPECT_FALSE(onOther);
}

TEST_F(CoreSettingsTest, NameCataloguesKeepTheirIrregularValues) {
    // These values differ from their constants' names, so they can't be derived from the names or
    // tidied up to match them.
    EXPECT_STREQ("DailyLoginPopup", GameGlobalsBase::PopupNames::DailyLoginRewardPopup);
    EXPECT_STREQ("GenericCRMPopUp", GameGlobalsBase::PopupNames::GenericCRMPopup);
    EXPECT_STREQ("", GameGlobalsBase::PopupNames::PachinkoJourneyHasEndedPopup);
    EXPECT_STREQ("LobbyScreen", GameGlobalsBase::ScreenNames::GameLobbyScreen);
    EXPECT_STREQ("$GamesWon", GameGlobalsBase::HealthMonitorEventNames::SessionRealMoneyGamesWonPrefix);
    EXPECT_FLOAT_EQ(0.35f, GameGlobalsBase::ConstantAudioSettings::AudioMaxVolume_Music);
    EXPECT_STREQ("NONE", GameGlobalsBase::AssetInfoCategory::Default);
}
