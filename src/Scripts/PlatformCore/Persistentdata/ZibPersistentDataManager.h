#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/LocalSession/SaveFlushHooks.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/PlatformCore/Managers/League/ZiBPersistentLeagueDTO.h"
#include "Scripts/PlatformCore/Managers/League/ZiBPersistentPassportDTO.h"
#include "Scripts/PlatformCore/Persistentdata/PersistentDataGroup.h"

#include <memory>

namespace ZiBPlatform::PersistentData {

// Owns the game's records that live in files of their own (the passport stamps and the two league
// leaderboards), hands them out by reference over the bus and saves a group on the frame after it was
// asked to.
class ZibPersistentDataManager : public VIDazedize::Managers::BaseManager {
public:
    enum class PersistentDataGroups : int { Passport = 0, League = 1, LOLeague = 2 };
    JSON_ENUM_IN_CLASS(PersistentDataGroups, Passport, League, LOLeague)

    static constexpr const char* PassportFileName = "PassportData.json";
    static constexpr const char* LeagueFileName = "Comp.json";
    static constexpr const char* LiveOpLeagueFileName = "LOComp.json";

    ZibPersistentDataManager();

    int ErrorCode() const override;
    void DoUpdate() override;
    bool Dispose() override;
    // True while any group's save runs.
    bool IsSaving() const;

protected:
    void Initialize() override;
    void RegisterEvents() override;

private:
    static Platform::Task<> InitializeAsync(std::shared_ptr<ZibPersistentDataManager> self);
    Platform::Value GetPersistentDTO(const Platform::ArgsPtr& args);
    void SavePersistentData(const Platform::ArgsPtr& args);
    void FlushSaves();

    std::shared_ptr<PersistentDataGroup<ZiBPersistentLeagueDTO>> _leagueData;
    std::shared_ptr<PersistentDataGroup<ZiBPersistentLeagueDTO>> _leagueLOData;
    std::shared_ptr<PersistentDataGroup<ZiBPersistentPassportDTO>> _passportData;
    VIDazedize::Managers::LocalSession::SaveFlushHooks _flushHooks;
};

} // namespace ZiBPlatform::PersistentData
