/*
 * Checks that the plain version follows whichever application is alive, while the full text,
 * version plus build number in brackets, is made at its first use and kept until the reset. The
 * reset runs at both ends so that no other test shares the kept text.
 */
#include "Core/Core/BuildInfo.h"
#include "Platform/Loop/Application.h"

#include <gtest/gtest.h>
#include <memory>

using VIDazedize::Core::BuildInfo;

namespace {

std::unique_ptr<Platform::Application> AppWithVersion(const char* version) {
    Platform::ApplicationOptions options;
    options.version = version;
    return std::make_unique<Platform::Application>(options);
}

} // namespace

TEST(BuildInfoTest, TheFullVersionIsMadeOnceFromTheApplicationsVersionAndTheBuildNumber) {
    BuildInfo::ResetForTests();
    auto app = AppWithVersion("1.2.3");
    EXPECT_EQ("1.2.3", BuildInfo::version());
    EXPECT_EQ("1.2.3(200)", BuildInfo::versionFull());
    EXPECT_EQ(200u, BuildInfo::number);

    app = nullptr;
    app = AppWithVersion("9.9.9");
    EXPECT_EQ("9.9.9", BuildInfo::version());
    EXPECT_EQ("1.2.3(200)", BuildInfo::versionFull()) << "the text is kept from its first use";
    app = nullptr;
    BuildInfo::ResetForTests();
}
