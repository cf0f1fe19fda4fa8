/*
 * Checks how a BaseRequestDTO fills itself when it is constructed: the session id and the user
 * come from listeners on the bus, the time from the clock, and the request index from the
 * Networking singleton. A posted body with a session takes the current index and moves the
 * singleton's on; other bodies only read it. The fixture therefore resets the singleton around
 * each test and fixes the clock, and Answer() has to install the listeners before a body is built.
 * The last test checks the JSON of a derived body.
 */
#include "Core/Networking/BaseRequestDTO.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Networking/Networking.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/ClockSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

using namespace Platform;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Network::BaseRequestDTO;
using VIDazedize::Network::Networking;

namespace {

// A body as the framework's features derive them.
class ScoreRequestDTO : public BaseRequestDTO {
public:
    using BaseRequestDTO::BaseRequestDTO;
    int Score = 0;
    // Lists only the class's own field; the base fields come from BaseRequestDTO and are written
    // before it.
    JSON_FIELDS_DERIVED(ScoreRequestDTO, BaseRequestDTO, Score)
};

class BaseRequestDTOTest : public CoreTests::CoreTestFixture {
protected:
    // The index lives in a singleton, so each test has to start it from 0. The fixed clock makes
    // ClientUtcNow a value that can be compared exactly.
    void SetUp() override {
        CoreTestFixture::SetUp();
        Networking::Instance().ResetForTests();
        clock = std::make_shared<FixedClockSource>(DateTime(2024, 3, 5, 10, 30, 0, DateTimeKind::Utc));
        ClockSource::SetCurrent(clock);
    }
    void TearDown() override {
        Networking::Instance().ResetForTests();
        CoreTestFixture::TearDown();
    }

    // The session id answer (an empty optional leaves the key without a handler) and the logged user.
    void Answer(std::optional<std::string> sessionId, std::optional<std::string> userId) {
        if (sessionId) {
            // The handler owns a copy of the id, since it is called long after this method's
            // argument is gone.
            Bus().SetRequestListener(CoreEvents::Session::Request_GetCurrentSessionID,
                                     RequestHandler([id = *sessionId](const ArgsPtr&) { return Value(id); }));
        }
        if (userId) {
            auto user = std::make_shared<VIDazedize::Managers::Auth::User>();
            user->UserId = *userId;
            Bus().SetRequestListener(CoreEvents::Authentication::Request_LoggedUser,
                                     RequestHandler([user](const ArgsPtr&) { return Value(user); }));
        }
    }

    std::shared_ptr<FixedClockSource> clock;
};

} // namespace

// The first body takes 0 and the second 1, which leaves the singleton at 2. The body that is not
// posted reads that 2 and leaves it alone.
TEST_F(BaseRequestDTOTest, APostedBodyWithASessionTakesTheIndexAndMovesItOn) {
    Answer("session-1", "user-7");
    BaseRequestDTO first(Bus(), true);
    BaseRequestDTO second(Bus(), true);
    EXPECT_EQ(0, first.RequestIndex);
    EXPECT_EQ(1, second.RequestIndex);
    EXPECT_EQ(2, Networking::Instance().RequestIndex);
    EXPECT_EQ("session-1", first.SessionId);
    EXPECT_EQ("user-7", first.UserId);
    EXPECT_EQ(clock->UtcNow(), first.ClientUtcNow);
    EXPECT_FALSE(first.IsTest);

    BaseRequestDTO notPosted(Bus(), false);
    EXPECT_EQ(2, notPosted.RequestIndex);
    EXPECT_EQ(2, Networking::Instance().RequestIndex) << "only posted bodies move the index";

    // Dispose() sets the index back, so the next posted body takes 0 and not 2.
    Networking::Instance().Dispose();
    EXPECT_EQ(0, BaseRequestDTO(Bus(), true).RequestIndex) << "the restart's reset starts the index again";
}

TEST_F(BaseRequestDTOTest, WithoutASessionNothingMovesTheIndex) {
    struct Case {
        const char* name;
        std::optional<std::string> sessionId;
        std::optional<std::string> expectedSession;
    };
    // An empty id counts as no session for the index, yet it is kept in the body as "" and not
    // turned into null.
    for (const auto& c : {Case{"no handler", std::nullopt, std::nullopt}, Case{"empty id", "", ""}}) {
        // Listeners stay on the bus from row to row, so "no handler" is only true after a reset.
        Bus().ResetForTests();
        // A start other than 0 tells an index left alone from one that was reset.
        Networking::Instance().RequestIndex = 4;
        Answer(c.sessionId, std::nullopt);
        BaseRequestDTO body(Bus(), true);
        EXPECT_EQ(4, body.RequestIndex) << c.name;
        EXPECT_EQ(4, Networking::Instance().RequestIndex) << c.name;
        EXPECT_EQ(c.expectedSession, body.SessionId) << c.name;
        EXPECT_EQ(std::nullopt, body.UserId) << c.name << ": no logged user";
    }
}

TEST_F(BaseRequestDTOTest, TheBodyIsWrittenUnderItsFieldNamesBaseFieldsIncluded) {
    Answer("s", std::nullopt);
    ScoreRequestDTO body(Bus(), true);
    body.Score = 12;
    auto json = VIDazedize::Utils::JsonConvertCustom::SerializeObject(body);
    ASSERT_TRUE(json.has_value());
    // RequestIndex is the 0 this body took, though the singleton has moved on. The missing user is
    // written as null and not left out, and the UTC time ends in Z.
    EXPECT_EQ(R"({"RequestIndex":0,"SessionId":"s","UserId":null,"ClientUtcNow":"2024-03-05T10:30:00Z",)"
              R"("IsTest":false,"Score":12})",
              *json);
}
