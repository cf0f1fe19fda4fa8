#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "TGDataAccess/Services/ABTestService.h"

#include <map>
#include <memory>
#include <string>

namespace VIDazedize::Managers {

// Assigns the player one variant per A/B test on the first session, keeps the assignment in the saved
// user record and answers "ABTest.Request_FindABValue" with the stored variant from then on. Later
// sessions only prune: a test the server stops loses its entry, a test dropped from the key list keeps its
// entry with the empty text, and a test added later gets none.
class ABTestManager : public BaseManager {
public:
    int ErrorCode() const override { return ManagerErrorCodes::ABTestManager; }

protected:
    void Initialize() override;
    void RegisterEvents() override;

    // The stored variant of the test key read from the arguments, or none when the key has no entry.
    Platform::Value FindABValue(const Platform::ArgsPtr& args);

    std::shared_ptr<TGDataAccess::Services::ABTestService> _abTestService;

private:
    // The shared record's A/B values, or null (after an error line) when there is no record or it keeps
    // none.
    std::map<std::string, std::string>* GetABTestValues(const char* operation) const;
};

} // namespace VIDazedize::Managers
