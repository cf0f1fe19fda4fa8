#include "Core/Managers/Auth/User.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Settings/CoreSettings.h"
#include "Core/TalvirUtils/Extensions.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace VIDazedize::Managers::Authentication;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Settings::CoreSettings;
using VIDazedize::Utils::Extensions;

namespace {

bool g_useFakeUserId = false;

class FakeIdGlobals : public VIDazedize::Core::GameGlobalsBase {
public:
    bool UseFakeUserId() const override { return g_useFakeUserId; }
};

class UserTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        CoreSettings::ResetForTests();
        const auto names = CoreSettings::GameSettings();
        ASSERT_TRUE(names);
        CoreSettings::RegisterGameGlobalsClass(names->GameAssemblyName, names->GameSettingsClassName,
                                               [] { return std::make_unique<FakeIdGlobals>(); });
        g_useFakeUserId = false;
        Bus().AddEventListener(CoreEvents::Authentication::Trigger_OnUserInfoUpdated,
                               VIDazedize::Managers::EventListener([this](const Platform::ArgsPtr& args) {
                                   auto current = Extensions::GetNextArg<std::shared_ptr<UserInfoDTO>>(args);
                                   auto old =
                                       Extensions::GetNextArgAndDispose<std::shared_ptr<UserInfoDTO>>(args);
                                   announced.emplace_back(current, old);
                               }));
    }
    void TearDown() override {
        g_useFakeUserId = false;
        CoreSettings::ResetForTests();
        CoreTestFixture::TearDown();
    }

    static std::shared_ptr<User> LoggedIn(std::optional<std::string> userId = std::string("backend-1")) {
        auto profile = std::make_shared<UserInfoDTO>();
        profile->UserName = "Ann";
        profile->FirstName = "Ann";
        profile->LastName = "Lee";
        profile->Avatar = 1;
        profile->AvatarFrame = 2;
        return std::make_shared<User>("ticket", "entity", "service", std::move(userId), profile);
    }

    std::vector<std::pair<std::shared_ptr<UserInfoDTO>, std::shared_ptr<UserInfoDTO>>> announced;
};

} // namespace

TEST_F(UserTest, TheHashIsSha256OfTheTextAndTheSaltAsLowerCaseHex) {
    User user;
    EXPECT_EQ("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
              user.ComputeSha256Hash("abc"));
    EXPECT_EQ("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855", user.ComputeSha256Hash(""));
    user.Salt = "c";
    EXPECT_EQ(User().ComputeSha256Hash("abc"), user.ComputeSha256Hash("ab"));
}

TEST_F(UserTest, AProfileChangeTakesOnlyItsNonEmptyTextsButAlwaysTheAvatarAndFrame) {
    struct Case {
        const char* name;
        UserDataDTO change;
        std::optional<std::string> userName, firstName, lastName;
        std::string email, phone;
        bool passwordSet;
    };
    UserDataDTO empties;
    empties.UserName = "";
    empties.Name = "";
    empties.Password = "";
    empties.Avatar = 3;
    UserDataDTO all;
    all.UserName = "Bo";
    all.Name = "Bob";
    all.LastName = "Ray";
    all.Email = "bo@example.com";
    all.Phone = "+100";
    all.Password = "secret";
    all.Avatar = 5;
    all.AvatarFrame = 6;
    const Case cases[] = {
        {"empty texts", empties, "Ann", "Ann", "Lee", "", "", false},
        {"every text", all, "Bo", "Bob", "Ray", "bo@example.com", "+100", true},
    };
    for (const auto& c : cases) {
        auto user = LoggedIn();
        announced.clear();
        user->UpdateUserData(c.change);
        const auto& profile = *user->UserInfo->Value();
        EXPECT_EQ(c.userName, profile.UserName) << c.name;
        EXPECT_EQ(c.firstName, profile.FirstName) << c.name;
        EXPECT_EQ(c.lastName, profile.LastName) << c.name;
        EXPECT_EQ(c.change.Avatar, profile.Avatar) << c.name;
        EXPECT_EQ(c.change.AvatarFrame, profile.AvatarFrame) << c.name;
        EXPECT_EQ(c.email, user->Email) << c.name;
        EXPECT_EQ(c.phone, user->Phone) << c.name;
        EXPECT_EQ(c.passwordSet ? user->ComputeSha256Hash("secret") : std::string(), user->Password)
            << c.name;
        ASSERT_EQ(1u, announced.size()) << c.name;
        EXPECT_EQ(user->UserInfo->Value(), announced[0].first) << c.name;
        EXPECT_EQ(nullptr, announced[0].second) << c.name << ": an explicit notification has no old value";
    }
}

