/*
 * Registers a popup whose text is fixed when the template is built; it needs no data from its
 * caller.
 */
#include "Scripts/UIScripts/Popups/PassportInfoPopup.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"

namespace ZiBPlatform::UI::Popups {

void PassportInfoPopup::RegisterTemplate() {
    Platform::Templates::Register(VIDazedize::Core::GameGlobalsBase::PopupNames::PassportInfoPopup,
                                  [](const std::shared_ptr<Platform::SceneObject>& root) {
                                      PopupLayout::MakePopupRoot(root);
                                      auto popup = root->AddComponent<PassportInfoPopup>();
                                      // The popup is passed along with the root so that the shared
                                      // panel builder can work on this component as well as on the
                                      // scene objects. The class has no Initialize of its own, so
                                      // wording changes are made here. The adjacent string
                                      // literals join into one message, which is why each piece
                                      // but the last ends in a space.
                                      PopupLayout::BuildInfoPanel(
                                          root, *popup, "Passport",
                                          "Every city you visit gets a page. Play its special levels to "
                                          "collect its stamps, and finish every level of the city to "
                                          "claim its prize.",
                                          "Close");
                                  });
}

} // namespace ZiBPlatform::UI::Popups
