#include "Core/TalvirUtils/Permissions/CollectivePermissionsStatus.h"
#include "Core/TalvirUtils/Permissions/PermissionsHelperPlugin.h"
#include "Core/TalvirUtils/Permissions/PermissionsTestFixture.h"
#include "Core/TalvirUtils/Permissions/UnitOfLength.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using PermissionHelper::CollectivePermissionsStatus;
using PermissionHelper::PermissionStatus;
using PermissionHelper::PermissionType;
using PermissionHelper::UnitOfLength;
using State = CollectivePermissionsStatus::CollectiveState;

namespace {

constexpr auto Camera = PermissionType::PRCameraPermissions;
constexpr auto Microphone = PermissionType::PRMicrophonePermissions;
constexpr auto Location = PermissionType::PRLocationWhileUsingPermissions;

constexpr auto Unknown = PermissionStatus::PRPermissionStatusUnknown;
constexpr auto Authorized = PermissionStatus::PRPermissionStatusAuthorized;
constexpr auto Always = PermissionStatus::PRPermissionStatusAuthorizedAlways;
constexpr auto Denied = PermissionStatus::PRPermissionStatusDenied;
constexpr auto Restricted = PermissionStatus::PRPermissionStatusRestricted;
constexpr auto UnknownPermission = PermissionStatus::PRPermissionStatusUnknownPermission;

class CollectivePermissionsStatusTest : public CoreTests::PermissionsTestFixture {};

TEST_F(CollectivePermissionsStatusTest, TheStateSumsUpTheStatuses) {
    struct Case {
        const char* name;
        std::vector<PermissionStatus> statuses; // of camera, microphone, location in turn
        State expected;
    };
    const std::vector<Case> cases = {
        {"empty list", {}, State::AllAuthorized},
        {"all authorised", {Authorized, Authorized, Authorized}, State::AllAuthorized},
        {"all unknown", {Unknown, Unknown, Unknown}, State::AllUnknown},
        {"asked: authorised, denied and restricted", {Authorized, Denied, Restricted}, State::AllAsked},
        {"asked: all denied", {Denied, Denied}, State::AllAsked},
        {"some unknown", {Authorized, Unknown, Denied}, State::SomeUnknown},
        {"authorised-always counts for none", {Always, Authorized}, State::SomeUnknown},
        {"authorised-always alone", {Always}, State::SomeUnknown},
        {"unknown permission counts for none", {UnknownPermission, Denied}, State::SomeUnknown},
        {"unknown permission beside unknown", {UnknownPermission, Unknown}, State::SomeUnknown},
    };
    const std::vector<PermissionType> types = {Camera, Microphone, Location};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PermissionType> permissions(types.begin(), types.begin() + c.statuses.size());
        std::map<PermissionType, PermissionStatus> native;
        for (std::size_t i = 0; i < c.statuses.size(); ++i) {
            native[types[i]] = c.statuses[i];
        }
        CollectivePermissionsStatus collective(permissions,
                                               [&native](PermissionType type) { return native.at(type); });
        EXPECT_EQ(ToString(c.expected), ToString(collective.GetCurrentState()));
        EXPECT_EQ(native, collective.GetFullStatuses());
    }
}

TEST_F(CollectivePermissionsStatusTest, OnThisPlatformEveryStatusIsTheUnknownPermission) {
    CollectivePermissionsStatus collective({Camera, Location});
    EXPECT_EQ((std::map<PermissionType, PermissionStatus>{{Camera, UnknownPermission},
                                                          {Location, UnknownPermission}}),
              collective.GetFullStatuses());
    EXPECT_EQ(State::SomeUnknown, collective.GetCurrentState());

    auto plugin = PermissionHelper::PermissionsHelperPlugin::Instance();
    EXPECT_EQ(State::AllAuthorized, plugin->GetCollectiveState()) << "nothing required yet";
    plugin->SetRequiredPermissions({Microphone});
    EXPECT_EQ(State::SomeUnknown, plugin->GetCollectiveState());
}

TEST(UnitOfLengthTest, ConvertsFromMiles) {
    EXPECT_DOUBLE_EQ(16.09344, UnitOfLength::Kilometers.ConvertFromMiles(10));
    EXPECT_DOUBLE_EQ(8.684, UnitOfLength::NauticalMiles.ConvertFromMiles(10));
    EXPECT_DOUBLE_EQ(10, UnitOfLength::Miles.ConvertFromMiles(10));
    EXPECT_DOUBLE_EQ(0, UnitOfLength::Kilometers.ConvertFromMiles(0));
}

} // namespace
