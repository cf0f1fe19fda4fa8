/*
 * Runs the medallion container over the registered banner templates and checks which contents
 * become banners, in which area and order, and when they go again. The fixture answers the bus
 * requests: availability comes from the template registry, a load from a task that is already
 * finished, the contents from the shared `list`. A test fills `list` first and then calls Start,
 * since the content request comes during Start. After that it moves the clock or sends the list
 * again, lets frames pass and reads the children of the two areas. `shown` and `requests` keep
 * what came over the bus in between.
 */
#include "Scripts/UIScripts/CRM/CrmMedallionContainer.h"

#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/CRM/CRMRequestDTOs.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/ClockSource.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Task.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/CRM/CRMBannerBase.h"
#include "Scripts/UIScripts/CRM/CRMTemplates.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace VIDazedize::Managers::CRM;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::UI::CRM::CRMBannerBase;
using ZiBPlatform::UI::CRM::CrmMedallionContainer;
using ZiBPlatform::UI::CRM::CRMTemplates;

namespace {

// The fixed clock starts here and Item counts its dates from it, so a new item is one day into its
// run with one hour left.
const Platform::DateTime Now(2026, 3, 1, 12, 0, 0);

// The container over the real banner templates, on a fixed clock; the content list is the test's.
class CrmMedallionContainerTest : public CoreTests::CoreTestFixture {
protected:
    // Every listener is set before Start activates the container, so the first content request
    // already finds its answer.
    void SetUp() override {
        CoreTestFixture::SetUp();
        Platform::ClockSource::SetCurrent(clock);
        CRMTemplates::RegisterAll();
        // A key counts as available when a template is registered under it. The keys of
        // RegisterAll pass, while "NoSuchTemplate" does not.
        Bus().SetRequestListener(CoreEvents::Assets::Request_IsAssetAvailable,
                                 RequestHandler(this, "available", [](const Platform::ArgsPtr& args) {
                                     return Platform::Value(Platform::Templates::Has(
                                         Extensions::GetNextArgAndDispose<std::string>(args)));
                                 }));
        // The loaded value is the key itself, in a task that is complete from the start, so the
        // load adds no waiting of its own.
        Bus().SetRequestListener(CoreEvents::Assets::Request_LoadAssetByKeyAsync,
                                 RequestHandler(this, "load", [](const Platform::ArgsPtr& args) {
                                     auto key = Extensions::GetNextArgAndDispose<std::string>(args);
                                     return Platform::Value(
                                         Platform::Task<Platform::Value>::FromResult(Platform::Value(key)));
                                 }));
        // The contents travel through the DTO's OnSuccess, called while the request is still
        // running; the returned value carries none of them.
        Bus().SetRequestListener(
            CoreEvents::CRM::Request_GetCRMContentData,
            RequestHandler(this, "content", [this](const Platform::ArgsPtr& args) {
                auto dto = Extensions::GetNextArgAndDispose<std::shared_ptr<CRMDataCacheDTO>>(args);
                ++requests;
                dto->OnSuccess(list);
                return Platform::Value(true);
            }));
        Bus().SetRequestListener(CoreEvents::Authentication::Request_LoggedUserID,
                                 RequestHandler(this, "user", [](const Platform::ArgsPtr&) {
                                     return Platform::Value(std::string("u1"));
                                 }));
        Bus().AddEventListener(CoreEvents::CRM::Trigger_CRMBannerShown,
                               EventListener(this, "shown", [this](const Platform::ArgsPtr& args) {
                                   auto item =
                                       Extensions::GetNextArgAndDispose<std::shared_ptr<CRMContentDTO>>(args);
                                   // A display reported without a content is kept as an empty id,
                                   // so it would fail the comparison in the test instead of
                                   // dereferencing null.
                                   shown.push_back(item ? item->Id : std::string());
                               }));
    }
    void TearDown() override {
        // The root is null when a test never called Start. The frame after the destroy runs while
        // the templates, the clock and the bus are still in place, and the base fixture goes last.
        if (root) {
            Platform::Destroy(root);
        }
        RunFrames(1);
        Platform::Templates::Clear();
        Platform::ClockSource::Reset();
        CoreTestFixture::TearDown();
    }

