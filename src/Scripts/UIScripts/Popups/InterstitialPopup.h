#pragma once

#include "Scripts/UIScripts/Popups/ModalPopup.h"

#include <memory>
#include <string>

namespace VIDazedize::UI::Managers::Popups {

// The guide shown before a player's first two interstitials ("InterstitialStage1", "InterstitialStage2"):
// its OK closes it, and its remove-ads button closes it too, opening the remove-ads offer first when the
// layout says so. Pushed without a DTO. Main thread only.
class InterstitialPopup : public ModalPopup {
public:
    // Registers both stages.
    static void RegisterTemplates();

    void Initialize(const Platform::ArgsPtr& args) override;
    void RemoveAdBtnPressed();

    const std::shared_ptr<Platform::UI::Button>& RemoveAdBtn() const noexcept { return _removeAdBtn; }
    bool OkBtnOpensShop() const noexcept { return _okBtnOpensShop; }

    // The message parts with the remove-ads button under the message.
    static std::shared_ptr<Platform::SceneObject>
    BuildGuideParts(const std::shared_ptr<Platform::SceneObject>& root, InterstitialPopup& popup,
                    const std::string& message, bool okBtnOpensShop);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Platform::UI::Button> _removeAdBtn;
    bool _okBtnOpensShop = false;
};

} // namespace VIDazedize::UI::Managers::Popups
