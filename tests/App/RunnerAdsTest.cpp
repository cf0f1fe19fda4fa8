// The runner as a user starts it, headless: a returning player's lobby loads the banner through the
// mediation SDK's test mode, shows it, and the capture has it across the bottom of the screen.
#include "Platform/Render/Bitmap.h"
#include "RunnerProcess.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

std::vector<std::string> MediationCalls(const std::string& sinkPath) {
    std::vector<std::string> calls;
    for (const auto& call : RunnerTests::ReadJsonLines(sinkPath)) {
        if (call.is_object() && call.value("sdk", "") == "AdMediation" && call.contains("data")) {
            calls.push_back(call["data"].value("call", ""));
        }
    }
    return calls;
}

bool Near(float a, float b) {
    return a > b - 0.03f && a < b + 0.03f;
}

} // namespace

TEST(RunnerAdsTest, AReturningPlayersLobbyShowsTheBannerAtTheBottomCentre) {
    TestSupport::TempDataFolder home;
    const auto first = RunnerTests::RunRunner(home.Path(), "--headless --frames 1");
    ASSERT_EQ(0, first.exitCode) << first.output;

    const std::string shot = home.Path() + "/lobby.png";
    const auto second =
        RunnerTests::RunRunner(home.Path(), "--headless --frames 180 --capture '" + shot + "'");
    ASSERT_EQ(0, second.exitCode) << second.output;
    EXPECT_NE(std::string::npos, second.output.find("zib-runner: state LobbyState")) << second.output;

    const auto calls = MediationCalls(home.Path() + "/zib-screw-puzzle/sdk-events.jsonl");
    const auto has = [&calls](const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    };
    EXPECT_TRUE(has("CreateBanner max-banner-1 BottomCenter"));
    EXPECT_TRUE(has("ShowBanner max-banner-1")) << "the lobby's banner is the stand-in's LobbyBanner unit";

    const Platform::Bitmap picture = Platform::Bitmap::ReadPng(shot);
    ASSERT_FALSE(picture.empty());
    // The strip's own colour at the bottom, in the middle and at both sides.
    for (const int x : {2, picture.width() / 2, picture.width() - 3}) {
        const Platform::Color pixel = picture.GetPixel(x, picture.height() - 2);
        EXPECT_TRUE(Near(0.08f, pixel.r) && Near(0.08f, pixel.g) && Near(0.1f, pixel.b))
            << x << ": " << pixel.r << "," << pixel.g << "," << pixel.b;
    }
}