    // The id also goes into ContentID and Title, so the ids that Order reads from the banners and
    // those that `shown` reads from the contents can be compared with the same strings.
    static std::shared_ptr<CRMContentDTO> Item(const std::string& id, CrmType type, int priority,
                                               const std::string& prefab = CRMTemplates::SalesBanner) {
        auto item = std::make_shared<CRMContentDTO>();
        item->Id = id;
        item->Type = type;
        item->Priority = priority;
        item->StartDate = Now.AddDays(-1);
        item->EndDate = Now.AddHours(1);
        item->Content = std::make_shared<CrmContent>();
        item->Content->ContentID = id;
        item->Content->Title = id;
        item->Content->PrefabAddress = prefab;
        return item;
    }
    void Start() {
        root = Platform::SceneObject::Create("Lobby");
        // The root stays inactive until both areas are assigned, so the container never becomes
        // active without them.
        root->SetActive(false);
        large = Platform::SceneObject::Create("Large", &root->transform());
        small = Platform::SceneObject::Create("Small", &root->transform());
        container = root->AddComponent<CrmMedallionContainer>();
        container->_largeContainer = large;
        container->_smallContainer = small;
        root->SetActive(true);
        RunFrames(2);
    }
    // Reads the ids in child order, which is the order on screen. Children without a banner are
    // passed over, and so are destroyed ones that still hang under the parent.
    std::vector<std::string> Order(const std::shared_ptr<Platform::SceneObject>& parent) const {
        std::vector<std::string> ids;
        for (std::size_t i = 0; i < parent->transform().childCount(); ++i) {
            auto banner = parent->transform().GetChild(i)->gameObject().GetComponent<CRMBannerBase>();
            if (banner && !banner->gameObject().IsDestroyed()) {
                ids.push_back(banner->ContentID());
            }
        }
        return ids;
    }
    // Sends the fixture's own list, so a test edits `list` first and then calls this.
    void Renew() {
        Bus().Trigger(CoreEvents::CRM::Trigger_CRMContentDataRenewed, list);
        RunFrames(2);
    }

