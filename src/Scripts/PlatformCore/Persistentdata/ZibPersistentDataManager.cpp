/*
 * Loads three records in turn at start-up, then answers requests for them and collects save
 * requests as flags. Both bus methods go through WithGroup, which turns the first argument into a
 * group. DoUpdate hands raised flags to each group's file service, while the flush hooks and
 * Dispose write waiting saves at once.
 */
#include "Scripts/PlatformCore/Persistentdata/ZibPersistentDataManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/Exceptions.h"

#include <exception>
#include <fmt/format.h>

namespace ZiBPlatform::PersistentData {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;

// The groups exist from construction, so updates and requests that come before loading find a
// group with null Data instead of a null group. The two league groups share a record type and
// differ by file name.
ZibPersistentDataManager::ZibPersistentDataManager()
    : _leagueData(std::make_shared<PersistentDataGroup<ZiBPersistentLeagueDTO>>()),
      _leagueLOData(std::make_shared<PersistentDataGroup<ZiBPersistentLeagueDTO>>()),
      _passportData(std::make_shared<PersistentDataGroup<ZiBPersistentPassportDTO>>()) {}

int ZibPersistentDataManager::ErrorCode() const {
    return VIDazedize::Managers::ManagerErrorCodes::ZibPersistentData;
}

void ZibPersistentDataManager::Initialize() {
    // The shared pointer passed along keeps the manager alive across the awaits. Nothing awaits
    // the task, so the coroutine has to report failures itself.
    InitializeAsync(std::static_pointer_cast<ZibPersistentDataManager>(shared_from_this())).Forget();
}

Platform::Task<> ZibPersistentDataManager::InitializeAsync(std::shared_ptr<ZibPersistentDataManager> self) {
    std::exception_ptr failure;
    try {
        auto league = self->_leagueData->LoadData(LeagueFileName);
        co_await league;
        auto liveOps = self->_leagueLOData->LoadData(LiveOpLeagueFileName);
        co_await liveOps;
        auto passport = self->_passportData->LoadData(PassportFileName);
        co_await passport;
        // Dispose may have run during the loads; the hooks must not start then, nor completion be
        // reported.
        if (self->IsDisposed()) {
            co_return;
        }
        // Starts after all three loads, and before completion is announced.
        self->_flushHooks.Start(self, &ZibPersistentDataManager::FlushSaves);
        self->OnInitializeComplete();
    } catch (const Platform::OperationCanceledException&) {
        // A cancelled load is passed on and not reported as an initialization failure.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        self->OnInitializeException("ZibPersistentDataManager", failure);
    }
}

void ZibPersistentDataManager::RegisterEvents() {
    RegisterEventDTOs({{std::string(CoreEvents::PersistentUserData::Trigger_SaveZibPersistentObject.Text()),
                        EventListener::Bind(this, &ZibPersistentDataManager::SavePersistentData)}},
                      {{std::string(CoreEvents::PersistentUserData::Request_GetZibPersistentObject.Text()),
                        RequestHandler::Bind(this, &ZibPersistentDataManager::GetPersistentDTO)}});
}

namespace {

// The group named by the first argument; none when it is not one of the three.
template <class F>
auto WithGroup(const Platform::ArgsPtr& args, F&& use) {
    using Groups = ZibPersistentDataManager::PersistentDataGroups;
    Groups group{};
    // The try covers the argument read alone, so an exception thrown by the callback still reaches
    // the caller.
    try {
        group = Extensions::GetNextArgAndDispose<Groups>(args);
    } catch (const std::exception&) {
        return use(std::optional<Groups>());
    }
    return use(std::optional<Groups>(group));
}

} // namespace

// The result carries the group's shared pointer, which is null until that group has loaded.
Platform::Value ZibPersistentDataManager::GetPersistentDTO(const Platform::ArgsPtr& args) {
    return WithGroup(args, [this](std::optional<PersistentDataGroups> group) -> Platform::Value {
        // The value -1 matches no case, so a bad argument yields an empty Value. Defaulting to
        // zero would pick Passport.
        switch (group.value_or(static_cast<PersistentDataGroups>(-1))) {
        case PersistentDataGroups::Passport:
            return _passportData->Data;
        case PersistentDataGroups::League:
            return _leagueData->Data;
        case PersistentDataGroups::LOLeague:
            return _leagueLOData->Data;
        }
        return {};
    });
}

// Only raises a flag, so several triggers within one frame become one save request. An unknown
// group raises none.
void ZibPersistentDataManager::SavePersistentData(const Platform::ArgsPtr& args) {
    WithGroup(args, [this](std::optional<PersistentDataGroups> group) {
        switch (group.value_or(static_cast<PersistentDataGroups>(-1))) {
        case PersistentDataGroups::Passport:
            _passportData->SaveRequested = true;
            break;
        case PersistentDataGroups::League:
            _leagueData->SaveRequested = true;
            break;
        case PersistentDataGroups::LOLeague:
            _leagueLOData->SaveRequested = true;
            break;
        }
    });
}

void ZibPersistentDataManager::DoUpdate() {
    if (IsDisposed()) {
        return;
    }
    BaseManager::DoUpdate();
    // A group without data is skipped with its flag untouched, so a save asked for before loading
    // waits until the record is there.
    _passportData->CheckSaveRequested();
    _leagueData->CheckSaveRequested();
    _leagueLOData->CheckSaveRequested();
}

bool ZibPersistentDataManager::IsSaving() const {
    return _passportData->IsSaving() || _leagueData->IsSaving() || _leagueLOData->IsSaving();
}

void ZibPersistentDataManager::FlushSaves() {
    _passportData->FlushSave();
    _leagueData->FlushSave();
    _leagueLOData->FlushSave();
}

bool ZibPersistentDataManager::Dispose() {
    if (!IsDisposed()) {
        // Hooks stop first so they can't call into a manager being disposed; the flush comes
        // before the base class is disposed.
        _flushHooks.Stop();
        FlushSaves();
    }
    return BaseManager::Dispose();
}

} // namespace ZiBPlatform::PersistentData
