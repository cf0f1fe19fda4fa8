/*
 * Counts displays of CRM content through CRMLocalTrackingService and checks the counts on the
 * items, in the loaded record and in the JSON file it saves. The fixture supplies a fixed clock
 * and, over the bus, a user record whose session count ends up in the results. A test first calls
 * Load, then reports displays with HandleCRMShown, and must wait for saves before it reads the
 * file. The last test leaves the service aside and checks the per-session view counts of
 * ShortTermMetricManager.
 */
#include "Core/Managers/CRM/CRMLocalTrackingService.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/Tracking/ShortTermMetricManager.h"
#include "Platform/Runtime/ClockSource.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

using namespace VIDazedize::Managers::CRM;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::RequestHandler;

namespace {

class CRMLocalTrackingServiceTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        // The clock goes in before a service exists, so day changes and record ages are measured
        // from one known moment.
        Platform::ClockSource::SetCurrent(clock);
        Bus().SetRequestListener(CoreEvents::PersistentUserData::Request_GetPUDObject,
                                 RequestHandler(this, "record", [this](const Platform::ArgsPtr&) {
                                     return Platform::Value(record);
                                 }));
        // The handler above hands out this same object, so setting the field after registering
        // still works. The 4 comes back later as the session of the last display.
        record->SessionCount = 4;
    }
    void TearDown() override {
        // The service goes first, while the fixed clock and the base fixture are still in place.
        service.reset();
        Platform::ClockSource::Reset();
        CoreTestFixture::TearDown();
    }
    // Replaces the earlier service with a new one and runs frames until its load is done. A failed
    // ASSERT leaves just this helper, not the calling test.
    void Load() {
        service = std::make_shared<CRMLocalTrackingService>();
        auto load = service->LoadPersistentData();
        ASSERT_TRUE(Pump([&] { return load.IsCompleted(); }));
    }
    void WaitForSaves() {
        ASSERT_TRUE(Pump([&] { return !service->IsSaving(); }));
    }
    // Gives an empty string when the file does not exist. Call WaitForSaves first, since a display
    // returns while its write is still running.
    std::string FileText() const {
        std::ifstream in(data.File(CRMLocalTrackingService::FileName));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteFile(const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // following Load.
        std::ofstream(data.File(CRMLocalTrackingService::FileName)) << text;
    }
    // The content id becomes the kind. The stored record's ID is the group when there is one,
    // otherwise the item's own id: Item("b", "Two") is saved under "b", while two items of "Group"
    // share one record.
    static std::shared_ptr<CRMContentDTO> Item(std::string id, std::string contentId,
                                               std::string group = {}) {
        auto item = std::make_shared<CRMContentDTO>();
        item->Id = std::move(id);
        item->Content = std::make_shared<CrmContent>();
        item->Content->ContentID = std::move(contentId);
        item->Content->GroupID = std::move(group);
        return item;
    }

    TestSupport::TempDataFolder data;
    // 23:59 local time (UTC here).
    std::shared_ptr<Platform::FixedClockSource> clock =
        std::make_shared<Platform::FixedClockSource>(Platform::DateTime(2026, 3, 1, 23, 59, 0));
    std::shared_ptr<VIDazedize::Managers::LocalSession::PersistentUserDataDTO> record =
        std::make_shared<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>();
    std::shared_ptr<CRMLocalTrackingService> service;
};

TEST_F(CRMLocalTrackingServiceTest, MissingEmptyNullAndBrokenFilesLoadAsAnEmptyRecord) {
    // The null pointer must come first: nothing has been written yet, so that pass loads with no
    // file at all. The text "null" is valid JSON that holds no object.
    for (const char* text : std::initializer_list<const char*>{nullptr, "", "null", "{not json"}) {
        if (text) {
            WriteFile(text);
        }
        Load();
        ASSERT_TRUE(service->StoredRecord());
        EXPECT_TRUE(service->StoredRecord()->CRMPersistentInfo.empty()) << (text ? text : "missing");
        service->Dispose();
    }
}

