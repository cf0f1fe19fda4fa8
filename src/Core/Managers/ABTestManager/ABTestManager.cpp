/*
 * Assigns A/B test variants to the logged-in player at start-up and answers lookups of them by
 * key. Variants live in the saved user record, not in the manager, so initialization and lookups
 * both fetch that record over the event bus and work on the same map. Initialization needs a user,
 * the A/B settings and the record; it then reconciles the map with the configured keys, requests a
 * save if something changed, and notifies analytics before reporting completion.
 */
#include "Core/Managers/ABTestManager/ABTestManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/ABTestManager/IABTestValuesHolder.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Settings/ABSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "TGDataAccess/Models/GenericAppSetting.h"

#include <algorithm>
#include <fmt/format.h>
#include <vector>

namespace VIDazedize::Managers {

using Events::CoreEvents;

namespace {

std::shared_ptr<LocalSession::PersistentUserDataDTO> RequestRecord() {
    return EventManager::Instance().Request<std::shared_ptr<LocalSession::PersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
}

} // namespace

void ABTestManager::RegisterEvents() {
    RegisterEventDTOs({}, {EventDTO(std::string(CoreEvents::ABTest::Request_FindABValue.Text()),
                                    RequestHandler::Bind(this, &ABTestManager::FindABValue))});
}

// Returns a non-owning pointer into the record, so writes through it change the stored map
// directly. Null means the record is absent or does not implement the holder interface; the
// operation name only labels the log entry.
std::map<std::string, std::string>* ABTestManager::GetABTestValues(const char* operation) const {
    auto record = RequestRecord();
    if (!record) {
        Utils::CustomLogger::LogError(this, fmt::format("{0}: no saved user record", operation));
        return nullptr;
    }
    auto* holder = dynamic_cast<IABTestValuesHolder*>(record.get());
    if (!holder) {
        Utils::CustomLogger::LogError(
            this, fmt::format("{0}: the saved user record keeps no A/B values", operation));
        return nullptr;
    }
    // The record outlives the request: the user-data manager owns it for the whole session.
    return &holder->ABTestValues();
}

void ABTestManager::Initialize() {
    _abTestService = std::make_shared<TGDataAccess::Services::ABTestService>();
    auto& bus = EventManager::Instance();

    auto user = bus.Request<std::shared_ptr<Auth::User>>(CoreEvents::Authentication::Request_LoggedUser);
    auto abSettings = bus.Request<std::shared_ptr<Settings::ABSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetABSettings);
    // When both are missing, only the user is named in the log.
    if (!user || !abSettings) {
        Utils::CustomLogger::LogError(
            this, fmt::format("Initialize: {0}", !user ? "no logged-in user" : "no A/B test settings"));
        OnInitializeError(1, ManagerErrorTypes::Default);
        return;
    }
    auto* values = GetABTestValues("Initialize");
    if (!values) {
        OnInitializeError(1, ManagerErrorTypes::Default);
        return;
    }
    auto& abtv = *values;

    const bool isFirstSession = bus.Request<bool>(CoreEvents::Authentication::Request_GetIsFirstSession);
    // Variants left in the record from before must not carry over into a first session.
    if (isFirstSession) {
        abtv = {};
    }

    std::vector<TGDataAccess::Models::GenericAppSetting> settings;
    settings.reserve(abSettings->SettingsDictionary.size());
    for (const auto& [key, value] : abSettings->SettingsDictionary) {
        auto& setting = settings.emplace_back();
        setting.Key = key;
        setting.Value = value;
    }

    bool changed = false;
    const auto& keyNames = abSettings->ABTestsKeyNames;
    // A test dropped from the key list keeps its entry, emptied.
    std::vector<std::string> dropped;
    for (const auto& [key, value] : abtv) {
        if (std::find(keyNames.begin(), keyNames.end(), key) == keyNames.end()) {
            dropped.push_back(key);
        }
    }
    for (const auto& key : dropped) {
        // The key came from this map, so the subscript finds an existing entry and never inserts
        // one.
        abtv[key].clear();
        changed = true;
    }

    const auto tgdaUser = user->ConvertPlayerToTGDAUser();
    for (const auto& key : keyNames) {
        std::string value = _abTestService->GetABTestValue(*tgdaUser, settings, key);
        if (isFirstSession) {
            abtv[key] = std::move(value);
            // In later sessions a stored "B" stays "B" if the service now returns "A", and is
            // erased if it returns an empty string. A key with no entry is not added, so returning
            // players do not join new tests.
            changed = true;
        } else if (value.empty() && abtv.erase(key) > 0) {
            // The server stopped the test. A changed variant does not move the player.
            changed = true;
        }
    }

    if (changed) {
        bus.Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
    }
    // Sent even when nothing changed, and only after the map has its final contents.
    bus.Trigger(CoreEvents::Analytics::Trigger_SetABTestData);
    OnInitializeComplete();
}

// An unknown key or unavailable record yields a default value, while a test dropped from the key
// list yields an empty string because its entry remains.
Platform::Value ABTestManager::FindABValue(const Platform::ArgsPtr& args) {
    const auto key = Utils::Extensions::GetNextArgAndDispose<std::string>(args);
    const auto* values = GetABTestValues("FindABValue");
    if (!values) {
        return {};
    }
    const auto it = values->find(key);
    if (it == values->end()) {
        return {};
    }
    return Platform::Value(it->second);
}

} // namespace VIDazedize::Managers
