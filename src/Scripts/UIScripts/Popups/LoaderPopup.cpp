/*
 * Shows a captioned spinner and closes itself when one of the DTO's events fires. Initialize sets
 * up the spinner, subscribes CloseLoaderPopup to the event keys and then reports that the popup is
 * shown. _closeEventKeys records what is subscribed on the shared EventManager, and both closing
 * and destruction use it to unsubscribe. Any new subscription must be recorded there too, or it
 * outlives the showing.
 */
#include "Scripts/UIScripts/Popups/LoaderPopup.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/TypeNames.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/UiUtils/LoaderRadial.h"

#include <algorithm>
#include <fmt/format.h>

namespace ZiBPlatform::UI::Popups {

using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::UI::Managers::Popups::LoadingPopupDTO;

void LoaderPopup::RegisterTemplate() {
    Platform::Templates::Register(
        VIDazedize::Core::GameGlobalsBase::PopupNames::LoaderPopup,
        [](const std::shared_ptr<Platform::SceneObject>& root) {
            PopupLayout::MakePopupRoot(root);
            auto popup = root->AddComponent<LoaderPopup>();
            auto spinner = PopupLayout::AddRect(root, "Loader", {0.0f, 0.0f}, {700.0f, 420.0f});
            popup->_loader = Utils::LoaderRadial::Build(spinner);
            // The spinner starts hidden; Initialize activates it once its caption is set.
            spinner->SetActive(false);
        });
}

void LoaderPopup::Awake() {
    PopupBase::Awake();
    // The popup wakes when it is first shown, after its first Initialize: the loader that showing set up
    // stays.
    if (_loader && !IsInitialised()) {
        _loader->gameObject().SetActive(false);
    }
}

void LoaderPopup::Initialize(const Platform::ArgsPtr& args) {
    PopupBase::Initialize(args);
    _loadingPopupDTO = CastDTO<LoadingPopupDTO>();
    if (!_loadingPopupDTO) {
        VIDazedize::Utils::CustomLogger::LogError(
            this, fmt::format("Failed to initialize {0} because DTO is null",
                              Platform::TypeNames::FullNameOf<LoaderPopup>()));
        return;
    }
    if (_loader) {
        _loader->SetText(_loadingPopupDTO->ShowText, _loadingPopupDTO->Message, _loadingPopupDTO->AnimateText,
                         _loadingPopupDTO->ShowEllipses, _loadingPopupDTO->AnimateEllipses);
        _loader->gameObject().SetActive(true);
        _loader->PlayLoader(2.0f, 0.5f, -1);
    }
    // A reused instance: the keys of its previous showing go first.
    RemoveCloseEventListeners();
    auto& bus = EventManager::Instance();
    for (const auto& key : _loadingPopupDTO->CloseEventNames) {
        // Empty keys are skipped, and so are keys already in the list, which
        // RemoveCloseEventListeners has just emptied. CloseEventNames of "A", "", "A", "B"
        // therefore subscribes to "A" and "B" once each.
        if (key.empty() ||
            std::find(_closeEventKeys.begin(), _closeEventKeys.end(), key) != _closeEventKeys.end()) {
            continue;
        }
        bus.AddEventListener(key, EventListener::Bind(this, &LoaderPopup::CloseLoaderPopup));
        _closeEventKeys.push_back(key);
    }
    // Runs last, so a callback that fires one of the close keys already finds this popup
    // listening.
    if (_loadingPopupDTO->PopupShown) {
        _loadingPopupDTO->PopupShown();
    }
}

void LoaderPopup::CloseLoaderPopup(const Platform::ArgsPtr& args) {
    (void)args;
    CloseUIElement();
}

void LoaderPopup::CloseUIElement() {
    // Unsubscribes before the base close, so an event fired while closing does not come back here
    // through CloseLoaderPopup.
    if (IsInitialised()) {
        RemoveCloseEventListeners();
    }
    PopupBase::CloseUIElement();
}

void LoaderPopup::OnDestroy() {
    // Covers a popup destroyed without being closed. After a normal close the list is already
    // empty and this does nothing.
    RemoveCloseEventListeners();
    PopupBase::OnDestroy();
}

void LoaderPopup::RemoveCloseEventListeners() {
    auto& bus = EventManager::Instance();
    for (const auto& key : _closeEventKeys) {
        // The listener is bound afresh, so removal relies on the same object and method as in
        // Initialize; change both places together.
        bus.RemoveEventListener(key, EventListener::Bind(this, &LoaderPopup::CloseLoaderPopup));
    }
    _closeEventKeys.clear();
}

} // namespace ZiBPlatform::UI::Popups
