/*
 * Checks that the backend authentication endpoint is taken from the registered game globals,
 * whether or not the server's settings name one. The fixture registers a globals class with a
 * fixed address before each test and clears the registration afterwards, because it is held by
 * CoreSettings and not by the fixture.
 */
#include "Core/Settings/AuthenticationSettingsBase.h"
#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/CoreTestFixture.h"
#include "Core/Settings/CoreSettings.h"
#include "Core/Settings/SettingsTestData.h"

#include <gtest/gtest.h>
#include <memory>

using namespace VIDazedize::Settings;

namespace {

class EndpointGlobals : public VIDazedize::Core::GameGlobalsBase {
public:
    std::string BackendAuthenticationEndpoint() const override { return "https://backend.test/be/auth"; }
};

class AuthenticationSettingsBaseTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        CoreSettings::ResetForTests();
        const auto names = CoreSettings::GameSettings();
        ASSERT_TRUE(names);
        // Registered under the names CoreSettings itself reports, so its lookup finds this class.
        // The assertion above guards the dereference.
        CoreSettings::RegisterGameGlobalsClass(names->GameAssemblyName, names->GameSettingsClassName,
                                               [] { return std::make_unique<EndpointGlobals>(); });
    }
    void TearDown() override {
        CoreSettings::ResetForTests();
        CoreTestFixture::TearDown();
    }
};

} // namespace

TEST_F(AuthenticationSettingsBaseTest, TheEndpointIsTheGlobalsEvenWhenTheServerNamesAnother) {
    EXPECT_EQ("https://backend.test/be/auth", AuthenticationSettingsBase().BackendAuthenticationEndpoint);
    AuthenticationSettingsBase fromServer(SettingsTests::Server(
        "AuthenticationSettings",
        {{"BackendAuthenticationEndpoint", "https://elsewhere.test/be/auth"}, {"FBAppId", "42"}}));
    EXPECT_EQ("https://backend.test/be/auth", fromServer.BackendAuthenticationEndpoint);
    // Shows that the server's category was really read, so the endpoint was passed over and not
    // simply missing.
    EXPECT_EQ("42", fromServer.FBAppId);
}
