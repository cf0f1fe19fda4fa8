/*
 * Keeps the player's balances in one in-memory list and serves reads and writes of them over the
 * event bus. Initialize fills the list from the backend on a first session and from local data
 * otherwise; both routes end in SyncBalanceAndCompleteInitialisation, which reports the balances
 * and marks the manager ready. Writes from loading, setting and incrementing all pass through
 * UpdateBalance, which finds or adds the record, sends the analytics event and then stores the
 * value. Reads never add a record: a currency without one counts as 0.
 */
#include "Core/Managers/Currency/CurrenciesManager.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Currency/BalancesDTO.h"
#include "Core/Managers/Currency/CurrencyName.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Networking/APICallDto.h"
#include "Core/Networking/EndpointFormat.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/CurrenciesSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Net/Http.h"
#include "Platform/Runtime/Exceptions.h"

#include <exception>
#include <fmt/format.h>
#include <optional>
#include <vector>

namespace VIDazedize::Managers::Currencies {

using Analytics::PropertyLogList;
using Events::CoreAnalyticEvents;
using Events::CoreEvents;

namespace {

// An increment's amount is any boxed number; anything else is not an amount.
std::optional<Platform::Decimal> AsDecimal(const Platform::Value& value) {
    // Peek looks for one boxed type at a time, so each accepted type has its own test and the
    // first match wins.
    if (const auto* v = value.Peek<Platform::Decimal>()) {
        return *v;
    }
    if (const auto* v = value.Peek<int>()) {
        return Platform::Decimal(*v);
    }
    if (const auto* v = value.Peek<long>()) {
        return Platform::Decimal(*v);
    }
    // long and long long are distinct types even where they have the same width, so both are
    // tested.
    if (const auto* v = value.Peek<long long>()) {
        return Platform::Decimal(*v);
    }
    if (const auto* v = value.Peek<unsigned>()) {
        return Platform::Decimal(*v);
    }
    if (const auto* v = value.Peek<unsigned long>()) {
        return Platform::Decimal(*v);
    }
    if (const auto* v = value.Peek<unsigned long long>()) {
        return Platform::Decimal(*v);
    }
    // Widening to int loses nothing and uses the same conversion as the int case.
    if (const auto* v = value.Peek<short>()) {
        return Platform::Decimal(static_cast<int>(*v));
    }
    if (const auto* v = value.Peek<float>()) {
        return Platform::Decimal(*v);
    }
    if (const auto* v = value.Peek<double>()) {
        return Platform::Decimal(*v);
    }
    return std::nullopt;
}

} // namespace

void CurrenciesManager::RegisterEvents() {
    using Keys = CoreEvents::Currencies;
    // The first list holds triggers, whose handlers return nothing; the second holds requests,
    // whose handlers answer with a value.
    RegisterEventDTOs(
        {
            {std::string(Keys::Trigger_SetBalance.Text()),
             EventListener::Bind(this, &CurrenciesManager::OnSetBalance)},
            {std::string(Keys::Trigger_IncrementBalance.Text()),
             EventListener::Bind(this, &CurrenciesManager::IncrementBalance)},
        },
        {
            {std::string(Keys::Request_CurrencyBalance.Text()),
             RequestHandler::Bind(this, &CurrenciesManager::OnBalanceRequested)},
            {std::string(Keys::Request_AllCurrencyBalances.Text()),
             RequestHandler::Bind(this, &CurrenciesManager::OnAllBalancesRequested)},
        });
}

void CurrenciesManager::Initialize() {
    auto& bus = EventManager::Instance();
    _currenciesSettings = bus.Request<std::shared_ptr<Settings::CurrenciesSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetCurrencySettings);
    // Created before anything below can fail, because the final sync reads the list without a null
    // check even after an error.
    _currencies = std::make_shared<Currencies>();
    try {
        if (bus.Request<bool>(CoreEvents::Authentication::Request_GetIsFirstSession)) {
            auto user =
                bus.Request<std::shared_ptr<Auth::User>>(CoreEvents::Authentication::Request_LoggedUser);
            // Checked only on this route: the settings supply the endpoint for the backend call,
            // while the local route does without them.
            if (!_currenciesSettings) {
                throw Platform::NullReferenceException("no currency settings");
            }
            if (!user || !user->UserId) {
                throw Platform::NullReferenceException("no logged-in user");
            }
            GetCurrenciesBalance(*user->UserId);
            // Leaves without completing, as the network callbacks do that later; falling through
            // would complete the manager before the balances arrive.
            return;
        }
        auto saved = bus.Request<std::shared_ptr<std::vector<CurrencyBase>>>(
            CoreEvents::Currencies::Request_LoadLocalCurrencyData);
        if (!saved) {
            throw Platform::NullReferenceException("no saved currency list");
        }
        // A copy: each write below announces, and the saved manager updates that very list in answer.
        const std::vector<CurrencyBase> records = *saved;
        for (const auto& record : records) {
            UpdateBalance(record.CurrencyType, record.Balance());
        }
    } catch (const Platform::OperationCanceledException&) {
        // Cancellation is passed on to the caller, so it is not logged as missing data and does
        // not complete the initialisation.
        throw;
    } catch (const std::exception& e) {
        // Missing settings, user or saved list all end here. The manager still starts, with
        // whatever records were written before the failure.
        Utils::CustomLogger::LogError(this, "No currency Data found to load");
        (void)e;
    }
    SyncBalanceAndCompleteInitialisation();
}

