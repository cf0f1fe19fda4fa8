#pragma once

#include "Core/Managers/UI/PopupDTOs/ApiErrorWithLoaderPopupDTO.h"
#include "Scripts/UIScripts/Popups/ModalPopup.h"

#include <memory>

namespace Platform {
class SceneObject;
} // namespace Platform

namespace VIDazedize::UI::Managers::Popups {

// The HTTP layer's error popup with a retry ("ApiErrorWithLoaderPopup"). Error mode shows the error panel;
// its call-to-action switches to loader mode and fires the DTO's retry key. The network manager brings it
// back to error mode ("Networking.Trigger_ShowApiErrorPopupRetryButton") or closes it by its id. Main
// thread only.
class ApiErrorWithLoaderPopup : public ModalPopup {
public:
    static void RegisterTemplate();

    void AssignEventListeners() override;
    void RemoveEventListeners() override;
    void Initialize(const Platform::ArgsPtr& args) override;
    void OnMainButtonClick() override;

    // Error mode (true): the error panel shows; loader mode (false): the loader shows.
    void SetPopupModeModeActive(bool popupMode);
    void ShowRetryButton(const Platform::ArgsPtr& args);

    const std::shared_ptr<Platform::SceneObject>& ErrorPopup() const noexcept { return _errorPopup; }
    const std::shared_ptr<Platform::SceneObject>& LoadingGO() const noexcept { return _loadingGO; }

private:
    std::shared_ptr<Platform::SceneObject> _errorPopup;
    std::shared_ptr<Platform::SceneObject> _loadingGO;
    std::shared_ptr<ApiErrorWithLoaderPopupDTO> _errorPopupDTO;
    bool _listensToRetry = false;
};

} // namespace VIDazedize::UI::Managers::Popups
