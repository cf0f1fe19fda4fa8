#pragma once

#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Core/Managers/UI/PopupDTOs/LoadingPopupDTO.h"

#include <memory>
#include <string>
#include <vector>

namespace ZiBPlatform::UI::Utils {
class LoaderRadial;
} // namespace ZiBPlatform::UI::Utils

namespace ZiBPlatform::UI::Popups {

// The loader popup ("LoaderPopup"): the radial spinner with the DTO's caption, closed by whichever of the
// DTO's CloseEventNames fires first. It listens to those keys from its initialisation until it closes (or
// is destroyed), and a reused instance drops the keys of its previous showing first, so a later trigger
// never reaches a popup that has gone and one trigger closes it once. Main thread only.
class LoaderPopup : public VIDazedize::UI::Managers::Popups::PopupBase {
public:
    static void RegisterTemplate();

    void Initialize(const Platform::ArgsPtr& args) override;
    void CloseUIElement() override;
    virtual void CloseLoaderPopup(const Platform::ArgsPtr& args);

    const std::shared_ptr<Utils::LoaderRadial>& Loader() const noexcept { return _loader; }
    // The keys it listens to now.
    const std::vector<std::string>& CloseEventKeys() const noexcept { return _closeEventKeys; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RemoveCloseEventListeners();

    std::shared_ptr<Utils::LoaderRadial> _loader;
    std::shared_ptr<VIDazedize::UI::Managers::Popups::LoadingPopupDTO> _loadingPopupDTO;
    std::vector<std::string> _closeEventKeys;
};

} // namespace ZiBPlatform::UI::Popups
