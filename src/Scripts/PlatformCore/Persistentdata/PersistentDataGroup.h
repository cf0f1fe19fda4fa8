#pragma once

#include "Core/Managers/LocalSession/PersistentDataIOService.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>

namespace ZiBPlatform::PersistentData {

// One record kept in a file of its own, with its own file service, so saving it neither waits for nor
// rewrites the other records.
template <class T>
class PersistentDataGroup {
public:
    using ServiceType = VIDazedize::Managers::LocalSession::PersistentDataIOService<T>;

    bool SaveRequested = false;
    std::string FileName;
    std::shared_ptr<ServiceType> Service;
    std::shared_ptr<T> Data;

    // Reads the file (or its backup); a new record when neither reads. A load cancelled by the loop's
    // shutdown leaves no record, so nothing is ever written in place of one that was not read.
    Platform::Task<> LoadData(std::string fileName) {
        FileName = std::move(fileName);
        Service = std::make_shared<ServiceType>();
        auto load = Service->LoadData(FileName, Service->Reader(&ServiceType::DeserializeObjectLatest));
        std::shared_ptr<T> record = co_await load;
        Data = record ? std::move(record) : std::make_shared<T>();
    }

    // Called every frame by the owner.
    void CheckSaveRequested() {
        if (Service && Data) {
            Service->RunRequestedSave(SaveRequested, Data, FileName);
        }
    }

    bool IsSaving() const { return Service && Service->IsSaving(); }

    // Writes a waiting save before returning.
    void FlushSave() {
        if (Service && Data) {
            Service->FlushRequestedSave(SaveRequested, Data.get(), FileName);
        }
    }
};

} // namespace ZiBPlatform::PersistentData