    std::shared_ptr<Platform::FixedClockSource> clock = std::make_shared<Platform::FixedClockSource>(Now);
    std::shared_ptr<CRMContentList> list = std::make_shared<CRMContentList>();
    // Null until Start, as are the two areas and the container.
    std::shared_ptr<Platform::SceneObject> root;
    std::shared_ptr<Platform::SceneObject> large;
    std::shared_ptr<Platform::SceneObject> small;
    std::shared_ptr<CrmMedallionContainer> container;
    // Content ids in the order in which the banners reported their display, not in the order of
    // the scene.
    std::vector<std::string> shown;
    int requests = 0;
};

// Eight contents go in and three banners come out. Three fall out by type, one by its Active flag
// and one because its template is not available. The three wrong types have the highest priority,
// 90, so a slip would put them in front.
TEST_F(CrmMedallionContainerTest, OnlyBannerTypesMakeBannersOrderedByPriorityIntoTheirArea) {
    list->push_back(Item("sale", CrmType::Sale, 90));
    list->push_back(Item("announcement", CrmType::Announcement, 90));
    list->push_back(Item("liveops", CrmType::LiveOps, 90));
    list->push_back(Item("low", CrmType::SaleBanner, 10));
    list->push_back(Item("high", CrmType::NewBannerBadge, 50));
    // The template decides the area: the type is the same as that of "low", but the medallion
    // template lands in the small container.
    list->push_back(Item("medal", CrmType::SaleBanner, 5, CRMTemplates::SalesMedallion));
    auto inactive = Item("inactive", CrmType::SaleBanner, 70);
    inactive->Active = false;
    list->push_back(inactive);
    list->push_back(Item("missing", CrmType::SaleBanner, 70, "NoSuchTemplate"));
    Start();
    EXPECT_EQ(1, requests);
    EXPECT_EQ((std::vector<std::string>{"high", "low"}), Order(large));
    EXPECT_EQ((std::vector<std::string>{"medal"}), Order(small));
    // The displays are reported in list order, "low" before "high", although the scene sorts 50
    // before 10.
    EXPECT_EQ((std::vector<std::string>{"low", "high", "medal"}), shown) << "each banner reports its display";
    EXPECT_EQ(3u, container->CompleteList().size()) << "a banner that could not be made leaves the list";
    EXPECT_EQ("high",
              large->transform().GetChild(0)->gameObject().GetComponent<CRMBannerBase>()->ContentID());
}

// The deal's end: "Deal Ended!" and no touches until its remove time, gone within a check after it.
TEST_F(CrmMedallionContainerTest, AnEndedDealSaysSoIgnoresTouchesAndGoesAtItsRemoveTime) {
    auto item = Item("deal", CrmType::SaleBanner, 10);
    // Counted from the end date, so the banner is due for removal at EndDate plus 5 s.
    item->RemoveDuration = Platform::TimeSpan::FromSeconds(5);
    list->push_back(item);
    Start();
    auto banner = container->BannerFor("deal");
    ASSERT_TRUE(banner);
    EXPECT_FALSE(banner->IsDealEndedSet());
    EXPECT_TRUE(banner->_button->IsInteractable());
    // The date and the frames move separately: SetUtcNow changes the time the deal is measured by,
    // and AdvanceSeconds gives the repeated check the chance to see it. The end date itself
    // already counts as ended.
    clock->SetUtcNow(item->EndDate);
    AdvanceSeconds(0.6);
    EXPECT_TRUE(banner->IsDealEndedSet());
    EXPECT_EQ("Deal Ended!", banner->_timerText->text());
    EXPECT_FALSE(banner->_button->IsInteractable());
    EXPECT_FALSE(banner->_canvasGroup->blocksRaycasts());
    // 0.1 s short of the removal. The 0.6 s of frames that follow do not add to the fixed clock,
    // so the banner has to stay.
    clock->SetUtcNow(item->EndDate.AddSeconds(4.9));
    AdvanceSeconds(0.6);
    EXPECT_TRUE(container->BannerFor("deal"));
    // Exactly 5 s after the end is due. The banner then has to be gone from the lookup, the scene
    // and the list of instances alike.
    clock->SetUtcNow(item->EndDate.AddSeconds(5));
    AdvanceSeconds(0.55);
    EXPECT_FALSE(container->BannerFor("deal"));
    EXPECT_TRUE(Order(large).empty());
    EXPECT_TRUE(container->BannerInstances().empty());
}

TEST_F(CrmMedallionContainerTest, ARenewedListWithoutAContentRemovesItsBannerAtOnce) {
    list->push_back(Item("a", CrmType::SaleBanner, 10));
    list->push_back(Item("b", CrmType::SaleBanner, 20));
    Start();
    ASSERT_EQ((std::vector<std::string>{"b", "a"}), Order(large));
    // Index 1 is "b", second in the list although its higher priority puts it first on screen.
    list->erase(list->begin() + 1);
    Renew();
    EXPECT_EQ((std::vector<std::string>{"a"}), Order(large));
    EXPECT_FALSE(container->BannerFor("b"));
    EXPECT_EQ(1, requests) << "the received trigger and the request answer are one first push";
}

// States in order: disabled A, B whose filters fail, C that passes, D never examined.
TEST_F(CrmMedallionContainerTest, TheFirstEnabledStateWhoseFiltersPassChoosesTheTemplate) {
    auto item = Item("stateful", CrmType::SaleBanner, 10);
    // Asks for a user other than "u1", the id the fixture gives for the logged-in user, so a state
    // with this filter fails.
    const UserFilter otherUser{"targetuserfe", FilterCondition::eq, "someone-else", -1};
    // Only C names a banner for the large area; a wrong choice of A, B or D would put a medallion
    // into the small one. A has no filters, so only its false flag keeps it out. The empty filter
    // list of C passes.
    item->CRMAlternateStates = std::vector<CRMStateData>{
        {false, "A", CRMTemplates::SalesMedallion, std::nullopt},
        {true, "B", CRMTemplates::SalesMedallion, std::vector<UserFilter>{otherUser}},
        {true, "C", CRMTemplates::SalesBannerEarly, std::vector<UserFilter>{}},
        {true, "D", CRMTemplates::SalesMedallion, std::nullopt},
    };
    list->push_back(item);
    Start();
    // The chosen state is written into the content itself: its name into CRMState, and its
    // template over the SalesBanner address that Item had set.
    EXPECT_EQ("C", item->Content->CRMState);
    EXPECT_EQ(CRMTemplates::SalesBannerEarly, item->Content->PrefabAddress);
    ASSERT_EQ((std::vector<std::string>{"stateful"}), Order(large));
    EXPECT_TRUE(Order(small).empty());
}

} // namespace
