// The daily-mission widgets in the running game: the daily-missions popup the lobby opens sets up the set's
// progress bar and prize, and per mission its title, steps and prize, from the sets the stand-in serves.
#include "Core/Managers/DailyMission/DailyMissionDtos.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "RunnerGameFixture.h"
#include "Scripts/UIScripts/CRM/DailyMissionBanner.h"
#include "Scripts/UIScripts/Modular/DailyMission/DailyMissionPrizeSlot.h"
#include "Scripts/UIScripts/Modular/DailyMission/DailyMissionProgressBar.h"
#include "Scripts/UIScripts/Modular/DailyMission/DailyMissionRewards.h"
#include "Scripts/UIScripts/Modular/DailyMission/DailyMissionStampSlot.h"
#include "Scripts/UIScripts/Modular/DailyMission/DailyMissionTitleSlot.h"
#include "Scripts/UIScripts/Popups/DailyMission/DailyMissionsPopup.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using ZiBPlatform::UI::Popups::DailyMissionsPopup;

// Finds the popup by the set it shows, since the test goes through two sets in the same popup
// type, and reads the widgets' own fields to see what the player would.
class RunnerMissionWidgetsTest : public RunnerTests::RunnerGameFixture {
protected:
    std::shared_ptr<DailyMissionsPopup> ThePopupOf(const std::string& setId) {
        std::shared_ptr<DailyMissionsPopup> popup;
        const bool shown = RunUntilAnswered([&] {
            popup = Showing<DailyMissionsPopup>();
            // The set is compared only once the popup is initialised and has one. A set without an
            // id counts as an empty string, so it matches none of the ids asked for here.
            return popup && popup->IsInitialised() && popup->Set() && popup->Set()->Id.value_or("") == setId;
        });
        // When the wait runs out, popup may still hold one that shows another set, so the result
        // depends on shown and not on the pointer.
        return shown ? popup : nullptr;
    }
    // An object under a switched-off parent counts as hidden, and so does a null one: expecting
    // false here does not prove that the object exists.
    static bool Shown(const std::shared_ptr<Platform::SceneObject>& object) {
        return object && object->activeInHierarchy();
    }
};

TEST_F(RunnerMissionWidgetsTest, TheDailyMissionsPopupSetsUpEachMissionWidgetFromTheServedSets) {
    // The popup content lets the lobby open the ended set by itself; the banner is what the test
    // taps later to reach the running set.
    ServeCrmItems({"crm-daily-mission-banner", "crm-daily-missions-popup"});
    ASSERT_TRUE(EnterTheLobbyOnASecondStart()) << Log().Dump();
    ASSERT_TRUE(ClaimTheDaysLoginReward()) << Log().Dump();

    // The ended set: its one mission collected, its own prize of 150 coins and a minor ticket waiting.
    auto ended = ThePopupOf("dm-normal-0");
    ASSERT_TRUE(ended) << Log().Dump();
    const auto& bar = *ended->SetProgress();
    EXPECT_EQ("1/1 missions done", bar._progressText->text());
    EXPECT_FLOAT_EQ(1.0f, bar._progressBar->Value());
    EXPECT_TRUE(Shown(bar._completedGift)) << "the first mission done, the set not collected";
    EXPECT_FALSE(Shown(bar._normalGift));
    const auto& rewards = *ended->SetRewards();
    EXPECT_EQ("x150", rewards._cashPrizeSlot->_value->text());
    // The minor ticket is shown by the slot named for diamonds, so the field's name does not tell
    // which prize it holds.
    EXPECT_EQ("x1", rewards._diamondsPrizeSlot->_value->text());
    EXPECT_FALSE(rewards._chestPrizeSlot->gameObject().activeInHierarchy()) << "no major tickets";
    ASSERT_TRUE(TapOn(ended->CollectButton()->gameObject()));
    // The continue button is switched on only after collecting, so the tap on it has to wait.
    ASSERT_TRUE(RunUntil([&] { return ended->ContinueButton()->gameObject().activeInHierarchy(); }, 600));
    ASSERT_TRUE(TapOn(ended->ContinueButton()->gameObject()));
    // The first popup must be gone before the banner is tapped, so that the next one found is the
    // one the tap opened.
    ASSERT_TRUE(RunUntil([&] { return Showing<DailyMissionsPopup>() == nullptr; }, 600));

    // The running set from the banner: five cumulative missions, two done, the rest at 3.
    ASSERT_NO_FATAL_FAILURE(TapTheDailyMissionBanner());
    auto running = ThePopupOf("dm-normal-1");
    ASSERT_TRUE(running) << Log().Dump();
    EXPECT_EQ("2/5 missions done", running->SetProgress()->_progressText->text());
    struct Expected {
        const char* id;
        const char* title;
        bool ticked;
        const char* steps; // null: the steps are hidden
        float fill;
        const char* coins; // the prize text's start
    };
    // The same 3 completed levels count towards each mission. Goals 1 and 3 are reached, so those
    // rows are ticked, full and without steps; the others fill by 3 over the goal: 3/5 = 0.6, 3/8
    // = 0.375, 3/12 = 0.25.
    const std::vector<Expected> rows = {
        {"dm-normal-1-m1", "Complete 1 level", true, nullptr, 1.0f, "20 "},
        {"dm-normal-1-m2", "Complete 3 levels", true, nullptr, 1.0f, "40 "},
        {"dm-normal-1-m3", "Complete 5 levels", false, "3/5", 0.6f, "60 "},
        {"dm-normal-1-m4", "Complete 8 levels", false, "3/8", 0.375f, "80 "},
        {"dm-normal-1-m5", "Complete 12 levels", false, "3/12", 0.25f, "100 "},
    };
    // Fatal on a mismatch, since the loop indexes the popup's rows by the expected ones.
    ASSERT_EQ(rows.size(), running->Rows().size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].id);
        const auto& row = running->Rows()[i];
        EXPECT_EQ(rows[i].id, row.title->DailyMissionId);
        EXPECT_EQ(rows[i].title, row.title->_titleText->text());
        EXPECT_EQ(rows[i].ticked, Shown(row.title->_checkbox));
        EXPECT_EQ(rows[i].id, row.stamp->DailyMissionId);
        EXPECT_EQ(rows[i].steps != nullptr, Shown(row.stamp->_progressText->gameObjectPtr()));
        // A ticked row has no expected text to compare, only the hidden steps checked above.
        if (rows[i].steps) {
            EXPECT_EQ(rows[i].steps, row.stamp->_progressText->text());
        }
        EXPECT_NEAR(rows[i].fill, row.stamp->_filledImage->fillAmount(), 1e-4f);
        // Compares the objects, not their texts: the row's prize must be the very text its slot
        // shows.
        EXPECT_EQ(row.prize, row.prizeSlot->_value);
        // A search from the end limited to position 0 gives 0 only if the text starts with the
        // coins. The space after the number matters: "20 " does not match a text that starts with
        // "200".
        EXPECT_EQ(0u, row.prizeSlot->_value->text().rfind(rows[i].coins, 0)) << row.prizeSlot->_value->text();
    }
}