TEST_F(UserTest, ARevertRestoresTheDataBeforeTheChangeAndKeepsThePasswordHash) {
    auto user = LoggedIn();
    UserDataDTO first;
    first.Password = "first";
    first.Avatar = 1;
    first.AvatarFrame = 2;
    user->UpdateUserData(first);
    const std::string firstHash = user->Password;

    UserDataDTO change;
    change.Avatar = 3;
    change.UserName = "Zed";
    change.Password = "second";
    user->UpdateUserData(change);
    ASSERT_EQ(3, user->UserInfo->Value()->Avatar);
    user->RevertUserData();
    EXPECT_EQ(1, user->UserInfo->Value()->Avatar);
    EXPECT_EQ(2, user->UserInfo->Value()->AvatarFrame);
    EXPECT_EQ(std::optional<std::string>("Ann"), user->UserInfo->Value()->UserName);
    EXPECT_EQ(firstHash, user->Password) << "the kept hash comes back as it was, not hashed again";

    // A change without keeping leaves the snapshot as it was.
    UserDataDTO unkept;
    unkept.Avatar = 9;
    user->UpdateUserData(unkept, false);
    user->RevertUserData();
    EXPECT_EQ(1, user->UserInfo->Value()->Avatar);
}

TEST_F(UserTest, SettingAnotherProfileAnnouncesTheNewAndTheOld) {
    User user;
    auto old = user.UserInfo->Value();
    ASSERT_TRUE(old && old->xp) << "a fresh profile has an experience record";
    auto next = std::make_shared<UserInfoDTO>();
    user.UserInfo->SetValue(next);
    user.UserInfo->SetValue(next);
    ASSERT_EQ(1u, announced.size()) << "the same object again is no change";
    EXPECT_EQ(next, announced[0].first);
    EXPECT_EQ(old, announced[0].second);
}

TEST_F(UserTest, TheFixedTestIdReplacesTheGivenOneOnlyWhenTheGlobalsAskForIt) {
    for (bool fake : {false, true}) {
        g_useFakeUserId = fake;
        const auto expected = fake ? std::optional<std::string>(CoreSettings::GameGlobals().FakeUserId())
                                   : std::optional<std::string>("backend-1");
        EXPECT_EQ(expected, LoggedIn()->UserId) << fake;
        User applied;
        applied.ApplyNewUser(*LoggedIn());
        EXPECT_EQ(expected, applied.UserId) << fake;
        EXPECT_TRUE(applied.IsUserLoggedIn);
        EXPECT_EQ("ticket", applied.SessionTicket);
        EXPECT_EQ("service", applied.AuthServiceId);
        EXPECT_EQ("entity", applied.UserEntityId);
    }
    const std::string id = CoreSettings::GameGlobals().FakeUserId();
    EXPECT_EQ(24u, id.size());
    EXPECT_EQ(std::string::npos, id.find_first_not_of("0123456789abcdef"));
}

TEST_F(UserTest, SignOutClearsTheIdsAndDropsTheProfile) {
    auto user = LoggedIn();
    EXPECT_EQ("backend-1", user->ConvertPlayerToTGDAUser()->Id);
    user->SignOutAndClear();
    EXPECT_FALSE(user->IsUserLoggedIn);
    EXPECT_TRUE(user->SessionTicket.empty());
    EXPECT_TRUE(user->AuthServiceId.empty());
    EXPECT_TRUE(user->UserEntityId.empty());
    EXPECT_EQ(std::optional<std::string>(""), user->UserId);
    EXPECT_EQ(nullptr, user->UserInfo);
    // Nothing to announce to, and nothing breaks.
    user->TriggerUserInfoUpdate();
    EXPECT_EQ(std::nullopt, user->GetCurrentUserData()->UserName);
    EXPECT_EQ("", LoggedIn(std::nullopt)->ConvertPlayerToTGDAUser()->Id);
}

TEST_F(UserTest, TheDataLibraryRecordCarriesTheProfileAndKeepsTheRestAtItsDefaults) {
    auto user = LoggedIn();
    user->UserInfo->Value()->PublicId = "pub-9";
    const auto record = user->ConvertPlayerToTGDAUser();
    EXPECT_EQ("backend-1", record->Id);
    EXPECT_EQ("Ann", record->UserName);
    EXPECT_EQ("pub-9", record->PublicId);
    EXPECT_EQ(1, record->Avatar);
    EXPECT_EQ(2, record->AvatarFrame);
    EXPECT_EQ(TGDataAccess::Models::GamePlayerType::User, record->Type);
    // The profile's other names stay out of the record.
    EXPECT_TRUE(record->FirstName.IsNull()) << "a name the profile does not carry stays null";
    EXPECT_EQ(1000, record->SkillPoints);
    EXPECT_EQ(1, record->MapLevel);
}