TEST_F(CRMLocalTrackingServiceTest, ADisplayCountsSessionKindAndKeyAndReachesTheFile) {
    Load();
    auto a = Item("a", "Offer", "Group");
    auto b = Item("b", "Offer", "Group");
    a->DisplayFrequency = 3;
    service->HandleCRMShown(a, true);
    service->HandleCRMShown(b, true);
    EXPECT_EQ(1, service->GetLocalTrackingInfo("a").DisplayCount);
    // The display itself uses up one step of the frequency: 3 leaves 2.
    EXPECT_EQ(2, service->GetLocalTrackingInfo("a").FrequencyCooldown);
    EXPECT_EQ(1, service->GetLocalTrackingInfo("b").DisplayCount);
    EXPECT_EQ(2, b->FETotalDisplayCount) << "the group shares one stored record";
    // Both items have the content id "Offer", so the kind's total is 2 although each item's own
    // count is 1.
    EXPECT_EQ(2, b->FETotalDisplayCountForType);
    EXPECT_EQ(4.0, *b->FELastSessionCountShown);
    WaitForSaves();
    const std::string text = FileText();
    // Finding the text at position 0 pins the start of the file: the kind list comes before the
    // key list, with its fields in this order.
    EXPECT_EQ(
        0u,
        text.find(
            R"({"CRMTypePersistentInfo":[{"CRMType":"Offer","TotalDisplayCount":2}],"CRMPersistentInfo":[{"ID":"Group",)"))
        << text;
    EXPECT_NE(std::string::npos, text.find(R"("IsDirty":false})"));
}

TEST_F(CRMLocalTrackingServiceTest, ABannerCountsItsKeyButNoKind) {
    Load();
    auto banner = Item("s", "Sale");
    banner->Type = CrmType::SaleBanner;
    // Both the type and the false flag differ from the popup displays in the other tests, so this
    // case does not tell which of them selects the banner counters.
    service->HandleCRMShown(banner, false);
    const auto& stored = *service->StoredRecord();
    ASSERT_EQ(1u, stored.CRMPersistentInfo.size());
    EXPECT_EQ(1, stored.CRMPersistentInfo[0].TotalBannerDisplayCount);
    EXPECT_EQ(1, stored.CRMPersistentInfo[0].BannerDisplayCountToday);
    EXPECT_TRUE(stored.CRMTypePersistentInfo.empty());
}

TEST_F(CRMLocalTrackingServiceTest, AfterMidnightTodaysCountStartsAgain) {
    Load();
    auto item = Item("a", "Offer");
    service->HandleCRMShown(item, true);
    EXPECT_EQ(1, *item->FEPopupsShownTodayAmount);
    // 23:59 plus two minutes is 00:01 on 2 March. The date decides, not the time elapsed: today's
    // count restarts at 1 while the total goes on to 2.
    clock->Advance(Platform::TimeSpan::FromMinutes(2));
    service->HandleCRMShown(item, true);
    EXPECT_EQ(1, *item->FEPopupsShownTodayAmount);
    EXPECT_EQ(2, *item->FETotalDisplayCount);
}

TEST_F(CRMLocalTrackingServiceTest, FrequencyZeroNeverBlocks) {
    Load();
    auto item = Item("a", "Offer");
    item->DisplayFrequency = 0;
    service->HandleCRMShown(item, true);
    // The same step that turns 3 into 2 turns 0 into -1; the value is not held at zero.
    EXPECT_EQ(-1, service->GetLocalTrackingInfo("a").FrequencyCooldown);
}

