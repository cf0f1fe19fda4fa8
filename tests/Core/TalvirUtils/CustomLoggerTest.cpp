/*
 * Checks the text and the filtering of two loggers by reading back the records that the fixture's
 * log captured. CustomLogger puts the coloured name of the logging class before the message, while
 * Logger writes titled lines and passes web requests on to subscribers. One test calls
 * SetupLogger, which narrows what reaches the console from then on, so its subscription and its
 * counts are arranged around that call.
 */
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/CoreTestFixture.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/Logger.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace Platform;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Logger;

namespace {

class CustomLoggerTest : public CoreTests::CoreTestFixture {};

class BaseService {
public:
    // The virtual destructor makes the class polymorphic, so a name taken from the object's
    // runtime type would be DerivedService even for Fail. That lets the test tell the runtime type
    // from the class that contains the code.
    virtual ~BaseService() = default;
    void Fail() { CustomLogger::LogError(this, "base failed"); }
};
class DerivedService : public BaseService {
public:
    void FailHere() { CustomLogger::LogError(this, "derived failed"); }
};

} // namespace

TEST_F(CustomLoggerTest, ErrorLinesNameTheClassWhoseCodeLogs) {
    DerivedService service;
    // The object is a DerivedService, but inside Fail the pointer passed on is a BaseService
    // pointer, and that type gives the name.
    service.Fail();
    service.FailHere();
    auto errors = Log().Records(LogType::Error);
    ASSERT_EQ(2u, errors.size());
    EXPECT_EQ("<color=cyan>BaseService: </color><color=#FF0000>base failed</color>", errors[0].message);
    EXPECT_EQ("BaseService", errors[0].callerType);
    EXPECT_EQ("<color=cyan>DerivedService: </color><color=#FF0000>derived failed</color>", errors[1].message);

    CustomLogger::LogError(typeid(DerivedService), "by type");
    EXPECT_TRUE(Log().Contains(LogType::Error, "<color=cyan>DerivedService: </color>"));
}

TEST_F(CustomLoggerTest, LogExceptionWritesCaughtErrorWithTheErrorsFullText) {
    DerivedService service;
    CustomLogger::LogException(&service, std::invalid_argument("x"));
    auto errors = Log().Records(LogType::Error);
    ASSERT_EQ(1u, errors.size());
    // Only a part is searched for, since the prefix and colour tags surround it. The scope marks
    // of the C++ type name appear as a dot.
    EXPECT_NE(std::string::npos, errors[0].message.find("Caught Error std.invalid_argument: x"));
}

TEST_F(CustomLoggerTest, InfoAndWarningLinesAreLeftOutOfThisBuild) {
    DerivedService service;
    CustomLogger::LogWarning(&service, "warn");
    CustomLogger::Log(&service, "info", Color::green());
    CustomLogger::Log(typeid(DerivedService), "info");
    EXPECT_TRUE(Log().Empty());
    // The format functions are checked directly because the lines they build are not written in
    // this build.
    EXPECT_EQ("<color=cyan>N: </color><color=#00FF00>T</color>",
              CustomLogger::FormatInfo("N", "T", Color::green()));
    EXPECT_EQ("<color=cyan>N: </color><color=#FFFF00>T</color>", CustomLogger::FormatWarning("N", "T"));
}

TEST_F(CustomLoggerTest, AfterSetupOnlyErrorAndExceptionRecordsReachTheConsole) {
    int hookSaw = 0;
    Console::LogMessageReceived() += [&](const LogRecord&) { ++hookSaw; };
    CustomLogger::SetupLogger();
    // Nobody answers this request, which makes the bus write lines of its own for the filter to
    // drop.
    VIDazedize::Managers::EventManager::Instance().Request<int>("Test.Request_Missing");
    Logger::LogInfo("title", "dropped too");
    EXPECT_TRUE(Log().Empty()) << "the bus's warning and info lines are dropped";
    EXPECT_EQ(0, hookSaw);

    DerivedService service;
    service.FailHere();
    Console::LogException(std::runtime_error("kept"));
    EXPECT_EQ(1u, Log().Count(LogType::Error));
    EXPECT_EQ(1u, Log().Count(LogType::Exception));
    // One error and one exception; the dropped lines did not reach the subscriber either.
    EXPECT_EQ(2, hookSaw);
}

TEST_F(CustomLoggerTest, RequestLoggerFormatsAndTracesRequests) {
    Logger::LogSuccess("Login", "ok");
    Logger::LogError("Login", "bad");
    Logger::InterpretHTTPError(503);
    Logger::InterpretHTTPError(500);
    // Logger::LogError writes an info record, not an error one, so its line is found here. Four
    // calls give three lines because status 500 adds no hint, unlike 503.
    auto lines = Log().Records(LogType::Info);
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ("<color=#52ff80><b>[Login]</b></color> ok", lines[0].message);
    EXPECT_EQ("<color=red><b>[Login]</b></color> bad", lines[1].message);
    EXPECT_EQ("This may be due to the server being overloaded or down for maintenance.", lines[2].message);

    std::string traced;
    int owner = 0;
    // The handler is kept in a variable so that the same one can be removed again after the call.
    Logger::WebrequestLogged::Handler handler(
        &owner, "trace",
        [&](Logger::RequestType type, const std::string& title, const std::string& url, Logger::APIType,
            const std::string&) {
            traced = title + " " + url + " " + std::to_string(static_cast<int>(type));
        });
    Logger::OnWebrequestLogged() += handler;
    Logger::LogWebrequest(Logger::RequestType::POST, "login", "/be/login", Logger::APIType::Client, "");
    Logger::OnWebrequestLogged() -= handler;
    EXPECT_EQ("login /be/login 1", traced);
}
