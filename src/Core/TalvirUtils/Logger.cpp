/*
 * Formats console lines with a coloured, bold title and hands web requests to an event instead of
 * printing them.
 */
#include "Core/TalvirUtils/Logger.h"

#include "Platform/Console/Console.h"

namespace VIDazedize::Utils {

Logger::WebrequestLogged& Logger::OnWebrequestLogged() {
    // Constructed on the first call and shared by every later one, so subscribers and
    // LogWebrequest meet at the same event whatever the order of static initialisation.
    static WebrequestLogged event;
    return event;
}

void Logger::LogSuccess(const std::string& title, const std::string& content) {
    // Title "Net" and content "ok" give "<color=#52ff80><b>[Net]</b></color> ok"; the other three
    // differ only in colour.
    Platform::Console::Log("<color=#52ff80><b>[" + title + "]</b></color> " + content);
}

void Logger::LogWarning(const std::string& title, const std::string& content) {
    Platform::Console::Log("<color=#f5a142><b>[" + title + "]</b></color> " + content);
}

void Logger::LogError(const std::string& title, const std::string& content) {
    Platform::Console::Log("<color=red><b>[" + title + "]</b></color> " + content);
}

void Logger::LogInfo(const std::string& title, const std::string& content) {
    Platform::Console::Log("<color=#42c8f5><b>[" + title + "]</b></color> " + content);
}

void Logger::LogWebrequest(RequestType type, const std::string& title, const std::string& url,
                           APIType apiType, const std::string& extra) {
    auto& event = OnWebrequestLogged();
    // With no subscriber the request is dropped without a trace.
    if (event.HasSubscribers()) {
        event.Invoke(type, title, url, apiType, extra);
    }
}

void Logger::InterpretHTTPError(long responseCode) {
    // Any other code, 404 for example, prints nothing.
    if (responseCode == 503) {
        Platform::Console::Log("This may be due to the server being overloaded or down for maintenance.");
    }
}

} // namespace VIDazedize::Utils
