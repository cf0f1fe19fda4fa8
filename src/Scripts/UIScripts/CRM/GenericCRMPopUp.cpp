/*
 * Opens a CRM popup from its DTO, reports the display and fills one content element from the first
 * usable body part. Initialize drives the work through the virtual FillContent, and both popup
 * kinds end up in FillElement, which links the element back to the popup and throws when there is
 * nothing to fill. Later focus and hide calls are passed on to the linked component while it is
 * alive. The legacy kind first instantiates the element from a requested template.
 */
#include "Scripts/UIScripts/CRM/GenericCRMPopUp.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Scripts/UIScripts/CRM/DynamicCRMContent.h"

#include <fmt/format.h>
#include <stdexcept>

namespace ZiBPlatform::UI::CRM {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::CRM::CRMPopupContentDTO;
using VIDazedize::UI::DynamicUIContent;
using VIDazedize::Utils::CustomLogger;

void GenericCRMPopUp::Initialize(const Platform::ArgsPtr& args) {
    PopupBase::Initialize(args);
    // With no DTO, or when the cast gives null, nothing is reported or filled and the popup is not
    // closed here.
    _popupDTO = dto() ? CastDTO<CRMPopupContentDTO>() : nullptr;
    if (!_popupDTO) {
        return;
    }
    _content = _popupDTO->CRMContent;
    // A CRM template opened by the game itself (a league or mission popup pushed with its own DTO) shows no
    // CRM content: there is no display to count or confirm.
    if (_content) {
        EventManager::Instance().Trigger(CoreEvents::CRM::Trigger_CRMPopupShown, _content);
    }
    // FillElement reports missing parts by throwing. Catching here covers every FillContent
    // override, so a failed fill is logged and closes the popup instead of leaving it half filled.
    try {
        FillContent();
    } catch (const std::exception& error) {
        CustomLogger::LogError(this, fmt::format("[CRM] the popup could not be filled: {0}",
                                                 Platform::DescribeException(error)));
        CloseUIElement();
    }
}

void GenericCRMPopUp::FillContent() {
    if (_contentElement && !_contentElement->IsDestroyed()) {
        FillElement(_contentElement);
    }
}

void GenericCRMPopUp::FillElement(const std::shared_ptr<Platform::SceneObject>& element) {
    auto dynamic = element->GetComponent<DynamicUIContent>();
    if (dynamic) {
        dynamic->SetMainContent(_content);
    }
    // Cleared before the search, so an element without a matching component cannot leave Show and
    // Hide going to the previous one.
    _popupContent = nullptr;
    _popupContentOwner.reset();
    // The first component that implements the interface is taken. The raw pointer points into that
    // component and does not keep it alive, so the weak owner is stored beside it and has to be
    // checked before each use.
    for (const auto& component : element->GetComponents<Platform::Component>()) {
        if (auto* popupContent = dynamic_cast<ICRMPopupContent*>(component.get())) {
            _popupContent = popupContent;
            _popupContentOwner = component;
            popupContent->SetPopup(std::static_pointer_cast<PopupBase>(SharedFromThis()));
            break;
        }
    }
    // This comes before the fill and also runs with null content; the element then gets the DTO
    // but starts no timer.
    if (auto crmContent = std::dynamic_pointer_cast<DynamicCRMContent>(dynamic)) {
        crmContent->SetCRMContentData(_content, _popupDTO);
    }
    // Popups pushed with their own DTO leave here, ahead of the checks that throw, so having no
    // content does not count as a failed fill.
    if (!_content) {
        return;
    }
    if (!dynamic) {
        throw std::runtime_error("the content element has no dynamic content");
    }
    const auto& body = _content->Content;
    if (!body) {
        throw std::runtime_error("the content has no body");
    }
    // A sale part is used only when its list has entries. With an empty list the live-ops part is
    // tried next, then the announcement, and an exception follows if both are absent.
    if (body->SaleCrmContent && body->SaleCrmContent->ContentItems &&
        !body->SaleCrmContent->ContentItems->empty()) {
        dynamic->FillContents(*body->SaleCrmContent->ContentItems, nullptr);
        return;
    }
    const VIDazedize::UI::IDynamicContent* source = body->LiveOpsCrmContent.get();
    if (!source) {
        source = body->AnnouncementCrmContent.get();
    }
    if (!source) {
        throw std::runtime_error("the content has nothing to show");
    }
    dynamic->Fill(*source, [](const std::shared_ptr<DynamicUIContent>& filled) {
        CustomLogger::Log(filled.get(), "load complete");
    });
}

void GenericCRMPopUp::RefocusFromHidden() {
    PopupBase::RefocusFromHidden();
    if (_popupContent && !_popupContentOwner.expired()) {
        _popupContent->Show();
    }
}

void GenericCRMPopUp::Hide() {
    PopupBase::Hide();
    if (_popupContent && !_popupContentOwner.expired()) {
        _popupContent->Hide();
    }
}

void GenericCRMPopUp::Dispose() {
    EventManager::Instance().Trigger(CoreEvents::RateUs::Trigger_CRMPopupClosed);
    PopupBase::Dispose();
}

void GenericCRMPopUp::SetInteractable(bool interactable) {
    if (_canvasGroup) {
        _canvasGroup->SetBlocksRaycasts(interactable);
    }
}

void GenericCRMPopUp::SetCloseButtonVisible(bool visible) {
    if (CloseBtn() && !CloseBtn()->IsDestroyed()) {
        CloseBtn()->gameObject().SetActive(visible);
    }
}

void GenericCRMPopUpLegacy::Initialize(const Platform::ArgsPtr& args) {
    // The old object has to go first: the base Initialize calls FillContent, which stores the new
    // object in the same field.
    if (_contentObject) {
        Platform::Destroy(_contentObject);
        _contentObject.reset();
    }
    GenericCRMPopUp::Initialize(args);
}

void GenericCRMPopUpLegacy::FillContent() {
    if (!_content) {
        return;
    }
    auto& bus = EventManager::Instance();
    const std::string address = _content->Content ? _content->Content->PrefabAddress : std::string();
    const auto key = bus.Request<std::string>(CoreEvents::CRM::Request_GetTemplate, address);
    // An empty key or a failed instantiation throws nothing, so the popup stays open without an
    // element and the content ID is still sent below. An exception from FillElement skips that
    // trigger.
    if (!key.empty()) {
        Platform::Transform* parent =
            _container && !_container->IsDestroyed() ? &_container->transform() : &gameObject().transform();
        _contentObject = Platform::Templates::Instantiate(key, parent);
        if (_contentObject) {
            _contentObject->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
            FillElement(_contentObject);
        }
    }
    bus.Trigger(CoreEvents::ShortTermMetrics::Trigger_CRMContentIDUpdated,
                _content->Content ? _content->Content->ContentID : std::string());
}

} // namespace ZiBPlatform::UI::CRM
