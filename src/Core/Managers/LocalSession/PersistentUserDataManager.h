/*
 * Keeps one record in memory, reachable through bus events and requests, and drives disk writes
 * from a single flag. Initialization creates the file service, awaits the load, stamps the
 * session, and only then starts the flush hooks and reports completion. From then on handlers edit
 * the shared record and a save event raises the flag; DoUpdate passes both to the service, while
 * FlushSave and SaveNow do not wait for a frame. Service and record are both tested before a
 * write, because during the load the service already exists and the record does not.
 */
#pragma once

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/BaseManager.h"
#include "Core/Managers/Currency/CurrencyBase.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/CrmChainOffersData.h"
#include "Core/Managers/LocalSession/PersistentUserIOService.h"
#include "Core/Managers/LocalSession/SaveFlushHooks.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Console/Console.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Guid.h"

#include <exception>
#include <fmt/format.h>
#include <memory>
#include <string>
#include <vector>

namespace VIDazedize::Managers::LocalSession {

// A record owner that can write its record before returning, for steps that must not go on until their
// change is on disk.
class DurableRecordSave {
public:
    virtual ~DurableRecordSave() = default;
    // True when the record was written.
    virtual bool SaveNow() = 0;
};

// Owns the one saved user record: loads it (or starts a new one) at start-up, stamps the new session into
// it, hands it out by reference over the bus and writes it on the frame after a save was asked for. What
// is still waiting is written at once when the application pauses, loses focus, restarts or quits.
template <class T>
class PersistentUserDataManager : public BaseManager, public DurableRecordSave {
public:
    int ErrorCode() const override { return ManagerErrorCodes::PersistentUserData; }

    void DoUpdate() override {
        if (IsDisposed()) {
            return;
        }
        BaseManager::DoUpdate();
        if (_clientSessionService && _persistentUserData) {
            _clientSessionService->RunRequestedSave(_saveRequested, _persistentUserData,
                                                    PersistentUserIOService<T>::LatestSaveName);
        }
    }

    bool Dispose() override {
        // Order matters: the hooks go first so no application event can flush again, then the
        // waiting save is written here, because DoUpdate does nothing once the manager is
        // disposed. A second call skips both steps.
        if (!IsDisposed()) {
            _flushHooks.Stop();
            FlushSave();
        }
        return BaseManager::Dispose();
    }

    // Writes a waiting save before returning.
    void FlushSave() {
        if (_clientSessionService && _persistentUserData) {
            _clientSessionService->FlushRequestedSave(_saveRequested, _persistentUserData.get(),
                                                      PersistentUserIOService<T>::LatestSaveName);
        }
    }

    // Writes the record now, whatever is waiting; a failed write asks for the usual retry.
    bool SaveNow() override {
        if (!_clientSessionService || !_persistentUserData || IsDisposed()) {
            return false;
        }
        // Lowered before the write, which covers whatever was waiting, so the next frame does not
        // write the same data again. Only a failed write raises it once more, and DoUpdate then
        // retries.
        _saveRequested = false;
        if (_clientSessionService->SaveDataNow(_persistentUserData.get(),
                                               PersistentUserIOService<T>::LatestSaveName)) {
            return true;
        }
        _saveRequested = true;
        return false;
    }

    const std::shared_ptr<T>& PersistentUserData() const noexcept { return _persistentUserData; }
    bool SaveRequested() const noexcept { return _saveRequested; }
    bool IsSaving() const noexcept { return _clientSessionService && _clientSessionService->IsSaving(); }

protected:
    void Initialize() override {
        // The cast needs the manager to be owned by a shared_ptr already. The load is not awaited
        // here, so Initialize returns before the record exists.
        InitializeAsync(std::static_pointer_cast<PersistentUserDataManager>(shared_from_this())).Forget();
    }

