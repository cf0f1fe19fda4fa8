/*
 * Checks how a progress toast picks the mission to show from a mission set and how it draws the
 * steps of a ladder of targets. The sets come from JSON text, and the choice is tested on its own
 * without building a toast. The other tests build the toast from its template, hand it a set
 * through Initialize, and then call PopupReady, which starts the bar moving. Initialize has to
 * come first, because it sets the progress that the bar moves between.
 */
#include "Scripts/UIScripts/Toasts/DailyMissionToast.h"

#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/UI/UIElementsManager.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>

using namespace VIDazedize::DailyMission;
using VIDazedize::UI::Managers::Toasts::DailyMissionToastDto;
using ZiBPlatform::UI::Toasts::DailyMissionToast;

namespace {

std::shared_ptr<DailyMissionSetData> SetFrom(const std::string& json) {
    return Platform::JsonSerializer::Deserialize<std::shared_ptr<DailyMissionSetData>>(json);
}

constexpr const char* Ladder = R"({"Type":"VideoQuest","Missions":[
    {"Id":"m1","Cumulative":true,"Completed":true,"Progress":1,"Target":1},
    {"Id":"m2","Cumulative":true,"Completed":true,"Progress":3,"Target":3},
    {"Id":"m3","Cumulative":true,"Progress":3,"Target":5}]})";

// For Ladder the open rung is m3, but its progress of 3 has just met m2's target, so index 1 is
// shown. In the second set progress 2 is past the first target of 1, so the open rung at index 1
// is shown. With all complete the last one is taken, and an empty set gives no index.
TEST(DailyMissionToastChoiceTest, ShowsTheRungJustReachedOrTheFirstOpenOne) {
    const std::pair<const char*, std::optional<size_t>> cases[] = {
        {Ladder, 1},
        {R"({"Missions":[{"Completed":true,"Target":1},{"Progress":2,"Target":3},{"Target":5}]})", 1},
        {R"({"Missions":[{"Completed":true,"Target":1},{"Completed":true,"Target":3}]})", 1},
        {R"({"Missions":[{"Progress":0,"Target":1},{"Target":3}]})", 0},
        {R"({"Missions":[]})", std::nullopt},
    };
    for (const auto& [json, expected] : cases) {
        SCOPED_TRACE(json);
        EXPECT_EQ(expected, DailyMissionToast::ChooseMission(*SetFrom(json)));
    }
}

class DailyMissionToastTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        // The event manager is one shared instance, so it is reset before and after each test to
        // keep the state of one test out of the next.
        VIDazedize::Managers::EventManager::Instance().ResetForTests();
        DailyMissionToast::RegisterTemplate();
        root = Platform::Templates::Instantiate(DailyMissionToast::TemplateKey);
        root->SetActive(true);
        toast = root->GetComponent<DailyMissionToast>();
    }
    void TearDown() override {
        root.reset();
        toast.reset();
        LoopFixture::TearDown();
        VIDazedize::Managers::EventManager::Instance().ResetForTests();
    }
    std::shared_ptr<Platform::SceneObject> root;
    std::shared_ptr<DailyMissionToast> toast;
};

TEST_F(DailyMissionToastTest, LaddersStepsAreLaidOutAndTheLastUnitFillsIn) {
    auto dto = std::make_shared<DailyMissionToastDto>();
    dto->DailyMissionSetData = SetFrom(Ladder);
    toast->Initialize(
        Platform::Args::Of(std::static_pointer_cast<VIDazedize::UI::Managers::Toasts::ToastBaseDTO>(dto)));
    EXPECT_EQ(3, toast->CurrentProgress());
    EXPECT_EQ(2, toast->PreviousProgress());
    EXPECT_EQ("5x", toast->_totalTargetText->text());
    // The texts are the gaps between the targets 1, 3 and 5: 1 - 0, 3 - 1 and 5 - 3, while the
    // total shows the last target.
    const char* steps[] = {"1x", "2x", "2x"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(steps[i], toast->_targetTexts[i]->text()) << i;
        EXPECT_TRUE(toast->_targetIcons[i]->gameObject().activeSelf()) << i;
    }
    EXPECT_FALSE(toast->_targetIcons[3]->gameObject().activeSelf()) << "no fourth rung";
    // Markers sit at each target's share of the bar, from its bottom.
    const auto area = toast->_progressBar->ProgressFillSlicedImage()
                          ->gameObject()
                          .GetComponent<Platform::UI::RectTransform>()
                          ->rect();
    EXPECT_FLOAT_EQ(area.yMin() + area.height * 0.6f,
                    toast->_markers[1]->gameObject().transform().localPosition().y);
    // The bar first stands at the previous progress, 2 of 5, and moves to 3 of 5 after PopupReady.
    EXPECT_FLOAT_EQ(0.4f, toast->_progressBar->Value());
    toast->PopupReady();
    AdvanceSeconds(0.5);
    EXPECT_FLOAT_EQ(0.6f, toast->_progressBar->Value());
}

// A set without missions and a null DTO are separate failures with separate messages; PopupReady
// must also cope with a toast that has no mission.
TEST_F(DailyMissionToastTest, WithoutMissionsTheToastLogsAndLeavesItsBar) {
    auto dto = std::make_shared<DailyMissionToastDto>();
    dto->DailyMissionSetData = SetFrom(R"({"Missions":[]})");
    toast->Initialize(
        Platform::Args::Of(std::static_pointer_cast<VIDazedize::UI::Managers::Toasts::ToastBaseDTO>(dto)));
    toast->PopupReady();
    EXPECT_TRUE(
        Log().Contains(Platform::LogType::Error, "The current mission is null. This should not happen."));
    toast->Initialize(Platform::Args::Of(std::shared_ptr<VIDazedize::UI::Managers::Toasts::ToastBaseDTO>()));
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "The dto object is null."));
}

} // namespace
