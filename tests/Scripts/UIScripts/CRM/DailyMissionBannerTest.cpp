/*
 * Checks what the daily mission banner and its small variant show for a mission set, and how they
 * react when the set changes or is not there. The fixture answers the request for the active set
 * from `sets`, by type. A test stores a set, calls Init, then triggers updates on the event
 * manager and reads the texts and the active flags. A type without an entry is answered with null,
 * and this leads to the hidden banner and the logged error.
 */
#include "Scripts/UIScripts/CRM/DailyMissionBanner.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/CRM/CRMContentDTO.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Text.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>

using namespace VIDazedize::DailyMission;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::UI::CRM::DailyMissionBanner;
using ZiBPlatform::UI::CRM::DailyMissionSmallBanner;

namespace {

// Goes through the JSON serializer, so a test writes just the fields that matter to it.
std::shared_ptr<DailyMissionSetData> SetFrom(const std::string& json) {
    return Platform::JsonSerializer::Deserialize<std::shared_ptr<DailyMissionSetData>>(json);
}

// Banners on a scene object, the manager's sets answered from `sets` by type.
class DailyMissionBannerTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        EventManager::Instance().ResetForTests();
        EventManager::Instance().SetRequestListener(
            CoreEvents::DailyMission::Request_GetActiveDailyMissionSet,
            RequestHandler(this, "sets", [this](const Platform::ArgsPtr& args) {
                const auto type = Extensions::GetNextArgAndDispose<DailyMissionSetType>(args);
                const auto found = sets.find(type);
                // The conditional has the type of the set pointer, so a missing type is answered
                // with a null pointer to a set and not with a value of another kind.
                return Platform::Value(found == sets.end() ? nullptr : found->second);
            }));
        root = Platform::SceneObject::Create("Banner");
        banner = root->AddComponent<DailyMissionBanner>();
        banner->_progressText =
            Platform::SceneObject::Create("Progress", &root->transform())->AddComponent<Platform::UI::Text>();
        banner->_notificationDot = Platform::SceneObject::Create("Dot", &root->transform());
        banner->_completedUIContainer = Platform::SceneObject::Create("Completed", &root->transform());
        // The small banner sits on a scene object of its own, outside `root`, so hiding one banner
        // leaves the active flag of the other alone.
        small = Platform::SceneObject::Create("Small")->AddComponent<DailyMissionSmallBanner>();
        small->_completedUiContainer =
            Platform::SceneObject::Create("Done", &small->gameObject().transform());
    }
    void TearDown() override {
        // The banners are released before the base fixture and the event manager are taken down.
        root.reset();
        banner.reset();
        small.reset();
        LoopFixture::TearDown();
        EventManager::Instance().ResetForTests();
    }
    // Content is an empty object and not null, and the end date is a day ahead, so the content has
    // not run out when a banner gets it.
    std::shared_ptr<VIDazedize::Managers::CRM::CRMContentDTO> Content() {
        auto content = std::make_shared<VIDazedize::Managers::CRM::CRMContentDTO>();
        content->Content = std::make_shared<VIDazedize::Managers::CRM::CrmContent>();
        content->EndDate = Platform::DateTime::UtcNow().AddDays(1);
        return content;
    }

    std::map<DailyMissionSetType, std::shared_ptr<DailyMissionSetData>> sets;
    std::shared_ptr<Platform::SceneObject> root;
    std::shared_ptr<DailyMissionBanner> banner;
    std::shared_ptr<DailyMissionSmallBanner> small;
};

TEST_F(DailyMissionBannerTest, ShowsItsSetAndFollowsOnlyUpdatesOfItsType) {
    // Two of the five missions are completed, which gives "2/5"; whether they are collected makes
    // no difference to the count. Mission 2 is completed but not collected, and that lights the
    // dot.
    sets[DailyMissionSetType::Normal] = SetFrom(R"({"Type":"Normal","Missions":[
        {"Completed":true,"Collected":true},{"Completed":true,"Collected":false,"Winnings":{"Coins":5}},
        {"Collected":false},{"Collected":false},{"Collected":false}]})");
    banner->Init(Content());
    EXPECT_EQ("2/5", banner->_progressText->text());
    EXPECT_TRUE(banner->_notificationDot->activeSelf()) << "mission 2 can be claimed";
    EXPECT_FALSE(banner->_completedUIContainer->activeSelf());

    auto other = SetFrom(R"({"Type":"VideoQuest","Missions":[{"Target":5,"Progress":1}]})");
    EventManager::Instance().Trigger(CoreEvents::DailyMission::Trigger_OnDailyMissionSetStateUpdated, other);
    EXPECT_EQ("2/5", banner->_progressText->text()) << "another type's update leaves the banner";

    // Both numbers come from the new set: the total drops from 5 to 3. With everything collected
    // the dot goes out, and with all three completed the completed look comes on.
    auto updated = SetFrom(R"({"Type":"Normal","Missions":[{"Completed":true,"Collected":true},
        {"Completed":true,"Collected":true},{"Completed":true,"Collected":true}]})");
    EventManager::Instance().Trigger(CoreEvents::DailyMission::Trigger_OnDailyMissionSetStateUpdated,
                                     updated);
    EXPECT_EQ("3/3", banner->_progressText->text());
    EXPECT_FALSE(banner->_notificationDot->activeSelf());
    EXPECT_TRUE(banner->_completedUIContainer->activeSelf());

    // The loaded trigger carries a whole state with a list of sets, from which the banner takes
    // the one of its type. The empty mission counts for the total but not as completed, so the
    // text is "1/2".
    auto state = std::make_shared<DailyMissionState>();
    state->ActiveDailyMissionSets.push_back(
        SetFrom(R"({"Type":"Normal","Missions":[{},{"Completed":true}]})"));
    EventManager::Instance().Trigger(CoreEvents::DailyMission::Trigger_OnDailyMissionLoaded, state);
    EXPECT_EQ("1/2", banner->_progressText->text());
}

TEST_F(DailyMissionBannerTest, WithoutItsSetABannerHidesItself) {
    // `sets` is empty here, so both banners get null for their set.
    banner->Init(Content());
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(
        Log().Contains(Platform::LogType::Error,
                       "Error on DailyMissionBanner. Unable to find dailyMissionSetData with type Normal."));
    // Set before Init, because Init asks for the set of this type. The error then names HatTrick,
    // which shows that the field decides the type.
    small->_dailyMissionSetType = DailyMissionSetType::HatTrick;
    small->Init(Content());
    EXPECT_FALSE(small->gameObject().activeSelf());
    EXPECT_TRUE(Log().Contains(
        Platform::LogType::Error,
        "Error on DailyMissionSmallBanner. Unable to find dailyMissionSetData with type HatTrick."));
}

TEST_F(DailyMissionBannerTest, SmallBannerLooksCompletedOnceTheSetIsCollectedOrComplete) {
    // One of two missions completed is not enough for the completed look.
    sets[DailyMissionSetType::Normal] = SetFrom(R"({"Type":"Normal","Missions":[{"Completed":true},{}]})");
    small->Init(Content());
    EXPECT_TRUE(small->gameObject().activeSelf());
    EXPECT_FALSE(small->_completedUiContainer->activeSelf());
    // The only mission in this update is not completed, so the Collected flag of the set alone
    // brings the completed look.
    EventManager::Instance().Trigger(CoreEvents::DailyMission::Trigger_OnDailyMissionSetStateUpdated,
                                     SetFrom(R"({"Type":"Normal","Collected":true,"Missions":[{}]})"));
    EXPECT_TRUE(small->_completedUiContainer->activeSelf());
}

} // namespace
