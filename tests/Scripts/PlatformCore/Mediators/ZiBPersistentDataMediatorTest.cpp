/*
 * Sends the game's user events and requests over the bus and checks that the mediator passes them
 * through to the saved user record. One fixture answers the record request with a record the tests
 * can inspect or replace, the other leaves that request without a listener. Both count the save
 * triggers, so a test can tell a changed field from one that was also sent to be saved. Setters
 * are expected to change one field and ask for one save, requests to read without saving.
 */
#include "Scripts/PlatformCore/Mediators/ZiBPersistentDataMediator.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/Exceptions.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace Platform;
using namespace VIDazedize::Managers;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::Mediators::ZiBPersistentDataMediator;
using ZiBPlatform::PersistentData::ZiBPersistentUserDataDTO;
using User = ZiBPlatform::Events::ZiBPlatformEvents::User;

namespace {

// A live mediator over one shared record, with the saves it asked for counted.
class ZiBPersistentDataMediatorTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        record = std::make_shared<ZiBPersistentUserDataDTO>();
        Bus().SetRequestListener(
            CoreEvents::PersistentUserData::Request_GetPUDObject,
            RequestHandler(this, "record", [this](const ArgsPtr&) { return Value(record); }));
        Bus().AddEventListener(CoreEvents::PersistentUserData::Trigger_SavePUDObject,
                               EventListener([this](const ArgsPtr&) { ++saves; }));
        mediator = std::make_shared<ZiBPersistentDataMediator>();
        mediator->InitializeEvents();
    }

    std::shared_ptr<ZiBPersistentUserDataDTO> record;
    std::shared_ptr<ZiBPersistentDataMediator> mediator;
    int saves = 0;
};

// A mediator with no record to give: the user-data manager has not answered yet.
class ZiBPersistentDataMediatorWithoutRecordTest : public CoreTests::CoreTestFixture {
protected:
    // No listener for the record request is set here, which is what leaves the mediator without a
    // record.
    void SetUp() override {
        CoreTestFixture::SetUp();
        Bus().AddEventListener(CoreEvents::PersistentUserData::Trigger_SavePUDObject,
                               EventListener([this](const ArgsPtr&) { ++saves; }));
        mediator = std::make_shared<ZiBPersistentDataMediator>();
        mediator->InitializeEvents();
    }

    std::shared_ptr<ZiBPersistentDataMediator> mediator;
    int saves = 0;
};

} // namespace

TEST_F(ZiBPersistentDataMediatorTest, ANewRecordAnswersLevelOneAndASetLevelIsKeptAndSaved) {
    EXPECT_EQ(1, Bus().Request<int>(User::Request_CurrentLevel));
    Bus().Trigger(User::Trigger_SetCurrentLevel, 5);
    EXPECT_EQ(5, record->CurrentLevel);
    EXPECT_EQ(5, Bus().Request<int>(User::Request_CurrentLevel));
    EXPECT_EQ(1, saves);
}

