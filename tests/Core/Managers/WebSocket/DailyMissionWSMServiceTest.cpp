/*
 * Pushes mission progress through the service over the fixture's bus, with the test answering each
 * request the service makes. JSON text enters at OnMessageReceived and reaches the progress
 * handler as a DTO; that handler's reply, the open popup, the active set and the top screen then
 * decide whether a toast event follows. The handlers read the fixture's fields at the moment they
 * are asked, so a test sets up its scenario by assigning fields before it sends. Delays run on the
 * time the test advances, not on waiting.
 */
#include "Core/Managers/WebSocket/DailyMissionWSMService.h"

#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/DailyMission/DailyMissionDtos.h"
#include "Core/Managers/DailyMission/DailyMissionProgressDTO.h"
#include "Core/Managers/UI/Elements/DailyMissionToastDto.h"
#include "Core/Settings/DailyMissionSettingsBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using VIDazedize::DailyMission::DailyMissionProgressDTO;
using VIDazedize::DailyMission::DailyMissionProgressResponse;
using VIDazedize::DailyMission::DailyMissionSetData;
using VIDazedize::DailyMission::DailyMissionSetType;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::WebSocket::DailyMissionWSMService;
using VIDazedize::UI::Managers::Toasts::DailyMissionToastDto;

namespace {

// The daily-mission manager and the screens answer with small handlers of the test's own.
class DailyMissionWSMServiceTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        settings = std::make_shared<VIDazedize::Settings::DailyMissionSettingsBase>();
        set = std::make_shared<DailyMissionSetData>();
        set->Id = "set-1";
        set->Type = "PickAndMix";
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetDailyMissionSettings,
               [this](const Platform::ArgsPtr&) { return Platform::Value(settings); });
        Answer(CoreEvents::Websocket::Messages::Request_OnDailyMissionProgressEvent,
               [this](const Platform::ArgsPtr& args) {
                   // The DTO travels as the first argument of the request. Storing it before
                   // answering is what lets Send notice that the message has arrived.
                   std::shared_ptr<DailyMissionProgressDTO> progress;
                   args->Items().front().TryGet(progress);
                   received.push_back(progress);
                   auto response = std::make_shared<DailyMissionProgressResponse>();
                   response->IsValid = valid;
                   response->IsLatestMission = latest;
                   return Platform::Value(response);
               });
        Answer(CoreEvents::DailyMission::Request_GetOpenDailyMissionPopup,
               [this](const Platform::ArgsPtr&) { return Platform::Value(openPopupSet); });
        Answer(CoreEvents::DailyMission::Request_GetActiveDailyMissionSetFromId,
               [this](const Platform::ArgsPtr&) { return Platform::Value(set); });
        Answer(CoreEvents::UI::Request_GetLastPushedScreenID,
               [this](const Platform::ArgsPtr&) { return Platform::Value(screen); });
        // A toast event carries the toast's name first and its data second; both are kept, in the
        // order of firing.
        Bus().AddEventListener(CoreEvents::UI::Trigger_PushToast,
                               EventListener(this, "toast", [this](const Platform::ArgsPtr& args) {
                                   std::string name;
                                   std::shared_ptr<DailyMissionToastDto> dto;
                                   args->Items()[0].TryGet(name);
                                   args->Items()[1].TryGet(dto);
                                   toasts.emplace_back(name, dto);
                               }));
        // Created after the handlers above, so a request finds its answer from the service's first
        // moment on.
        service = std::make_shared<DailyMissionWSMService>();
    }
    void TearDown() override {
        // Disposed while the base fixture is still up; the base TearDown comes last.
        service->Dispose();
        service.reset();
        CoreTestFixture::TearDown();
    }

    // The key's own text doubles as the handler's name. The callable must take the argument list
    // and return a Platform::Value.
    template <class F>
    void Answer(VIDazedize::Managers::EventKey key, F answer) {
        Bus().SetRequestListener(key, RequestHandler(this, std::string(key.Text()), answer));
    }

    // Builds a JSON string whose text is itself JSON, which is the form the service accepts; the
    // same data as a parsed object is logged as an error in the last test. The id is spliced in
    // unescaped, so it must hold no quotes or backslashes.
    static Platform::JsonValue Progress(const std::string& setId) {
        return Platform::JsonValue(
            R"({"DailyMissionSetId":")" + setId +
            R"(","DailyMissionId":"m","Title":"Nice","Text":"2 of 3","Progress":0.66,"Completed":false})");
    }

    // Sends the message and waits until the manager's handler has it (its text is read on the pool).
    void Send(const Platform::JsonValue& content) {
        // Counted before the call, so a handler that answers during the call still counts as new.
        const size_t before = received.size();
        service->OnMessageReceived(content);
        ASSERT_TRUE(Pump([&] { return received.size() > before; })) << Log().Dump();
    }

    std::shared_ptr<VIDazedize::Settings::DailyMissionSettingsBase> settings;
    std::shared_ptr<DailyMissionSetData> set;
    // Null means that no mission popup is open.
    std::shared_ptr<DailyMissionSetData> openPopupSet;
    std::shared_ptr<DailyMissionWSMService> service;
    std::vector<std::shared_ptr<DailyMissionProgressDTO>> received;
    std::vector<std::pair<std::string, std::shared_ptr<DailyMissionToastDto>>> toasts;
    std::string screen = "GameplayScreen";
    bool valid = true;
    bool latest = true;
};

} // namespace

