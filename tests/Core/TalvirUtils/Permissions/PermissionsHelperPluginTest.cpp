#include "Core/TalvirUtils/Permissions/PermissionsHelperPlugin.h"
#include "Core/TalvirUtils/Permissions/LocationChecker.h"
#include "Core/TalvirUtils/Permissions/PermissionsTestFixture.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Platform;
using PermissionHelper::PermissionsHelperPlugin;
using PermissionHelper::PermissionStatus;
using PermissionHelper::PermissionType;
using PermissionHelper::RequestPermissionResult;

namespace {

class PermissionsHelperPluginTest : public CoreTests::PermissionsTestFixture {
protected:
    void SetUp() override {
        PermissionsTestFixture::SetUp();
        plugin = PermissionsHelperPlugin::Instance();
        plugin->PermissionRequestStarted.Subscribe(
            [this](PermissionType type) { events.push_back("started:" + ToString(type)); });
        plugin->PermissionStatusUpdated.Subscribe(
            [this](PermissionType type, RequestPermissionResult result) {
                events.push_back(ToString(type) + ":" + ToString(result));
            });
    }

    std::shared_ptr<PermissionsHelperPlugin> plugin;
    std::vector<std::string> events;
};

TEST_F(PermissionsHelperPluginTest, IsAPersistentSingletonNamedAfterItsType) {
    EXPECT_EQ("(singleton) PermissionHelper.PermissionsHelperPlugin", plugin->gameObject().name());
    EXPECT_TRUE(Scene::IsPersistent(plugin->gameObject()));
    EXPECT_EQ(plugin, PermissionsHelperPlugin::Instance());
    EXPECT_TRUE(PermissionsHelperPlugin::LocalType == typeid(PermissionsHelperPlugin));
}

TEST_F(PermissionsHelperPluginTest, APermissionOtherThanLocationIsRefusedBeforeTheRequestReturns) {
    plugin->RequestPermission(PermissionType::PRMicrophonePermissions);
    EXPECT_EQ((std::vector<std::string>{"started:PRMicrophonePermissions", "PRMicrophonePermissions:Denied"}),
              events);
    EXPECT_EQ(PermissionStatus::PRPermissionStatusUnknownPermission,
              PermissionsHelperPlugin::GetPermissionStatus(PermissionType::PRCameraPermissions));
}

TEST_F(PermissionsHelperPluginTest, AnswerTextsAreReadAsTypeNumbers) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"2", "PRLocationWhileUsingPermissions"},
        {"0", "PRCameraPermissions"},
        {" 3 ", "PRSpeechRecognitionPermissions"},
        {"camera", "PRPermissionTypeUnknown"},
        {"", "PRPermissionTypeUnknown"},
        {"2x", "PRPermissionTypeUnknown"},
        {"99999999999", "PRPermissionTypeUnknown"},
    };
    for (const auto& [text, type] : cases) {
        SCOPED_TRACE("text \"" + text + "\"");
        events.clear();
        plugin->PermissionAuthorized(text);
        plugin->PermissionFailed(text);
        EXPECT_EQ((std::vector<std::string>{type + ":Authorized", type + ":Denied"}), events);
    }
}

TEST_F(PermissionsHelperPluginTest, LocationIsAskedThroughOneCheckerChildKeptForLaterRequests) {
    location->ScriptInitialisingFrames(3);
    plugin->RequestPermission(PermissionType::PRLocationWhileUsingPermissions);
    EXPECT_EQ(std::vector<std::string>{"started:PRLocationWhileUsingPermissions"}, events)
        << "a status of 255 leaves the answer to the location service";
    ASSERT_TRUE(RunUntil([this] { return events.size() == 2; }));
    EXPECT_EQ("PRLocationWhileUsingPermissions:Authorized", events.back());

    plugin->RequestPermission(PermissionType::PRLocationWhileUsingPermissions);
    ASSERT_TRUE(RunUntil([this] { return events.size() == 4; }));
    EXPECT_EQ("PRLocationWhileUsingPermissions:Authorized", events.back());

    auto& transform = plugin->transform();
    ASSERT_EQ(1u, transform.childCount());
    EXPECT_EQ("LocationPermissionChecker", transform.GetChild(0)->gameObject().name());
    EXPECT_EQ(1u, plugin->GetComponentsInChildren<PermissionHelper::LocationChecker>().size());
}

TEST_F(PermissionsHelperPluginTest, AnAnswerForAPluginAlreadyGoneIsDropped) {
    location->ScriptInitialisingFrames(3);
    plugin->RequestPermission(PermissionType::PRLocationWhileUsingPermissions);
    Destroy(plugin->gameObjectPtr());
    plugin.reset();
    RunFrames(200);
    EXPECT_EQ(std::vector<std::string>{"started:PRLocationWhileUsingPermissions"}, events);
}

} // namespace