TEST_F(ZiBPersistentDataMediatorTest, EachSetterChangesItsOwnFieldAndItsRequestAnswersIt) {
    // Flags read as 0 or 1 here.
    using Field = std::function<int(const ZiBPersistentUserDataDTO&)>;
    // Each row pairs a trigger with the request that should answer it and a reader for the field
    // behind both. A new setter is covered by adding a row, which also puts its field under the
    // check that other setters leave it alone.
    const struct {
        const char* name;
        EventKey trigger;
        EventKey request;
        Value value;
        int expected;
        Field field;
    } cases[] = {
        {"current level", User::Trigger_SetCurrentLevel, User::Request_CurrentLevel, Value(12), 12,
         [](const ZiBPersistentUserDataDTO& r) { return r.CurrentLevel; }},
        {"replay level", User::Trigger_SetCurrentReplayModeLevel, User::Request_CurrentReplayModeLevel,
         Value(7), 7, [](const ZiBPersistentUserDataDTO& r) { return r.CurrentReplayModeLevel; }},
        {"replay mode", User::Trigger_SetIsReplayModeActive, User::Request_IsReplayModeActive, Value(true), 1,
         [](const ZiBPersistentUserDataDTO& r) { return int(r.IsReplayModeActive); }},
        {"snow popup", User::Trigger_SetHasSeenSnowFeatureFtuePopup,
         User::Request_HasSeenSnowFeatureFtuePopup, Value(true), 1,
         [](const ZiBPersistentUserDataDTO& r) { return int(r.HasSeenSnowFeatureFtuePopup); }},
        {"ice popup", User::Trigger_SetHasSeenIceFeatureFtuePopup, User::Request_HasSeenIceFeatureFtuePopup,
         Value(true), 1, [](const ZiBPersistentUserDataDTO& r) { return int(r.HasSeenIceFeatureFtuePopup); }},
    };
    // Untouched defaults, the measure for the fields a setter must leave alone.
    const ZiBPersistentUserDataDTO fresh;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each row, since the flags and levels set by earlier rows would
        // otherwise show up as unwanted changes.
        record = std::make_shared<ZiBPersistentUserDataDTO>();
        saves = 0;
        // Wraps the row's value as it is, so the mediator receives an int or a bool just as a
        // typed trigger would send it.
        Bus().Trigger(c.trigger, Args::Of(c.value));
        EXPECT_EQ(1, saves);
        EXPECT_EQ(c.expected, c.field(*record));
        for (const auto& other : cases) {
            // Both loops run by reference over the same array, so comparing addresses leaves out
            // exactly the row under test.
            if (&other != &c) {
                EXPECT_EQ(other.field(fresh), other.field(*record)) << other.name << " must not change";
            }
        }
        // The answer has the field's own type: an int for levels, a bool for flags.
        Value answer;
        ASSERT_TRUE(Bus().Request(c.request, answer, std::make_shared<Args>()));
        EXPECT_EQ(c.value.Type(), answer.Type());
        int asInt = -1;
        bool asBool = false;
        // Tries int first, then bool. The answer 12 gives 12 and true gives 1; any other type
        // gives -1, which no row expects.
        EXPECT_EQ(c.expected, answer.TryGet(asInt) ? asInt : (answer.TryGet(asBool) ? int(asBool) : -1));
    }
}

// The three values equal the defaults of a new record, yet three saves are counted: a setter does
// not compare before it asks for a save.
TEST_F(ZiBPersistentDataMediatorTest, SettingAFlagToTheValueItHasStillAsksForASave) {
    Bus().Trigger(User::Trigger_SetHasSeenSnowFeatureFtuePopup, false);
    Bus().Trigger(User::Trigger_SetIsReplayModeActive, false);
    Bus().Trigger(User::Trigger_SetCurrentLevel, 1);
    EXPECT_EQ(3, saves);
    EXPECT_FALSE(record->HasSeenSnowFeatureFtuePopup);
}

TEST_F(ZiBPersistentDataMediatorTest, TheReplayRankIsOneOnANewRecordAndFollowsTheRecord) {
    EXPECT_EQ(1, Bus().Request<int>(User::Request_ReplayRank));
    record->RMTC = 4; // the game manager changes it on the record itself
    EXPECT_EQ(4, Bus().Request<int>(User::Request_ReplayRank));
    // Reading the rank, even after it has changed, asks for no save.
    EXPECT_EQ(0, saves);
}

TEST_F(ZiBPersistentDataMediatorTest, EveryOperationTakesTheRecordAfresh) {
    Bus().Trigger(User::Trigger_SetCurrentLevel, 9);
    // Keeps the first record alive after the swap, so the last check can show that the later set
    // did not reach it: it still holds 9 while the new one holds 3.
    auto first = record;
    record = std::make_shared<ZiBPersistentUserDataDTO>(); // a restart loaded the record again
    EXPECT_EQ(1, Bus().Request<int>(User::Request_CurrentLevel));
    Bus().Trigger(User::Trigger_SetCurrentLevel, 3);
    EXPECT_EQ(3, record->CurrentLevel);
    EXPECT_EQ(9, first->CurrentLevel);
}