TEST_F(DailyMissionWSMServiceTest, OnAGameplayScreenTheToastShowsAboutASecondLater) {
    // Lobby and shop screens count as gameplay screens here, as does the name with the FTUE
    // suffix.
    for (const char* top : {"LobbyScreen", "ShopScreen", "GameplayScreen", "GameplayScreenFTUE"}) {
        SCOPED_TRACE(top);
        screen = top;
        toasts.clear();
        Send(Progress("set-1"));
        // No toast at 0.8 seconds, one at 0.8 + 0.3 = 1.1: the delay must lie between the two,
        // which leaves room for uneven frame steps.
        AdvanceSeconds(0.8);
        EXPECT_TRUE(toasts.empty());
        AdvanceSeconds(0.3);
        ASSERT_EQ(1u, toasts.size());
        EXPECT_EQ("DailySingleMissionToast", toasts[0].first);
        ASSERT_TRUE(toasts[0].second);
        EXPECT_EQ("Nice", toasts[0].second->Title);
        EXPECT_EQ("2 of 3", toasts[0].second->Text);
        EXPECT_EQ(DailyMissionSetType::PickAndMix, toasts[0].second->Type);
        // Compares pointers: the toast must carry the very object the active-set request returned,
        // not an equal copy.
        EXPECT_EQ(set, toasts[0].second->DailyMissionSetData);
    }
    // Compared as text, so the number must come through with its decimals as sent and no
    // floating-point rounding enters the check.
    EXPECT_EQ("0.66", received.back()->Progress.ToString());
}

TEST_F(DailyMissionWSMServiceTest, UnderAnotherScreenEachMessageWaitsForAGameplayScreenToGainFocus) {
    screen = "SettingsScreen";
    Send(Progress("set-1"));
    // The same content twice must count as two messages; nothing merges duplicates.
    Send(Progress("set-1"));
    // Two seconds is well past the toast's delay, so an empty list means held back rather than
    // late.
    AdvanceSeconds(2);
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(2u, service->WaitingCount());
    Bus().Trigger(CoreEvents::UI::Trigger_OnScreenGainFocus, std::string("ProfileScreen"));
    EXPECT_EQ(2u, service->WaitingCount());
    // Gaining focus empties the waiting list at once, but the toasts still take their usual
    // second, hence the further 1.1 seconds before counting them.
    Bus().Trigger(CoreEvents::UI::Trigger_OnScreenGainFocus, std::string("GameplayScreen"));
    EXPECT_EQ(0u, service->WaitingCount());
    AdvanceSeconds(1.1);
    EXPECT_EQ(2u, toasts.size());
}

TEST_F(DailyMissionWSMServiceTest, NoToastForTheOpenSetAnOldMissionOrAnUnknownSet) {
    // Each case spoils one condition and leaves the others good, so a missing toast can be put
    // down to that condition alone.
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"the popup shows the set", [this] { openPopupSet = set; }},
        {"not the latest", [this] { latest = false; }},
        {"not valid", [this] { valid = false; }},
        {"the set is not active", [this] { set = nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        // Send still succeeds in all four cases: the progress reaches the manager's handler even
        // when no toast is to follow.
        Send(Progress("set-1"));
        AdvanceSeconds(1.5);
        EXPECT_TRUE(toasts.empty());
        // Puts back every field a case may have changed. The set is built anew because the last
        // case clears it.
        openPopupSet = nullptr;
        valid = latest = true;
        set = std::make_shared<DailyMissionSetData>();
        set->Id = "set-1";
    }
}

TEST_F(DailyMissionWSMServiceTest, ContentThatIsNotTheProgressTextIsLoggedAndShowsNothing) {
    // An object in place of text fails within the call itself, so the log can be read right after
    // it.
    service->OnMessageReceived(Platform::JsonValue::Parse(R"({"DailyMissionSetId":"set-1"})"));
    EXPECT_TRUE(
        Log().Contains(Platform::LogType::Error, "DailyMissionWSMService OnMessageReceived exception: "));
    service->OnMessageReceived(Platform::JsonValue());
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "Daily Mission WSM | content is null."));
    // Text is decoded on the pool, so this error turns up later and has to be waited for, unlike
    // the two before it.
    service->OnMessageReceived(Platform::JsonValue("not json"));
    ASSERT_TRUE(
        Pump([this] { return Log().Contains(Platform::LogType::Error, "failed to deserialize json."); }));
    // Switched off last, since the messages before it must get past this check to reach their own
    // errors. The service was built earlier and still sees the change.
    settings->DailyMissionEnabled = false;
    service->OnMessageReceived(Progress("set-1"));
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "Daily Mission WSM | !DailyMissionEnabled."));
    AdvanceSeconds(1.5);
    // Not one of the four messages may have got as far as the manager's handler.
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(toasts.empty());
}
