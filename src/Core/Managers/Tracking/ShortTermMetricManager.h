#pragma once

#include "Core/Managers/BaseManager.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"

#include <map>
#include <string>

namespace VIDazedize::Managers::Tracking {

// Counts, for this play session only, how often each CRM content was viewed in a legacy CRM popup.
class ShortTermMetricManager : public BaseManager {
public:
    int ErrorCode() const override;
    void RegisterEvents() override;

protected:
    void Initialize() override { OnInitializeComplete(); }

private:
    void OnCRMContentIDUpdated(const Platform::ArgsPtr& args);
    Platform::Value OnCRMContentIDViews(const Platform::ArgsPtr& args);

    std::map<std::string, int> _views;
};

} // namespace VIDazedize::Managers::Tracking
