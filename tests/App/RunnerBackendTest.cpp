#include "App/RunnerBackend.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Storage/Files.h"
#include "Support/LogCapture.h"
#include "Support/TempDataFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Platform::HttpClient;
using Platform::LogType;
using VIDazedize::Settings::BuildConfiguration;
using ZiBRunner::StartRunnerBackend;

namespace {

class RunnerBackendTest : public ::testing::Test {
protected:
    void TearDown() override {
        HttpClient::ResetForTests();
        BuildConfiguration::Reset();
    }

    TestSupport::LogCapture log;
    TestSupport::TempDataFolder folder;
};

TEST_F(RunnerBackendTest, AStandInThatCannotWriteItsCertificateLeavesTheGameOffline) {
    // A file where the certificate's folder would go: the folder cannot be made, as on a full disk.
    const std::string blocked = folder.File("not-a-folder");
    Platform::Files::WriteAllText(blocked, "x");
    const BuildConfiguration before = BuildConfiguration::Current();

    auto backend = StartRunnerBackend(nullptr, {.certificateFolder = blocked});

    EXPECT_TRUE(backend.offline);
    EXPECT_EQ(nullptr, backend.standIn);
    EXPECT_EQ(1u,
              log.Count(LogType::Error, "zib-runner: the backend stand-in could not start, so the game "
                                        "starts offline: Platform.InvalidOperationException: The local "
                                        "certificate authority could not make its folder (Not a directory)."))
        << log.Dump();
    EXPECT_EQ(1u, log.Count()) << log.Dump();
    // Nothing points at a server that is not there, and the token goes nowhere.
    EXPECT_EQ(before.BackendBaseAddress, BuildConfiguration::Current().BackendBaseAddress);
    EXPECT_TRUE(HttpClient::CaBundle().empty());
    EXPECT_TRUE(HttpClient::TrustedHosts().empty());
    EXPECT_FALSE(HttpClient::IsTrustedHost("127.0.0.1"));
    // Nothing was left in the system's temp folder's place either.
    EXPECT_TRUE(std::filesystem::is_regular_file(blocked));
}

TEST_F(RunnerBackendTest, WithoutAnAddressTheStandInRunsAndIsTheOnlyTrustedHost) {
    auto backend = StartRunnerBackend("", {.certificateFolder = folder.Path()});

    ASSERT_NE(nullptr, backend.standIn) << log.Dump();
    EXPECT_FALSE(backend.offline);
    EXPECT_TRUE(backend.standIn->IsRunning());
    EXPECT_EQ(backend.standIn->BaseUrl(), BuildConfiguration::Current().BackendBaseAddress);
    EXPECT_EQ(backend.standIn->CaBundlePath(), HttpClient::CaBundle());
    EXPECT_EQ(0u, backend.standIn->CaBundlePath().find(folder.Path() + "/"));
    EXPECT_EQ(std::vector<std::string>{"127.0.0.1"}, HttpClient::TrustedHosts());
    EXPECT_TRUE(log.Empty()) << log.Dump();
    backend.standIn->Stop();
}

TEST_F(RunnerBackendTest, AConfiguredAddressIsUsedAsItStandsWithoutAStandIn) {
    auto backend = StartRunnerBackend("https://backend.example:8443", {});

    EXPECT_EQ(nullptr, backend.standIn);
    EXPECT_FALSE(backend.offline);
    EXPECT_EQ("https://backend.example:8443", BuildConfiguration::Current().BackendBaseAddress);
    EXPECT_EQ(std::vector<std::string>{"backend.example"}, HttpClient::TrustedHosts());
    EXPECT_TRUE(HttpClient::CaBundle().empty());
}

} // namespace