void CurrenciesManager::GetCurrenciesBalance(const std::string& userId) {
    // The user id fills the endpoint's placeholder, and the result is placed on the backend host
    // of the current build.
    std::string url =
        Network::OnHost(Settings::BuildConfiguration::Current().BackendBaseAddress,
                        Network::FormatEndpoint(_currenciesSettings->GETBalancesEndpoint, {userId}));
    auto dto = std::make_shared<Network::APICallDto>();
    dto->Url = std::move(url);
    dto->OwnerToken = ManagerCancellationToken();
    // The callbacks hold the manager weakly, so a pending request does not keep it alive.
    std::weak_ptr<BaseManager> weak = weak_from_this();
    dto->OnSuccess = [weak](const Network::ApiSuccessResult& result) {
        // Both tests are needed: the lock fails once the manager is gone, while IsDisposed covers
        // one that is disposed but still owned elsewhere.
        if (auto self = std::static_pointer_cast<CurrenciesManager>(weak.lock());
            self && !self->IsDisposed()) {
            self->OnBalancesReceived(result.Message);
        }
    };
    dto->OnError = [weak](const Network::APIErrorResult&) {
        if (auto self = std::static_pointer_cast<CurrenciesManager>(weak.lock());
            self && !self->IsDisposed()) {
            // No balances this run: every currency reads 0, and the next start is no first session.
            self->SyncBalanceAndCompleteInitialisation();
        }
    };
    Network::Networking::Instance().GetWithURLAsync(std::move(dto));
}

void CurrenciesManager::OnBalancesReceived(const std::string& body) {
    try {
        // Parsing finishes before the first write, so an unreadable body changes no balance.
        const auto balances = Utils::JsonConvertCustom::DeserializeObject<BalancesDTO>(body);
        UpdateBalance(CurrencyType::PlayMoneyCoins, balances.PlayMoneyCoins.Balance());
        UpdateBalance(CurrencyType::TicketsMinor, balances.TicketsMinor.Balance());
        UpdateBalance(CurrencyType::TicketsMajor, balances.TicketsMajor.Balance());
        // An absent member writes nothing, so this call adds no record for that currency and the
        // sync event does not list it as 0.
        if (balances.PachinkoBallsSilver) {
            UpdateBalance(CurrencyType::PachinkoBallsSilver, balances.PachinkoBallsSilver->Balance());
        }
        if (balances.PachinkoBallsGold) {
            UpdateBalance(CurrencyType::PachinkoBallsGold, balances.PachinkoBallsGold->Balance());
        }
    } catch (const std::exception& e) {
        // An unreadable answer counts as a failed call; its text is not logged.
        Utils::CustomLogger::LogError(this, "The balances answer could not be read");
        (void)e;
    }
    // Reached after success and after a caught error alike, so a bad answer cannot leave the
    // manager waiting.
    SyncBalanceAndCompleteInitialisation();
}

// Sends one property per record, named after its currency, and only then reports completion. With
// an empty list the event still goes out, without properties.
void CurrenciesManager::SyncBalanceAndCompleteInitialisation() {
    PropertyLogList properties;
    for (const auto& record : _currencies->AllCurrencies) {
        properties.push_back({CurrencyName(record.CurrencyType), record.Balance()});
    }
    EventManager::Instance().Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                                     std::string(CoreAnalyticEvents::Currency::SyncBalances),
                                     std::move(properties));
    OnInitializeComplete();
}

// Returns a pointer into the vector, or null if there is no list or no such record. Adding a
// record can move the elements, so do not hold the pointer across an insertion.
CurrencyBase* CurrenciesManager::GetCurrencyBase(CurrencyType type) {
    if (!_currencies) {
        return nullptr;
    }
    for (auto& record : _currencies->AllCurrencies) {
        if (record.CurrencyType == type) {
            return &record;
        }
    }
    return nullptr;
}

