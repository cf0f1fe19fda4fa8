// A message pushed over the WebSocket channel, read as the socket's thread reads it, then its content as
// each action of the table reads it (text, integer, a league level, the daily-mission progress text).
// Whatever the text, nothing raises, a message is queued only with an action, and the payload never reaches
// the log.
#include "Core/Managers/DailyMission/DailyMissionProgressDTO.h"
#include "Core/Managers/WebSocket/WebSocketData.h"
#include "Core/Managers/WebSocket/WebSocketManager.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "FuzzCheck.h"
#include "Platform/Console/Console.h"

#include <cstddef>
#include <cstdint>
#include <string>

using VIDazedize::DailyMission::DailyMissionProgressDTO;
using VIDazedize::Managers::WebSocket::WebSocketData;
using VIDazedize::Managers::WebSocket::WebSocketInbox;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string logged;
    Platform::Console::SetSink(
        [&logged](const Platform::LogRecord& record) { logged += record.message + "\n"; });
    try {
        WebSocketInbox inbox;
        inbox.ReceiveText(text);
        auto message = WebSocketData::Read(text);
        FuzzSupport::Check(inbox.Size() == ((message && !message->Action.empty()) ? 1u : 0u),
                           "a message without an action was queued, or one with an action was not");
        if (message) {
            (void)WebSocketData::ContentText(message->Content);
            (void)WebSocketData::ContentInt(message->Content);
            if (message->Content.IsString()) {
                try {
                    auto progress = VIDazedize::Utils::JsonConvertCustom::DeserializeObject<
                        std::shared_ptr<DailyMissionProgressDTO>>(message->Content.AsString());
                    (void)progress;
                } catch (const std::exception&) {
                    // A progress text that does not read is the service's logged failure.
                }
            }
        }
    } catch (...) {
        FuzzSupport::FailUnexpected("reading a pushed message");
    }
    Platform::Console::Reset();
    FuzzSupport::Check(!FuzzSupport::LogShowsInput(logged, text), "the pushed text reached the log");
    return 0;
}
