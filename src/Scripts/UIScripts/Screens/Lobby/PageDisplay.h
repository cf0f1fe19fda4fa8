#pragma once

#include "Platform/Scene/Component.h"

#include <memory>
#include <vector>

namespace Platform {
class SceneObject;
namespace UI {
class Button;
class Text;
} // namespace UI
} // namespace Platform

namespace VIDazedize::UI::Utils {
class CustomImage;
} // namespace VIDazedize::UI::Utils

namespace ZiBPlatform {
class RewardContainer;
} // namespace ZiBPlatform

namespace ZiBPlatform::UI {

// One printed page of the passport book: the theme's title, its stamp slots in order, the three looks of
// its end prizes and the claim button. The passport screen fills it; the page only holds the parts.
// Owned by its scene object; main thread only.
class PageDisplay : public Platform::Component {
public:
    static constexpr int StampSlotCount = 6;

    // The page's parts under the parent, laid out for the book's page (its rectangle's size).
    static std::shared_ptr<PageDisplay> Build(const std::shared_ptr<Platform::SceneObject>& page);

    // The prize looks: exactly one of them is on after a filling.
    enum class PrizeState { InProgress, Claim, Completed };
    void ShowPrizeState(PrizeState state);

    std::shared_ptr<Platform::UI::Text> PageTitle;
    std::vector<std::shared_ptr<VIDazedize::UI::Utils::CustomImage>> StampImages;
    std::shared_ptr<Platform::SceneObject> InProgressState;
    std::shared_ptr<Platform::SceneObject> ClaimState;
    std::shared_ptr<Platform::SceneObject> CompletedState;
    std::shared_ptr<RewardContainer> RewardContainerActive;
    std::shared_ptr<RewardContainer> RewardContainerInactive;
    std::shared_ptr<Platform::UI::Button> ClaimPrizeBtn;

    std::string TypeName() const override { return "ZiBPlatform.UI.PageDisplay"; }
};

} // namespace ZiBPlatform::UI
