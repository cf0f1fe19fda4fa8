#pragma once

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/DebugSettingsBase.h"
#include "FuzzCheck.h"
#include "FuzzLoop.h"
#include "Platform/Console/Console.h"
#include "Platform/Sdk/DeepLinks.h"
#include "Scripts/PlatformCore/Managers/Deeplink/ZibDeepLinkManager.h"

#include <memory>
#include <string>
#include <vector>

namespace FuzzSupport {

// The game's deep-link manager, started once on the fuzz loop over a stand-in delivery, with every action
// switched on (the test link's setting, a first session) so that each input goes as far as it can.
struct DeepLinkFuzzManager {
    std::shared_ptr<Platform::LocalDeepLinks> links = std::make_shared<Platform::LocalDeepLinks>();
    std::shared_ptr<ZiBPlatform::Managers::ZibDeepLinkManager> manager =
        std::make_shared<ZiBPlatform::Managers::ZibDeepLinkManager>();
    std::shared_ptr<VIDazedize::Settings::DebugSettingsBase> debug =
        std::make_shared<VIDazedize::Settings::DebugSettingsBase>();
    // The CRM texts injected by the current input.
    std::vector<std::string> injected;

    static DeepLinkFuzzManager& Instance() {
        static DeepLinkFuzzManager instance;
        return instance;
    }

    DeepLinkFuzzManager() {
        using VIDazedize::Events::CoreEvents;
        using VIDazedize::Managers::EventListener;
        using VIDazedize::Managers::RequestHandler;
        auto& app = Loop();
        auto& bus = VIDazedize::Managers::EventManager::Instance();
        debug->AllowStartingThemeTestLinks = true;
        bus.SetRequestListener(CoreEvents::VIDazedizeAppSettings::Request_GetDebugSettings,
                               RequestHandler(debug.get(), "debug", [this](const Platform::ArgsPtr&) {
                                   return Platform::Value(debug);
                               }));
        bus.SetRequestListener(CoreEvents::Authentication::Request_GetIsFirstSession,
                               RequestHandler(debug.get(), "first", [](const Platform::ArgsPtr&) {
                                   return Platform::Value(true);
                               }));
        bus.AddEventListener(CoreEvents::CRM::Trigger_InjectNewCrmData,
                             EventListener(debug.get(), "inject", [this](const Platform::ArgsPtr& args) {
                                 injected.push_back(args->Length() ? *(*args)[0].Peek<std::string>() : "");
                             }));
        Platform::DeepLinks::SetCurrent(links);
        manager->StartInitializing();
        Check(app.RunUntil([this] { return manager->IsInitialized(); }, 100), "the manager did not start");
    }
};

// Every console line written while `run` runs, joined.
template <class Run>
std::string LoggedWhile(Run run) {
    std::string logged;
    Platform::Console::SetSink(
        [&logged](const Platform::LogRecord& record) { logged += record.message + "\n"; });
    run();
    Platform::Console::SetSink([](const Platform::LogRecord&) {});
    return logged;
}

// True when the log shows the value where no name or fixed text of the deep-link managers explains it: a
// value may by chance spell a piece of those ("OneSignalDee"), or run over two of them where a line puts
// them side by side ("exception: the name"). Looked for also as the console writes it (Text::ForLog).
inline bool LogShowsValue(const std::string& logged, const std::string& value, const std::string& link,
                          const std::vector<std::string>& names, std::string_view separators = "&,") {
    if (value.size() < 8) {
        return false;
    }
    const std::string cleaned = Platform::Text::ForLog(value);
    const bool raw = logged.find(value) != std::string::npos;
    const bool clean = cleaned != value && logged.find(cleaned) != std::string::npos;
    if (!raw && !clean) {
        return false;
    }
    static const std::vector<std::string_view> fixedTexts = {"ZibDeepLinkManager",
                                                             "DeepLinkManager",
                                                             "On Deep link",
                                                             "OneSignalDeepLink",
                                                             ". ",
                                                             "No Action",
                                                             "No Grant",
                                                             "No Currency",
                                                             "No Amount",
                                                             "Ignored",
                                                             "contentID",
                                                             "prefabAddress",
                                                             "AppsFlyer",
                                                             "TestStartingTheme",
                                                             "Deep link refused (",
                                                             ": longer than 2048 characters",
                                                             "it holds a control character",
                                                             "more than 32 parameters",
                                                             "the parameter ",
                                                             "the name ",
                                                             " is given twice",
                                                             " is given already",
                                                             "action failed",
                                                             "Cannot Parse target URL '",
                                                             "' - exception: ",
                                                             "deep_link_value",
                                                             "deep_link_sub1",
                                                             "Theme"};
    // The scrubbed link and the names, also as the console writes them.
    std::vector<std::string> texts = {Platform::DeepLinks::WithoutValues(link, separators)};
    texts.insert(texts.end(), names.begin(), names.end());
    const size_t given = texts.size();
    for (size_t i = 0; i < given; ++i) {
        texts.push_back(Platform::Text::ForLog(texts[i]));
    }
    std::vector<std::string_view> known = fixedTexts;
    known.insert(known.end(), texts.begin(), texts.end());
    const auto explained = ExplainedBytes(logged, known);
    return (raw && ShownUnexplained(logged, value, explained)) ||
           (clean && ShownUnexplained(logged, cleaned, explained));
}

} // namespace FuzzSupport