    void RegisterEvents() override {
        using Keys = Events::CoreEvents;
        RegisterEventDTOs(
            {
                {std::string(Keys::PersistentUserData::Trigger_SavePUDObject.Text()),
                 EventListener::Bind(this, &PersistentUserDataManager::SaveCurrentData)},
                {std::string(Keys::PersistentUserData::Trigger_SetChainOfferObject.Text()),
                 EventListener::Bind(this, &PersistentUserDataManager::OnSetChainOfferObject)},
                {std::string(Keys::Currencies::Trigger_BalanceHasChanged.Text()),
                 EventListener::Bind(this, &PersistentUserDataManager::OnBalanceChanged)},
            },
            {
                {std::string(Keys::PersistentUserData::Request_GetPUDObject.Text()),
                 RequestHandler::Bind(this, &PersistentUserDataManager::GetPudDTO)},
                {std::string(Keys::PersistentUserData::Request_GetChainOfferObject.Text()),
                 RequestHandler::Bind(this, &PersistentUserDataManager::OnGetChainOfferObject)},
                {std::string(Keys::Currencies::Request_LoadLocalCurrencyData.Text()),
                 RequestHandler::Bind(this, &PersistentUserDataManager::OnBalancesRequested)},
            });
    }

private:
    // Static, with the manager passed by value: the coroutine frame then owns a reference and the
    // manager outlives the load even if its other owners let go.
    static Platform::Task<> InitializeAsync(std::shared_ptr<PersistentUserDataManager> self) {
        std::exception_ptr failure;
        try {
            self->_clientSessionService = std::make_shared<PersistentUserIOService<T>>();
            auto load = self->_clientSessionService->LoadData();
            std::shared_ptr<T> record = co_await load;
            // The manager may have been disposed during the load. Going on would start the hooks
            // after Dispose had stopped them and report a finished start-up for a dead manager.
            if (self->IsDisposed()) {
                co_return;
            }
            // A null result means that no save file could be read; the player then starts with the
            // default values of T.
            self->_persistentUserData = record ? std::move(record) : std::make_shared<T>();
            self->StampSession();
            // Started once there is a record to write and before completion is reported, so
            // changes made in answer to that report are already covered by a flush on pause or
            // quit.
            self->_flushHooks.Start(self, &PersistentUserDataManager::FlushSave);
            self->OnInitializeComplete();
        } catch (const Platform::OperationCanceledException&) {
            // Cancellation is passed on to the task and not reported as an initialization failure.
            throw;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            self->OnInitializeException("PersistentUserDataManager", failure);
        }
    }

    // A new session: its id, whether it is the first of the local day, and one more in the count.
    void StampSession() {
        auto& record = *_persistentUserData;
        const std::string sessionId = Platform::Guid::NewGuid().ToString();
        // Without a new id there is no new session: date, count and flag stay as they were and no
        // save is asked for.
        if (sessionId.empty() || sessionId == record.LastSessionId) {
            return;
        }
        const auto now = Platform::DateTime::Now();
        // Must be computed before LastSessionDate is overwritten below. A last session at 23:30
        // yesterday and one now at 00:10 gives true; another at 09:00 the same day gives false. A
        // new record holds the minimum date, which is never today, so it gives true.
        record.FirstSessionToday = LocalDate(record.LastSessionDate) != now.Date();
        record.LastSessionId = sessionId;
        record.LastSessionDate = now;
        record.SessionCount += 1;
        _saveRequested = true;
    }

    // Brings a UTC value to local time before cutting it to a date, so that it compares with the
    // local now. At UTC+2, 22:30 UTC on the 4th is 00:30 on the 5th and counts as the 5th.
    static Platform::DateTime LocalDate(const Platform::DateTime& value) {
        return (value.Kind() == Platform::DateTimeKind::Utc ? value.ToLocalTime() : value).Date();
    }

    Platform::Value GetPudDTO(const Platform::ArgsPtr& args) {
        (void)args;
        // Hands out the shared pointer itself, so callers edit the live record. It is null until
        // the load has finished, which the balance handlers below check for.
        return _persistentUserData;
    }

