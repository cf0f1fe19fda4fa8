#pragma once

#include "Core/Managers/CRM/CRMRequestDTOs.h"
#include "Core/Managers/UI/Elements/PopupBase.h"

#include <memory>

namespace Platform {
class SceneObject;
namespace UI {
class CanvasGroup;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform::UI::CRM {

class ICRMPopupContent;

// The base of every CRM popup, and the plain one: reports its display and fills the template's content
// element from the content it was pushed with. A fill that fails closes the popup. Main thread only.
class GenericCRMPopUp : public VIDazedize::UI::Managers::Popups::PopupBase {
public:
    static constexpr const char* TemplateKey = "GenericCRMPopUp";

    // --- set on the template
    // Where a legacy popup places its second template.
    std::shared_ptr<Platform::SceneObject> _container;
    std::shared_ptr<Platform::UI::CanvasGroup> _canvasGroup;
    // The content element; may be absent.
    std::shared_ptr<Platform::SceneObject> _contentElement;

    void Initialize(const Platform::ArgsPtr& args) override;
    void RefocusFromHidden() override;
    void Hide() override;
    void Dispose() override;
    virtual void FillContent();

    void SetInteractable(bool interactable);
    void SetCloseButtonVisible(bool visible);
    std::shared_ptr<Platform::SceneObject> GetInstance() const { return gameObjectPtr(); }

    const std::shared_ptr<VIDazedize::Managers::CRM::CRMContentDTO>& Content() const noexcept {
        return _content;
    }
    const std::shared_ptr<VIDazedize::Managers::CRM::CRMPopupContentDTO>& PopupDTO() const noexcept {
        return _popupDTO;
    }

    std::string TypeName() const override { return "VIDazedize.UI.CRM.GenericCRMPopUp"; }

protected:
    // Fills one content element object from the content.
    void FillElement(const std::shared_ptr<Platform::SceneObject>& element);

    std::shared_ptr<VIDazedize::Managers::CRM::CRMContentDTO> _content;
    std::shared_ptr<Platform::SceneObject> _contentObject;
    ICRMPopupContent* _popupContent = nullptr;
    std::weak_ptr<Platform::Component> _popupContentOwner;
    std::shared_ptr<VIDazedize::Managers::CRM::CRMPopupContentDTO> _popupDTO;
};

// Asks the CRM manager for the content's own template and places it inside itself.
class GenericCRMPopUpLegacy : public GenericCRMPopUp {
public:
    static constexpr const char* TemplateKey = "GenericCRMPopUpLegacy";

    void Initialize(const Platform::ArgsPtr& args) override;
    void FillContent() override;

    const std::shared_ptr<Platform::SceneObject>& ContentObject() const noexcept { return _contentObject; }

    std::string TypeName() const override { return "VIDazedize.UI.CRM.GenericCRMPopUpLegacy"; }
};

} // namespace ZiBPlatform::UI::CRM
