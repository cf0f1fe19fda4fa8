#pragma once

#include "Core/Managers/RateUs/RateUsFeedbackDto.h"
#include "Core/Managers/UI/Elements/PopupBase.h"

#include <memory>

namespace Platform::UI {
class Button;
class InputField;
} // namespace Platform::UI

namespace ZiBPlatform::UI::Popups {

// The rate-us question ("RateUsPopup"): rate, give feedback, or close. Main thread only.
class RateUsPopup : public VIDazedize::UI::Managers::Popups::PopupBase {
public:
    static void RegisterTemplate();

    const std::shared_ptr<Platform::UI::Button>& FeedbackButton() const noexcept { return _feedbackButton; }
    const std::shared_ptr<Platform::UI::Button>& RateButton() const noexcept { return _rateButton; }

    void HandleCloseButtonAction() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Choose(bool rate);

    std::shared_ptr<Platform::UI::Button> _feedbackButton;
    std::shared_ptr<Platform::UI::Button> _rateButton;
};

// The feedback form ("FeedbackPopup"): a text and submit. A blank text posts nothing; closing it, by submit
// or by its close button, resumes the flow once. Main thread only.
class RateUsFeedbackPopup : public VIDazedize::UI::Managers::Popups::PopupBase {
public:
    static void RegisterTemplate();

    const std::shared_ptr<Platform::UI::Button>& SubmitButton() const noexcept { return _submitButton; }
    const std::shared_ptr<Platform::UI::InputField>& DescriptionField() const noexcept {
        return _descriptionField;
    }

    void CloseUIElement() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSubmit();

    std::shared_ptr<Platform::UI::Button> _submitButton;
    std::shared_ptr<Platform::UI::InputField> _descriptionField;
    std::shared_ptr<VIDazedize::Managers::RateUs::RateUsFeedbackDto> _rateUsFeedbackDto =
        std::make_shared<VIDazedize::Managers::RateUs::RateUsFeedbackDto>();
};

} // namespace ZiBPlatform::UI::Popups