const CurrencyBase* CurrenciesManager::GetCurrencyBase(CurrencyType type) const {
    // Shares the search above; the cast is harmless because that search modifies nothing and the
    // result becomes const again.
    return const_cast<CurrenciesManager*>(this)->GetCurrencyBase(type);
}

Platform::Decimal CurrenciesManager::GetRequestedBalance(CurrencyType type) const {
    const auto* record = GetCurrencyBase(type);
    return record ? record->Balance() : Platform::Decimal();
}

// Needs the list made by Initialize. The value is stored as given; the limit at 0 is applied in
// OnSetBalance, not here.
void CurrenciesManager::UpdateBalance(CurrencyType type, const Platform::Decimal& value) {
    auto* record = GetCurrencyBase(type);
    if (!record) {
        CurrencyBase fresh(true);
        fresh.CurrencyType = type;
        _currencies->AllCurrencies.push_back(std::move(fresh));
        // Taken after the insertion, since push_back may reallocate and invalidate earlier
        // pointers.
        record = &_currencies->AllCurrencies.back();
    }
    const Platform::Decimal old = record->Balance();
    // Sent before the record changes, so a listener that asks for the balance during this event
    // still gets the old one.
    CreateAnalyticsEvent(type, old, value);
    // Listeners run inside this call; none of them writes a balance, so the record stays where it is.
    record->SetBalance(value);
}

void CurrenciesManager::CreateAnalyticsEvent(CurrencyType type, const Platform::Decimal& oldBalance,
                                             const Platform::Decimal& newBalance) const {
    // An unchanged balance sends no analytics event, though UpdateBalance still calls SetBalance.
    // A change from 100 to 70 reports an Amount of -30.
    if (oldBalance == newBalance) {
        return;
    }
    EventManager::Instance().Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                                     std::string(CoreAnalyticEvents::General::CurrencyUpdate),
                                     PropertyLogList{{"CurrencyType", type},
                                                     {"Old Balance", oldBalance},
                                                     {"New Balance", newBalance},
                                                     {"Amount", newBalance - oldBalance}});
}

void CurrenciesManager::OnSetBalance(const Platform::ArgsPtr& args) {
    const auto type = Utils::Extensions::GetNextArg<CurrencyType>(args);
    // The last argument is read with the disposing variant, so the type has to be taken out first.
    const auto value = Utils::Extensions::GetNextArgAndDispose<Platform::Decimal>(args);
    // A negative value is logged and stored as 0: setting -5 writes 0 rather than keeping the
    // previous balance.
    if (value < Platform::Decimal()) {
        Utils::CustomLogger::LogError(this, "Atempting to set currency lower then 0");
        UpdateBalance(type, Platform::Decimal());
        return;
    }
    UpdateBalance(type, value);
}

void CurrenciesManager::IncrementBalance(const Platform::ArgsPtr& args) {
    const auto type = Utils::Extensions::GetNextArg<CurrencyType>(args);
    const auto boxed = Utils::Extensions::GetNextArgAndDispose<Platform::Value>(args);
    // The amount is unboxed here rather than read as a Decimal, so senders may pass plain numbers
    // such as an int.
    const auto amount = AsDecimal(boxed);
    if (!amount) {
        Utils::CustomLogger::LogError(
            this, fmt::format("IncrementBalance: the amount is not a number ({0})", boxed.TypeName()));
        return;
    }
    // With a balance of 100, a boxed 25 writes 125. A currency without a record starts from 0 and
    // gets its record through this write.
    UpdateBalance(type, GetRequestedBalance(type) + *amount);
}

Platform::Value CurrenciesManager::OnBalanceRequested(const Platform::ArgsPtr& args) {
    try {
        const auto type = Utils::Extensions::GetNextArgAndDispose<CurrencyType>(args);
        return GetRequestedBalance(type);
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogException(this, e);
        // A request whose currency type cannot be read is logged and answered with 0, so the
        // exception does not reach the requester.
        return Platform::Decimal();
    }
}

Platform::Value CurrenciesManager::OnAllBalancesRequested(const Platform::ArgsPtr& args) {
    // This request needs no arguments, so null is accepted; args that were passed are still
    // disposed.
    if (args) {
        Utils::Extensions::Dispose(args);
    }
    // Hands out the shared list itself, not a copy: the requester sees later updates, and any
    // change it makes changes the manager's balances. Before Initialize the pointer is null.
    return _currencies;
}

} // namespace VIDazedize::Managers::Currencies
