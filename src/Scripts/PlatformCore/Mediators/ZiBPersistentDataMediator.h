#pragma once

#include "Core/Managers/EventManager/EventObject.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"

#include <memory>
#include <string_view>

namespace ZiBPlatform::Mediators {

// The game's fields of the saved user record on the bus, so features read and set level progress, replay
// mode and the feature-popup flags by key without knowing the record type. Keeps no state: every operation
// takes the record afresh through "ClientSession.Request_GetPUDObject", and every change asks for a save.
class ZiBPersistentDataMediator : public VIDazedize::Managers::EventObject {
public:
    void RegisterEvents() override;

private:
    void SetCurrentLevel(const Platform::ArgsPtr& args);
    void SetCurrentReplayModeLevel(const Platform::ArgsPtr& args);
    void SetIsReplayModeActive(const Platform::ArgsPtr& args);
    void SetHasSeenSnowFeatureFtuePopup(const Platform::ArgsPtr& args);
    void SetHasSeenIceFeatureFtuePopup(const Platform::ArgsPtr& args);

    Platform::Value OnCurrentLevelRequested(const Platform::ArgsPtr& args);
    Platform::Value OnCurrentReplayModeLevelRequested(const Platform::ArgsPtr& args);
    Platform::Value OnIsReplayModeActiveRequested(const Platform::ArgsPtr& args);
    Platform::Value RequestReplayRank(const Platform::ArgsPtr& args);
    Platform::Value OnRequestHasSeenSnowFeatureFtuePopup(const Platform::ArgsPtr& args);
    Platform::Value OnRequestHasSeenIceFeatureFtuePopup(const Platform::ArgsPtr& args);

    // The shared record, or none (after an error line) while the user-data manager has none to give.
    std::shared_ptr<PersistentData::ZiBPersistentUserDataDTO> GetRecord(std::string_view operation) const;

    // Reads the one argument (releasing the shared cursor), sets the field and asks for a save, even when
    // the value is the one already held.
    template <class T, class Record>
    void SetField(const Platform::ArgsPtr& args, T Record::*field, std::string_view operation);
    template <class T, class Record>
    Platform::Value ReadField(T Record::*field, std::string_view operation) const;
};

} // namespace ZiBPlatform::Mediators
