/*
 * Stands in for the managers around the journey and pachinko code by answering their bus requests
 * from plain public fields and recording what they trigger. A test changes the fields to set a
 * scene and reads the logs to see the outcome, without any real currency, popup or analytics code.
 * The handlers are installed once, before the managers start, and read the fields at the moment of
 * each call, so later changes take effect at once. They hold a pointer to this object, which
 * therefore has to stay in place for as long as events may reach it.
 */
#pragma once

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/JourneySettingsBase.h"
#include "Core/Settings/PachinkoSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/Decimal.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace JourneyTests {

// The neighbours the journey and pachinko managers talk to, as small handlers: the saved record (with a
// save counter), the balances (set and incremented), both settings categories, the network time, and a log
// of the analytics events, popups, CRM popups and closings they fire.
class JourneyTestBus {
public:
    using CurrencyType = VIDazedize::Managers::Currencies::CurrencyType;
    using Events = VIDazedize::Events::CoreEvents;

    // One fired analytics event, copied out of the event's arguments so that it can be inspected
    // after those have been disposed.
    struct Analytic {
        std::string name;
        VIDazedize::Managers::Analytics::PropertyLogList properties;
        // Tells an event sent with a property list from one sent with the name alone; an empty
        // list would look the same in both cases.
        bool hasProperties = false;
    };

    // Handed out as a shared pointer, so the managers and the test work on the same record. To
    // simulate a reload, replace the contents and not the pointer, or holders of the old pointer
    // would go on using stale data.
    std::shared_ptr<ZiBPlatform::PersistentData::ZiBPersistentUserDataDTO> record =
        std::make_shared<ZiBPlatform::PersistentData::ZiBPersistentUserDataDTO>();
    std::shared_ptr<VIDazedize::Settings::PachinkoSettingsBase> pachinkoSettings =
        std::make_shared<VIDazedize::Settings::PachinkoSettingsBase>();
    std::shared_ptr<VIDazedize::Settings::JourneySettingsBase> journeySettings =
        std::make_shared<VIDazedize::Settings::JourneySettingsBase>();
    // A fixed instant keeps the tests independent of the real date. Whether a journey has ended is
    // judged against this value, and a test moves it to make time pass.
    Platform::DateTime now = Platform::DateTime(2026, 6, 1, 12, 0, 0, Platform::DateTimeKind::Utc);
    std::map<CurrencyType, Platform::Decimal> balances;
    // Keeps each explicit set in order, apart from the resulting balance. Setting zero on a
    // balance that is already zero would not show in the map, but it does here.
    std::vector<std::pair<CurrencyType, Platform::Decimal>> setBalances;
    int saves = 0;
    std::vector<Analytic> analytics;
    std::vector<std::string> crmPopups;
    std::vector<std::string> popups;
    int crmPopupClosed = 0;

    // Requests have one answering handler per key, while triggers are observed through added
    // listeners. The key's text also names the request handler.
    void Install() {
        using VIDazedize::Managers::EventListener;
        using VIDazedize::Managers::RequestHandler;
        using VIDazedize::Utils::Extensions;
        auto& bus = VIDazedize::Managers::EventManager::Instance();
        // The callable is taken by value and passed on to the handler, so it outlives this
        // function. What it captures is the object itself, not the local names used here.
        const auto answer = [&](VIDazedize::Managers::EventKey key, auto fn) {
            bus.SetRequestListener(key, RequestHandler(this, std::string(key.Text()), fn));
        };
        answer(Events::PersistentUserData::Request_GetPUDObject,
               [this](const Platform::ArgsPtr&) { return Platform::Value(record); });
        answer(Events::VIDazedizeAppSettings::Request_GetPachinkoSettings,
               [this](const Platform::ArgsPtr&) { return Platform::Value(pachinkoSettings); });
        answer(Events::VIDazedizeAppSettings::Request_GetJourneySettings,
               [this](const Platform::ArgsPtr&) { return Platform::Value(journeySettings); });
        // The time is wrapped when the request arrives, so moving it between two starts needs no
        // new installation.
        answer(Events::Time::Request_NetworkTime,
               [this](const Platform::ArgsPtr&) { return Platform::Value(now); });
        // Looking up a currency that no test has set creates its entry with a default amount, so
        // the managers get an answer for any currency.
        answer(Events::Currencies::Request_CurrencyBalance, [this](const Platform::ArgsPtr& args) {
            return Platform::Value(balances[Extensions::GetNextArgAndDispose<CurrencyType>(args)]);
        });
        bus.AddEventListener(Events::PersistentUserData::Trigger_SavePUDObject,
                             EventListener([this](const Platform::ArgsPtr&) { ++saves; }));
        bus.AddEventListener(Events::Currencies::Trigger_SetBalance,
                             EventListener([this](const Platform::ArgsPtr& args) {
                                 // Arguments are taken in the order they were sent, and the last
                                 // read also disposes them. Two separate statements keep that
                                 // order fixed, which two reads inside one call expression would
                                 // not guarantee.
                                 const auto type = Extensions::GetNextArg<CurrencyType>(args);
                                 const auto value = Extensions::GetNextArgAndDispose<Platform::Decimal>(args);
                                 setBalances.emplace_back(type, value);
                                 balances[type] = value;
                             }));
        bus.AddEventListener(Events::Currencies::Trigger_IncrementBalance,
                             EventListener([this](const Platform::ArgsPtr& args) {
                                 const auto type = Extensions::GetNextArg<CurrencyType>(args);
                                 const auto value = Extensions::GetNextArgAndDispose<Platform::Decimal>(args);
                                 // Adds to the balance without touching setBalances, so paid
                                 // prizes are not mistaken for a balance being overwritten.
                                 balances[type] = balances[type] + value;
                             }));
        bus.AddEventListener(
            Events::Analytics::Trigger_AnalyticEvent, EventListener([this](const Platform::ArgsPtr& args) {
                Analytic event;
                event.name = Extensions::GetNextArg<std::string>(args);
                // Must be worked out before the next read, which disposes the arguments. The name
                // counts as one, so a length of 2 means that a property list follows.
                event.hasProperties = args->Length() > 1;
                event.properties =
                    Extensions::GetNextArgAndDispose<VIDazedize::Managers::Analytics::PropertyLogList>(args);
                analytics.push_back(std::move(event));
            }));
        bus.AddEventListener(Events::CRM::Trigger_ShowLiveOpCRMPopupWithEntityID,
                             EventListener([this](const Platform::ArgsPtr& args) {
                                 crmPopups.push_back(Extensions::GetNextArgAndDispose<std::string>(args));
                             }));
        bus.AddEventListener(Events::UI::Trigger_PushPopup,
                             EventListener([this](const Platform::ArgsPtr& args) {
                                 popups.push_back(Extensions::GetNextArgAndDispose<std::string>(args));
                             }));
        bus.AddEventListener(Events::Journey::Trigger_CrmPopupClosed,
                             EventListener([this](const Platform::ArgsPtr&) { ++crmPopupClosed; }));
    }

    // Returns the matching events in the order they were fired. The pointers lead into the log
    // itself, so they become invalid when it is cleared and may do so when another event is added;
    // read them before triggering anything more.
    std::vector<const Analytic*> Named(const std::string& name) const {
        std::vector<const Analytic*> found;
        for (const auto& event : analytics) {
            if (event.name == name) {
                found.push_back(&event);
            }
        }
        return found;
    }
};

} // namespace JourneyTests