    void SaveCurrentData(const Platform::ArgsPtr& args) {
        (void)args;
        // Only raises the flag, so ten requests before the next update still leave a single save
        // waiting.
        _saveRequested = true;
    }

    Platform::Value OnGetChainOfferObject(const Platform::ArgsPtr& args) {
        const auto id = Utils::Extensions::GetNextArgAndDispose<std::string>(args);
        for (const auto& entry : _persistentUserData->CrmChainOffers) {
            if (entry && entry->CrmOffer == id) {
                // The stored entry itself, not a copy: what the caller changes in it changes the
                // record.
                return entry;
            }
        }
        // An unknown id gets a new entry at index 0 that is not added to the record. Asking twice
        // gives two separate objects; only the set event stores one.
        auto fresh = std::make_shared<CrmChainOffersData>();
        fresh->CrmOffer = id;
        fresh->idx = 0;
        return fresh;
    }

    void OnSetChainOfferObject(const Platform::ArgsPtr& args) {
        // The arguments are read in the order they were sent, id first and index second; the last
        // read also disposes them.
        const auto id = Utils::Extensions::GetNextArg<std::string>(args);
        const int index = Utils::Extensions::GetNextArgAndDispose<int>(args);
        bool found = false;
        // No early exit: should an id occur twice, each match gets the index, while the lookup
        // above returns the first. The change is in memory only, and the sender asks for the save
        // separately.
        for (const auto& entry : _persistentUserData->CrmChainOffers) {
            if (entry && entry->CrmOffer == id) {
                entry->idx = index;
                found = true;
            }
        }
        if (!found) {
            auto entry = std::make_shared<CrmChainOffersData>();
            entry->CrmOffer = id;
            entry->idx = index;
            _persistentUserData->CrmChainOffers.push_back(std::move(entry));
        }
    }

    void OnBalanceChanged(const Platform::ArgsPtr& args) {
        auto currency =
            Utils::Extensions::GetNextArgAndDispose<std::shared_ptr<Currencies::CurrencyBase>>(args);
        if (!currency) {
            return;
        }
        auto& bus = EventManager::Instance();
        // Fetched over the bus like in other features, so this handler relies on the record
        // request registered in RegisterEvents.
        auto record =
            bus.Request<std::shared_ptr<T>>(Events::CoreEvents::PersistentUserData::Request_GetPUDObject);
        if (!record) {
            return;
        }
        bool found = false;
        for (auto& entry : record->Currencies) {
            // Entries are matched by currency type. An entry holding 100 that meets an event
            // carrying 150 is updated in place, so a known type adds no second entry.
            if (entry.CurrencyType == currency->CurrencyType) {
                entry.SetBalance(currency->Balance());
                found = true;
            }
        }
        if (!found) {
            // A copy made without events: the stored balances announce nothing of their own.
            Currencies::CurrencyBase stored;
            stored.CurrencyType = currency->CurrencyType;
            stored.SetBalance(currency->Balance());
            record->Currencies.push_back(std::move(stored));
        }
        bus.Trigger(Events::CoreEvents::PersistentUserData::Trigger_SavePUDObject);
    }

    Platform::Value OnBalancesRequested(const Platform::ArgsPtr& args) {
        (void)args;
        auto record = EventManager::Instance().Request<std::shared_ptr<T>>(
            Events::CoreEvents::PersistentUserData::Request_GetPUDObject);
        if (!record) {
            return {};
        }
        // The list itself, kept alive by the record it belongs to.
        return std::shared_ptr<std::vector<Currencies::CurrencyBase>>(record, &record->Currencies);
    }

    std::shared_ptr<PersistentUserIOService<T>> _clientSessionService;
    std::shared_ptr<T> _persistentUserData;
    // Raised by a save event, a new session or a failed SaveNow.
    bool _saveRequested = false;
    // Declared last and so destroyed first: its destructor unsubscribes while the other fields
    // still exist.
    SaveFlushHooks _flushHooks;
};

} // namespace VIDazedize::Managers::LocalSession