// The small mission banner, placed by a banner content that names its template: it shows in the lobby for
// the running normal set, its completed mark off while missions are left.
TEST_F(RunnerMissionWidgetsTest, ABannerContentNamingTheSmallMissionBannerPlacesItInTheLobby) {
    // Starts from the packaged banner item and changes only its id, content id and template, so
    // the rest of the content stays as the full-size banner has it.
    auto fixture = nlohmann::json::parse(Platform::PackagedAssets::ReadAllText("backend/crm.json"));
    nlohmann::json served = nlohmann::json::array();
    for (const auto& item : fixture) {
        // The default makes an item without an id compare unequal instead of throwing.
        if (item.value("Id", std::string()) == "crm-daily-mission-banner") {
            auto small = item;
            small["Id"] = "crm-daily-mission-small-banner";
            small["Content"]["ContentID"] = "DailyMissionsSmall";
            small["Content"]["PrefabAddress"] = "DailyMissionSmallBanner";
            served.push_back(small);
        }
    }
    // Stops here if the packaged item is gone or doubled, before a wait for a banner that could
    // not come as expected.
    ASSERT_EQ(1u, served.size());
    // Replaces the whole answer before the lobby start, so the small banner is the only content
    // served.
    server.Crm().SetResponse(served.dump());
    ASSERT_TRUE(EnterTheLobbyOnASecondStart()) << Log().Dump();
    ASSERT_TRUE(ClaimTheDaysLoginReward()) << Log().Dump();
    std::shared_ptr<ZiBPlatform::UI::CRM::DailyMissionSmallBanner> banner;
    ASSERT_TRUE(RunUntilAnswered([&] {
        banner = Showing<ZiBPlatform::UI::CRM::DailyMissionSmallBanner>();
        // Waits for the content as well as the object, because the checks below read what the
        // content sets.
        return banner && banner->HasContent() && banner->gameObject().activeInHierarchy();
    })) << Log().Dump();
    EXPECT_EQ("DailyMissionsSmall", banner->ContentID());
    EXPECT_FALSE(Shown(banner->_completedUiContainer)) << "three of the five missions are left";
    // The hidden mark alone does not show that the banner found its mission set; the absence of
    // this error adds that.
    EXPECT_FALSE(Log().Contains(Platform::LogType::Error, "Unable to find dailyMissionSetData"))
        << Log().Dump();
}

} // namespace
