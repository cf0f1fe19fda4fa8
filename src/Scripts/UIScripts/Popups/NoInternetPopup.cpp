/*
 * Registers a message popup with its own default texts and leaves all run-time behaviour to
 * ModalPopup.
 */
#include "Scripts/UIScripts/Popups/NoInternetPopup.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"

void NoInternetPopup::RegisterTemplate() {
    Platform::Templates::Register(VIDazedize::Core::GameGlobalsBase::PopupNames::NoInternetConnectionPopup,
                                  [](const std::shared_ptr<Platform::SceneObject>& root) {
                                      ZiBPlatform::UI::Popups::PopupLayout::MakePopupRoot(root);
                                      auto popup = root->AddComponent<NoInternetPopup>();
                                      // These texts are what the player sees when the DTO gives no
                                      // title, message or button caption; ModalPopup::Initialize
                                      // replaces each one separately, so a DTO with only a title
                                      // keeps this message.
                                      BuildMessageParts(root, *popup, "No internet connection",
                                                        "Please check your connection and try again.", "OK");
                                  });
}
