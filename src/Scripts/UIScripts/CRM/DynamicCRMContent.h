#pragma once

#include "Core/UI/DynamicUIContent.h"
#include "Platform/Runtime/Event.h"

#include <functional>
#include <memory>

namespace Platform::UI {
class Text;
} // namespace Platform::UI

namespace VIDazedize::UI::Managers::Popups {
class PopupBase;
class PopupBaseDTO;
} // namespace VIDazedize::UI::Managers::Popups

namespace ZiBPlatform::UI::Utils {
class TimerCounter;
} // namespace ZiBPlatform::UI::Utils

namespace ZiBPlatform::UI::CRM {

// A content element of a CRM popup's template that its popup talks to.
class ICRMPopupContent {
public:
    virtual ~ICRMPopupContent() = default;
    virtual void SetPopup(std::shared_ptr<VIDazedize::UI::Managers::Popups::PopupBase> popup) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

// The server-driven part of a CRM popup: filled like any dynamic content, it counts down to the deal's end
// and closes its popup then, and a button whose entry asks for it closes the popup after its press.
// Owned by its scene object; the popup is held weakly. Main thread only.
class DynamicCRMContent : public VIDazedize::UI::DynamicUIContent, public ICRMPopupContent {
public:
    // --- set on the template; may be absent
    std::shared_ptr<Platform::UI::Text> _timerObject;

    Platform::Event<> TimerHasExpired;
    std::function<void()> ContentChanged;

    void ProcessFill(const VIDazedize::UI::IDynamicContent& contentData) override;
    void OnButtonPressed(const VIDazedize::UI::UIButtonData& data) override;

    void SetPopup(std::shared_ptr<VIDazedize::UI::Managers::Popups::PopupBase> popup) override;
    void Show() override {}
    void Hide() override {}
    void Close();
    virtual void SetCRMContentData(std::shared_ptr<VIDazedize::Managers::CRM::CRMContentDTO> content,
                                   std::shared_ptr<VIDazedize::UI::Managers::Popups::PopupBaseDTO> dto);

    std::string TypeName() const override { return "VIDazedize.UI.CRM.DynamicCRMContent"; }

private:
    void SetupTimer();
    void OnTimerExpired();

    std::shared_ptr<VIDazedize::UI::Managers::Popups::PopupBaseDTO> _dto;
    std::weak_ptr<VIDazedize::UI::Managers::Popups::PopupBase> _popup;
    std::shared_ptr<Utils::TimerCounter> _timerCounter;
};

} // namespace ZiBPlatform::UI::CRM