TEST_F(ZiBPersistentDataMediatorTest, TheArgumentCursorIsReleasedForTheListenersAfterIt) {
    int seenAfter = 0;
    // Added after the mediator's own listener, so it reads the same arguments second. It gets 6
    // only if the mediator has released the cursor back to the first argument.
    Bus().AddEventListener(User::Trigger_SetCurrentLevel, EventListener([&](const ArgsPtr& args) {
                               seenAfter = Extensions::GetNextArgAndDispose<int>(args);
                           }));
    Bus().Trigger(User::Trigger_SetCurrentLevel, 6);
    EXPECT_EQ(6, seenAfter);
}

// There is no conversion between types: the text "5" is not taken as a level, nor the number 1 as
// a flag. The exception passes through the trigger call to its caller, before any field is written
// or a save is asked for.
TEST_F(ZiBPersistentDataMediatorTest, AnArgumentOfAnotherTypeRaisesToTheFirerAndChangesNothing) {
    EXPECT_THROW(Bus().Trigger(User::Trigger_SetCurrentLevel, std::string("5")), NullReferenceException);
    EXPECT_THROW(Bus().Trigger(User::Trigger_SetIsReplayModeActive, 1), NullReferenceException);
    EXPECT_EQ(1, record->CurrentLevel);
    EXPECT_FALSE(record->IsReplayModeActive);
    EXPECT_EQ(0, saves);
}

TEST_F(ZiBPersistentDataMediatorTest, RemovedRecordsNoLongerAnswer) {
    mediator->RemoveEventListeners();
    mediator->RemoveEventRequests();
    Bus().Trigger(User::Trigger_SetCurrentLevel, 5);
    EXPECT_EQ(1, record->CurrentLevel);
    // With no listener left the typed request gives the default of int, 0, where a live mediator
    // would answer 1 for a new record.
    EXPECT_EQ(0, Bus().Request<int>(User::Request_ReplayRank));
}

// Having no record must not raise: the setters ask for no save and the requests answer with an
// empty value.
TEST_F(ZiBPersistentDataMediatorWithoutRecordTest, WithoutARecordEachOperationLogsAnErrorAndDoesNothing) {
    int seenAfter = 0;
    Bus().AddEventListener(User::Trigger_SetCurrentLevel, EventListener([&](const ArgsPtr& args) {
                               seenAfter = Extensions::GetNextArgAndDispose<int>(args);
                           }));
    Bus().Trigger(User::Trigger_SetCurrentLevel, 5);
    Bus().Trigger(User::Trigger_SetCurrentReplayModeLevel, 5);
    Bus().Trigger(User::Trigger_SetIsReplayModeActive, true);
    Bus().Trigger(User::Trigger_SetHasSeenSnowFeatureFtuePopup, true);
    Bus().Trigger(User::Trigger_SetHasSeenIceFeatureFtuePopup, true);
    EXPECT_EQ(0, saves);
    EXPECT_EQ(5, seenAfter) << "the argument is still read and released";
    for (EventKey request :
         {User::Request_CurrentLevel, User::Request_CurrentReplayModeLevel, User::Request_IsReplayModeActive,
          User::Request_ReplayRank, User::Request_HasSeenSnowFeatureFtuePopup,
          User::Request_HasSeenIceFeatureFtuePopup}) {
        // Starts out holding a value, so finding it empty afterwards proves that the answer was
        // written. The request still returns true, because a listener did handle it.
        Value answer(1);
        EXPECT_TRUE(Bus().Request(request, answer, std::make_shared<Args>())) << request.Text();
        EXPECT_FALSE(answer.HasValue()) << request.Text();
    }
    // One error for each operation: five triggers and six requests.
    EXPECT_EQ(11u, Log().Count(LogType::Error, "no saved user record")) << Log().Dump();
}
