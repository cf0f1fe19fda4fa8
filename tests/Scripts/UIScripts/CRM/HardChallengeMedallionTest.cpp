/*
 * Checks the hard challenge medallion made from its registered template: the progress fill, the
 * league read from the content's buttons, the level in the lock's tooltip and the time the tooltip
 * stays. The fixture answers the progress request with `progress` and keeps every league asked for
 * in `asked`. Tests that call Init activate the root first and set `progress` or the lock flag
 * before that. LeagueOf and LockedLevel are also called directly, with contents parsed from JSON.
 * The last test looks only at the template of the info popup.
 */
#include "Scripts/UIScripts/CRM/HardChallenge/HardChallengeMedallion.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/CRM/CRMContentDTO.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/CRM/HardChallenge/HardChallengeTemplates.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>

using TGDataAccess::Models::League::LeagueLevel;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::CRM::CRMContentDTO;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::UI::CRM::HardChallengeMedallion;
using ZiBPlatform::UI::CRM::HardChallengeTemplates;

namespace {

// Parsing whole contents keeps the nested button arguments as they arrive: EventArgs is a string
// that itself holds JSON, hence the escaped quotes in the tests.
std::shared_ptr<CRMContentDTO> ContentFrom(const std::string& json) {
    return Platform::JsonSerializer::Deserialize<std::shared_ptr<CRMContentDTO>>(json);
}

class HardChallengeMedallionTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        EventManager::Instance().ResetForTests();
        HardChallengeTemplates::RegisterAll();
        EventManager::Instance().SetRequestListener(
            CoreEvents::LiveopLeague::Request_LiveOpCompletionProgress,
            RequestHandler(this, "progress", [this](const Platform::ArgsPtr& args) {
                // Recorded before the answer, so an empty `asked` proves that no request was made
                // at all.
                asked.push_back(Extensions::GetNextArgAndDispose<LeagueLevel>(args));
                return Platform::Value(progress);
            }));
        root = Platform::Templates::Instantiate(HardChallengeMedallion::TemplateKey);
        medallion = root->GetComponent<HardChallengeMedallion>();
    }
    void TearDown() override {
        medallion.reset();
        root.reset();
        LoopFixture::TearDown();
        EventManager::Instance().ResetForTests();
    }
    std::shared_ptr<Platform::SceneObject> root;
    std::shared_ptr<HardChallengeMedallion> medallion;
    std::vector<LeagueLevel> asked;
    // Completion from 0 to 1, read at the time of the request; a test changes it before Init.
    float progress = 0.0f;
};

TEST_F(HardChallengeMedallionTest, TheFillShowsTheCompletionFromAnEighth) {
    // The fill starts at an eighth and the completion covers the other seven: 0.125 + 0.875 * 0.5
    // = 0.5625, and a full completion gives 1.
    const std::pair<float, float> cases[] = {{0.0f, 0.125f}, {0.5f, 0.5625f}, {1.0f, 1.0f}};
    for (const auto& [given, fill] : cases) {
        progress = given;
        root->SetActive(true);
        medallion->Init(ContentFrom(R"({"Id":"hc","Content":{"LiveOpsCrmContent":{"Buttons":[
            {"Name":"CTAButton","EventId":"LiveopLeague.Trigger_MedallionPressed",
             "EventArgs":"{\"LeagueType\":200,\"CrmContent\":\"hc\"}"}]}}})"));
        EXPECT_FLOAT_EQ(fill, medallion->_progressFill->fillAmount()) << given;
    }
    // Each of the three Inits asks again and does not reuse an earlier answer.
    EXPECT_EQ(std::vector<LeagueLevel>(3, LeagueLevel::LiveOpsHardChallenge), asked);
}

TEST_F(HardChallengeMedallionTest, TheLastCallToActionNamesTheLeagueAndABadOneIsLogged) {
    // The button name is compared without regard to case, so "ctabutton" sets 100 and "Other" with
    // its 5 is passed over. The arguments of the last button cannot be parsed; this is logged and
    // the 100 found before stays.
    const auto content = ContentFrom(R"({"Content":{"LiveOpsCrmContent":{"Buttons":[
        {"Name":"ctabutton","EventArgs":"{\"LeagueType\":100}"},
        {"Name":"Other","EventArgs":"{\"LeagueType\":5}"},
        {"Name":"CTAButton","EventArgs":"{oops"}]}}})");
    EXPECT_EQ(static_cast<LeagueLevel>(100), medallion->LeagueOf(content.get()));
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "HardChallengeMedallion medallion info exception"));
    EXPECT_EQ(LeagueLevel::LiveOpsHardChallenge, medallion->LeagueOf(nullptr)) << "the medallion's own";
}

TEST_F(HardChallengeMedallionTest, TheLockedLevelComesFromTheLockedStateOrIsEleven) {
    struct Case {
        const char* json;
        int level;
    };
    // Without alternate states, or with none at all in the content, the level is 11. The third row
    // passes over the 4 of "Other" and takes the 25 of "LockedState". The last value, "x", is no
    // number and ends at 11 as well.
    const Case cases[] = {
        {R"({"CRMAlternateStates":[]})", 11},
        {R"({})", 11},
        {R"({"CRMAlternateStates":[{"Name":"Other","Filters":[{"Value":"4"}]},
            {"Name":"LockedState","Filters":[{"Value":"25"}]}]})",
         25},
        {R"({"CRMAlternateStates":[{"Name":"lockedstate","Filters":[{"Value":"x"}]}]})", 11},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.json);
        EXPECT_EQ(row.level, medallion->LockedLevel(ContentFrom(row.json).get()));
    }
    // Has to be set before Init, which chooses between the progress and the lock. The content has
    // no alternate states, so the text shows the 11.
    medallion->_isLocked = true;
    root->SetActive(true);
    medallion->Init(ContentFrom(R"({"Id":"hc"})"));
    EXPECT_EQ("Available at\nlevel 11", medallion->_tooltipText->text());
    EXPECT_TRUE(asked.empty()) << "a locked medallion does not ask for progress";
}

TEST_F(HardChallengeMedallionTest, TheLockShowsTheTooltipForItsTimeOut) {
    medallion->_isLocked = true;
    medallion->_lockButton->gameObject().SetActive(true);
    root->SetActive(true);
    medallion->Init(ContentFrom(R"({"Id":"hc"})"));
    // Times run from this press: at 0.3 s the tooltip is fully faded in, at 2.8 s it is still
    // full, and at 3.8 s it is gone.
    medallion->_lockButton->Press();
    AdvanceSeconds(0.3);
    EXPECT_FLOAT_EQ(1.0f, medallion->_tooltipCanvasGroup->alpha());
    AdvanceSeconds(2.5);
    EXPECT_FLOAT_EQ(1.0f, medallion->_tooltipCanvasGroup->alpha()) << "shown for its time-out";
    AdvanceSeconds(1.0);
    EXPECT_FLOAT_EQ(0.0f, medallion->_tooltipCanvasGroup->alpha());
}

} // namespace

namespace {

TEST_F(HardChallengeMedallionTest, TheInfoPopupIsAPanelWithACloseButton) {
    auto info = Platform::Templates::Instantiate(HardChallengeTemplates::TurboChallengeInfoPopupKey);
    auto popup = info->GetComponent<VIDazedize::UI::Managers::Popups::PopupBase>();
    // Stops the test when there is no popup component, since the next line reads the close button
    // through it.
    ASSERT_NE(nullptr, popup);
    ASSERT_NE(nullptr, popup->CloseBtn());
}

} // namespace
