#include "Core/TalvirUtils/Permissions/SerialPermissionAuthSequence.h"
#include "Core/TalvirUtils/Permissions/PermissionsHelperPlugin.h"
#include "Core/TalvirUtils/Permissions/PermissionsTestFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Platform;
using PermissionHelper::PermissionsHelperPlugin;
using PermissionHelper::PermissionStatus;
using PermissionHelper::PermissionType;
using PermissionHelper::SerialPermissionAuthSequence;

namespace {

constexpr auto Camera = PermissionType::PRCameraPermissions;
constexpr auto Location = PermissionType::PRLocationWhileUsingPermissions;

class SerialPermissionAuthSequenceTest : public CoreTests::PermissionsTestFixture {
protected:
    void SetUp() override {
        PermissionsTestFixture::SetUp();
        plugin = PermissionsHelperPlugin::Instance();
        plugin->PermissionRequestStarted.Subscribe(
            [this](PermissionType type) { requested.push_back(type); });
    }

    // The sequence's own log lines, in order.
    std::vector<std::string> SequenceLines() {
        std::vector<std::string> lines;
        for (const auto& record : Log().Records(LogType::Info)) {
            if (record.message.find("perm") != std::string::npos) {
                lines.push_back(record.message);
            }
        }
        return lines;
    }

    std::shared_ptr<PermissionsHelperPlugin> plugin;
    std::vector<PermissionType> requested;
};

TEST_F(SerialPermissionAuthSequenceTest, CameraIsRefusedAtOnceThenLocationIsAskedAndTheFlowCompletesAfterIt) {
    location->ScriptInitialisingFrames(30);
    SerialPermissionAuthSequence sequence({Camera, Location});
    int completions = 0;
    sequence.Start([&completions] { ++completions; });

    EXPECT_EQ((std::vector<PermissionType>{Camera, Location}), requested);
    EXPECT_EQ(PermissionStatus::PRPermissionStatusDenied, sequence.CurrentPermissions().at(Camera));
    EXPECT_EQ(PermissionStatus::PRPermissionStatusUnknownPermission,
              sequence.CurrentPermissions().at(Location));
    EXPECT_EQ(0, completions) << "the location service is still starting";
    EXPECT_TRUE(sequence.FlowActive());

    ASSERT_TRUE(RunUntil([&completions] { return completions > 0; }));
    EXPECT_EQ(1, completions);
    EXPECT_EQ((std::map<PermissionType, PermissionStatus>{
                  {Camera, PermissionStatus::PRPermissionStatusDenied},
                  {Location, PermissionStatus::PRPermissionStatusAuthorized}}),
              sequence.CurrentPermissions());
    EXPECT_EQ(2u, requested.size()) << "each permission is asked once";
    const std::vector<std::string> expectedLines = {
        "Starting sequence with perms: 2",
        "In trigger next perm: ",
        "Choosing perm: PRCameraPermissions",
        "Got perm callback for: PRCameraPermissions with result: Denied",
        "In trigger next perm: ",
        "Choosing perm: PRLocationWhileUsingPermissions",
        "Got perm callback for: PRLocationWhileUsingPermissions with result: Authorized",
        "In trigger next perm: ",
    };
    EXPECT_EQ(expectedLines, SequenceLines());
}

TEST_F(SerialPermissionAuthSequenceTest, AnEmptyListCompletesInsideStart) {
    SerialPermissionAuthSequence sequence({});
    int completions = 0;
    sequence.Start([&completions] { ++completions; });
    EXPECT_EQ(1, completions);
    EXPECT_TRUE(requested.empty());
}

TEST_F(SerialPermissionAuthSequenceTest, ASequenceDestroyedWhileActiveUnsubscribes) {
    location->ScriptInitialisingFrames(30);
    const auto before = plugin->PermissionStatusUpdated.SubscriberCount();
    auto sequence = std::make_unique<SerialPermissionAuthSequence>(std::vector<PermissionType>{Location});
    int completions = 0;
    sequence->Start([&completions] { ++completions; });
    EXPECT_EQ(before + 1, plugin->PermissionStatusUpdated.SubscriberCount());

    sequence.reset();
    EXPECT_EQ(before, plugin->PermissionStatusUpdated.SubscriberCount());
    // The location answer still arrives, and reaches no freed sequence.
    ASSERT_TRUE(RunUntil([this] { return location->Calls().size() == 2; }));
    EXPECT_EQ(0, completions);
}

TEST_F(SerialPermissionAuthSequenceTest, ASequenceMayEndItselfWhenItCompletes) {
    location->ScriptInitialisingFrames(5);
    auto sequence = std::make_unique<SerialPermissionAuthSequence>(std::vector<PermissionType>{Location});
    bool completed = false;
    sequence->Start([&] {
        completed = true;
        sequence.reset();
    });
    ASSERT_TRUE(RunUntil([&completed] { return completed; }));
    EXPECT_EQ(nullptr, sequence);
    EXPECT_EQ(0u, plugin->PermissionStatusUpdated.SubscriberCount());
}

} // namespace
