// The bonus-wheel spin that a game ended mid-spin left in the saved record ("BWSIP"), read back with the
// record and credited when loading completes. Any record text reads or fails with a JSON error; a spin read
// back is credited at most once (however often loading completes), and then is gone from the record.
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/RewardsSettingsBase.h"
#include "FuzzCheck.h"
#include "FuzzLoop.h"
#include "Platform/Json/JsonException.h"
#include "Platform/Json/JsonSerializer.h"
#include "Scripts/PlatformCore/Managers/Rewards/BonusWheelManager.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

using FuzzSupport::Check;
using Record = ZiBPlatform::PersistentData::ZiBPersistentUserDataDTO;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;

// Each run reads the input into one shared record, puts that record, a default user and default
// rewards settings behind the reset event bus, then starts a wheel manager and fires the
// loading-completed event twice. The outcome is watched from two sides: balance increments
// triggered on the bus are counted, and the spin is looked for in the record object itself. The
// bus is a process-wide instance, so it is reset before the listeners are set and again at the
// end.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)FuzzSupport::Loop();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<Record> record;
    try {
        record = std::make_shared<Record>(Platform::JsonSerializer::Deserialize<Record>(text));
    } catch (const Platform::JsonException&) {
        // Refused text ends the run before the bus is touched, so there is nothing to reset on
        // this path.
        return 0;
    } catch (...) {
        FuzzSupport::FailUnexpected("reading the saved record");
    }
    // Taken before the manager runs, because the manager works on this same record and the spin is
    // expected to be gone afterwards. A spin already marked ClaimedNormalReward counts as not
    // pending: it must bring no credit, yet it must still leave the record.
    const bool pending = record->BWSIP.has_value() && !record->BWSIP->ClaimedNormalReward;
    auto& bus = EventManager::Instance();
    bus.ResetForTests();
    auto user = std::make_shared<VIDazedize::Managers::Authentication::User>();
    auto settings = std::make_shared<VIDazedize::Settings::RewardsSettingsBase>();
    int credits = 0;
    const auto answer = [&bus](VIDazedize::Managers::EventKey key, Platform::Value value) {
        bus.SetRequestListener(key, RequestHandler([value](const Platform::ArgsPtr&) { return value; }));
    };
    answer(CoreEvents::Authentication::Request_LoggedUser, Platform::Value(user));
    answer(CoreEvents::VIDazedizeAppSettings::Request_GetRewardsSettings, Platform::Value(settings));
    answer(CoreEvents::PersistentUserData::Request_GetPUDObject, Platform::Value(record));
    // Counts the increments, not their amounts. The listener refers to the local counter, so the
    // bus has to be reset before this function returns.
    bus.AddEventListener(CoreEvents::Currencies::Trigger_IncrementBalance,
                         EventListener([&credits](const Platform::ArgsPtr&) { ++credits; }));
    try {
        auto manager = std::make_shared<ZiBPlatform::Managers::BonusWheelManager>();
        manager->StartInitializing();
        Check(manager->IsInitialized(), "the wheel manager starts over any record");
        Check(credits == 0, "nothing is credited before loading completes");
        bus.Trigger(CoreEvents::Bootstrap::Trigger_LoadingBarCompleted);
        // The second completion must change nothing: with a pending spin the counter stays at 1,
        // without one at 0.
        bus.Trigger(CoreEvents::Bootstrap::Trigger_LoadingBarCompleted);
        Check(credits == (pending ? 1 : 0), "a saved spin is credited exactly once");
        Check(!record->BWSIP.has_value(), "a credited spin leaves the record");
        // What is saved then reads back without the spin.
        const auto again =
            Platform::JsonSerializer::Deserialize<Record>(Platform::JsonSerializer::Serialize(*record));
        Check(!again.BWSIP.has_value(), "the saved record reads back without the spin");
        manager->Dispose();
    } catch (...) {
        FuzzSupport::FailUnexpected("crediting the saved spin");
    }
    bus.ResetForTests();
    return 0;
}