TEST_F(CRMLocalTrackingServiceTest, RecordsOlderThanSevenWholeDaysGoAtLoad) {
    // Against 1 March 23:59, "kept" is 7 days and 23 hours old, which is 7 whole days and stays.
    // "gone" is exactly 8 days old and is dropped.
    WriteFile(R"({"CRMTypePersistentInfo":[{"CRMType":"Old","TotalDisplayCount":9}],"CRMPersistentInfo":[)"
              R"({"ID":"kept","LastDisplayTime":"2026-02-22T00:59:00Z"},)"
              R"({"ID":"gone","LastDisplayTime":"2026-02-21T23:59:00Z"}],"IsDirty":true})");
    Load();
    const auto& stored = *service->StoredRecord();
    ASSERT_EQ(1u, stored.CRMPersistentInfo.size());
    EXPECT_EQ("kept", stored.CRMPersistentInfo[0].ID);
    EXPECT_EQ(1u, stored.CRMTypePersistentInfo.size()) << "kind records are never removed";
    // The file says true, so the flag is cleared by loading and not taken from the text.
    EXPECT_FALSE(stored.IsDirty());
}

// The save works on a copy: a display during it changes nothing of what is written, and one more write
// follows with it.
TEST_F(CRMLocalTrackingServiceTest, ADisplayDuringASaveWritesOnceMoreAfterIt) {
    Load();
    service->HandleCRMShown(Item("a", "One"), true);
    // No frame has run since the display, so its write is still open. The second display has to
    // fall inside that time for the test to mean something.
    ASSERT_TRUE(service->IsSaving());
    service->HandleCRMShown(Item("b", "Two"), true);
    EXPECT_EQ(1, service->WritesStarted());
    WaitForSaves();
    EXPECT_EQ(2, service->WritesStarted());
    const std::string text = FileText();
    EXPECT_NE(std::string::npos, text.find(R"("ID":"b")")) << text;
}

TEST_F(CRMLocalTrackingServiceTest, TheSessionRequestAnswersTheLastDisplaysSession) {
    Load();
    service->InitializeEvents();
    service->HandleCRMShown(Item("a", "One", "G"), true);
    // The group matches although the second id is unknown, and the answer is the record's session
    // count.
    EXPECT_EQ(4.0, Bus().Request<double>(CoreEvents::CRM::Request_LastShownSessionForCRM, std::string("G"),
                                         std::string("other")));
    // With no group and an unknown id the request still answers, with zero.
    EXPECT_EQ(0.0, Bus().Request<double>(CoreEvents::CRM::Request_LastShownSessionForCRM, std::string(),
                                         std::string("none")));
    service->RemoveEventListeners();
    service->RemoveEventRequests();
}

TEST_F(CRMLocalTrackingServiceTest, ShortTermMetricsCountViewsPerContentForTheSession) {
    auto manager = std::make_shared<VIDazedize::Managers::Tracking::ShortTermMetricManager>();
    manager->StartInitializing();
    RunFrames(1);
    ASSERT_TRUE(manager->IsInitialized());
    for (int i = 0; i < 3; ++i) {
        Bus().Trigger(CoreEvents::ShortTermMetrics::Trigger_CRMContentIDUpdated, std::string("Legacy"));
    }
    // An empty content id must leave the count of "Legacy" at 3.
    Bus().Trigger(CoreEvents::ShortTermMetrics::Trigger_CRMContentIDUpdated, std::string());
    EXPECT_EQ(3, Bus().Request<int>(CoreEvents::ShortTermMetrics::Request_CRMContentIDViews,
                                    std::string("Legacy")));
    EXPECT_EQ(
        0, Bus().Request<int>(CoreEvents::ShortTermMetrics::Request_CRMContentIDViews, std::string("Never")));
    // The first manager is disposed before the next one starts, so the zero below comes from the
    // new manager and shows that counts do not outlive it.
    manager->Dispose();
    auto again = std::make_shared<VIDazedize::Managers::Tracking::ShortTermMetricManager>();
    again->StartInitializing();
    RunFrames(1);
    EXPECT_EQ(0, Bus().Request<int>(CoreEvents::ShortTermMetrics::Request_CRMContentIDViews,
                                    std::string("Legacy")));
    again->Dispose();
}

} // namespace
