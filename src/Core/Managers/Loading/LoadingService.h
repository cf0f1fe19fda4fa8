#pragma once

#include <functional>
#include <string>
#include <utility>

namespace VIDazedize::Managers::Loading {

// The base of a loading-progress service: it is handed the loading bar's completion and percentage
// actions and reports into them. No service of this kind exists yet.
class LoadingService {
public:
    virtual ~LoadingService() = default;

    virtual void AssignEventListeners(std::function<void()> onLoadingBarCompleted,
                                      std::function<void(float)> changeBarPercentage) {
        _onLoadingBarCompleted = std::move(onLoadingBarCompleted);
        _changeBarPercentage = std::move(changeBarPercentage);
    }
    virtual void OnTaskCompleted(std::string taskName) = 0;
    virtual void Initialize() = 0;
    virtual void OnForceComplete() = 0;
    virtual void Dispose() {}
    virtual void UpdateDownload(float downloadRatio) = 0;

protected:
    std::function<void()> _onLoadingBarCompleted;
    std::function<void(float)> _changeBarPercentage;
};

} // namespace VIDazedize::Managers::Loading
