#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/Currency/Currencies.h"
#include "Core/Managers/Currency/CurrencyBase.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/Value.h"

#include <memory>
#include <string>

namespace VIDazedize::Settings {
class CurrenciesSettingsBase;
}

namespace VIDazedize::Managers::Currencies {

// Holds every balance for the run and is their only writer. A new device takes its balances from the
// backend once; every later start reads them back from the saved user record, which the saved user-data
// manager keeps in step by listening to each balance's change announcement. Main thread only.
class CurrenciesManager : public BaseManager {
public:
    int ErrorCode() const override { return ManagerErrorCodes::Currencies; }

    // The balance of the currency, 0 when it has no record.
    Platform::Decimal GetRequestedBalance(CurrencyType type) const;
    // The currency's record, or null.
    CurrencyBase* GetCurrencyBase(CurrencyType type);
    const CurrencyBase* GetCurrencyBase(CurrencyType type) const;

protected:
    void Initialize() override;
    void RegisterEvents() override;

    // The single write path: makes the record on first use, sends the change analytics, announces.
    void UpdateBalance(CurrencyType type, const Platform::Decimal& value);

private:
    void OnSetBalance(const Platform::ArgsPtr& args);
    void IncrementBalance(const Platform::ArgsPtr& args);
    Platform::Value OnBalanceRequested(const Platform::ArgsPtr& args);
    Platform::Value OnAllBalancesRequested(const Platform::ArgsPtr& args);

    void GetCurrenciesBalance(const std::string& userId);
    void OnBalancesReceived(const std::string& body);
    void SyncBalanceAndCompleteInitialisation();
    void CreateAnalyticsEvent(CurrencyType type, const Platform::Decimal& oldBalance,
                              const Platform::Decimal& newBalance) const;

    std::shared_ptr<Settings::CurrenciesSettingsBase> _currenciesSettings;
    std::shared_ptr<Currencies> _currencies;
};

} // namespace VIDazedize::Managers::Currencies
