/*
 * Two popups of the rating flow: one asks whether the player likes the game, the other collects a
 * written answer. Each registers a template builder that creates the controls, wires them in Awake
 * and reports through RateUs events rather than acting on the answer itself. The feedback text
 * lives in _rateUsFeedbackDto, which is updated on each edit and sent on submit.
 */
#include "Scripts/UIScripts/Popups/RateUsPopups.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Loop/Application.h"
#include "Platform/Runtime/TextCase.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/InputField.h"
#include "Scripts/UIScripts/Popups/ControlsLayout.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"

#include <algorithm>
#include <cctype>

namespace ZiBPlatform::UI::Popups {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using Listener = Platform::UI::UIEvent<>::Listener;

void RateUsPopup::RegisterTemplate() {
    // The builder captures nothing and works only on the root it is given, so it does not depend
    // on when it is run.
    Platform::Templates::Register(
        VIDazedize::Core::GameGlobalsBase::PopupNames::RateUsPopup,
        [](const std::shared_ptr<Platform::SceneObject>& root) {
            PopupLayout::MakePopupRoot(root);
            auto popup = root->AddComponent<RateUsPopup>();
            const Platform::Vector2 size(860.0f, 820.0f);
            auto panel = PopupLayout::AddPanel(root, "Panel", size);
            // For a panel 860 wide TitleWidth gives 612, so AddCloseButton finds the title already
            // narrow enough and leaves it alone.
            PopupLayout::AddText(panel, "Title", "Do you like the game?", PopupLayout::TitleFontSize,
                                 {0.0f, 290.0f}, {PopupLayout::TitleWidth(size.x), 120.0f});
            popup->_rateButton =
                PopupLayout::AddButton(panel, "RateButton", "Yes, rate it!", {0.0f, 40.0f}, {600.0f, 150.0f});
            popup->_feedbackButton =
                PopupLayout::AddButton(panel, "FeedbackButton", "Not really", {0.0f, -160.0f},
                                       {600.0f, 150.0f}, {0.25f, 0.45f, 0.85f, 1.0f});
            popup->SetCloseBtn(PopupLayout::AddCloseButton(panel, size));
        });
}

// Only buttons already set get a listener, so the builder must have filled in both fields by the
// time this runs.
void RateUsPopup::Awake() {
    PopupBase::Awake();
    if (_rateButton) {
        _rateButton->onClick().AddListener(Listener(this, "rate", [this] { Choose(true); }));
    }
    if (_feedbackButton) {
        _feedbackButton->onClick().AddListener(Listener(this, "feedback", [this] { Choose(false); }));
    }
}

void RateUsPopup::OnDestroy() {
    // The listeners capture this, so they are dropped before the popup goes away. The loop takes
    // the addresses of the fields to avoid copying the shared pointers.
    for (const auto* button : {&_rateButton, &_feedbackButton}) {
        if (*button) {
            (*button)->onClick().RemoveAllListeners();
        }
    }
    PopupBase::OnDestroy();
}

// Both answers end here, true for rating and false for feedback. A press while the popup is not
// initialised does nothing, and the choice is sent before the popup starts to close.
void RateUsPopup::Choose(bool rate) {
    if (!IsInitialised()) {
        return;
    }
    EventManager::Instance().Trigger(CoreEvents::RateUs::Trigger_RateUsPlayerChoice, rate);
    CloseUIElement();
}

// Reports the close without any choice; Choose does not call it directly.
void RateUsPopup::HandleCloseButtonAction() {
    EventManager::Instance().Trigger(CoreEvents::RateUs::Trigger_RateUsClosed);
}

void RateUsFeedbackPopup::RegisterTemplate() {
    Platform::Templates::Register(
        VIDazedize::Core::GameGlobalsBase::PopupNames::RateUsFeedbackPopup,
        [](const std::shared_ptr<Platform::SceneObject>& root) {
            PopupLayout::MakePopupRoot(root);
            auto popup = root->AddComponent<RateUsFeedbackPopup>();
            const Platform::Vector2 size(900.0f, 1000.0f);
            auto panel = PopupLayout::AddPanel(root, "Panel", size);
            PopupLayout::AddText(panel, "Title", "Tell us more", PopupLayout::TitleFontSize, {0.0f, 390.0f},
                                 {PopupLayout::TitleWidth(size.x), 120.0f});
            // The field is placed to clear its neighbours: it spans -160 to 280, while the title
            // starts at 330 and the button's top is at -255.
            popup->_descriptionField =
                ControlsLayout::AddInputField(panel, "DescriptionField", "What could we do better?",
                                              PopupLayout::BodyFontSize, {0.0f, 60.0f}, {760.0f, 440.0f});
            popup->_submitButton =
                PopupLayout::AddButton(panel, "SubmitButton", "Send", {0.0f, -330.0f}, {560.0f, 150.0f});
            popup->SetCloseBtn(PopupLayout::AddCloseButton(panel, size));
        });
}

void RateUsFeedbackPopup::Awake() {
    PopupBase::Awake();
    if (_descriptionField) {
        // The DTO follows each edit, so OnSubmit takes the text from there and does not read the
        // field.
        _descriptionField->onValueChanged().AddListener(Platform::UI::UIEvent<std::string>::Listener(
            this, "edit", [this](std::string text) { _rateUsFeedbackDto->Message = std::move(text); }));
        // No highlighted selection: a selection only puts the caret at its start.
        _descriptionField->onTextSelection().AddListener(
            Platform::UI::UIEvent<std::string, int, int>::Listener(
                this, "select",
                [this](std::string, int start, int) { _descriptionField->SetCaretPosition(start); }));
    }
    if (_submitButton) {
        _submitButton->onClick().AddListener(Listener::Bind(this, &RateUsFeedbackPopup::OnSubmit));
    }
}

void RateUsFeedbackPopup::OnDestroy() {
    // These listeners refer to this popup, so they are removed before the base class tears down.
    if (_submitButton) {
        _submitButton->onClick().RemoveAllListeners();
    }
    if (_descriptionField) {
        _descriptionField->onValueChanged().RemoveAllListeners();
        _descriptionField->onTextSelection().RemoveAllListeners();
    }
    PopupBase::OnDestroy();
}

void RateUsFeedbackPopup::OnSubmit() {
    if (!IsInitialised()) {
        return;
    }
    const auto& message = _rateUsFeedbackDto->Message;
    // A blank message, such as one of spaces only, is not sent, but the popup still closes.
    if (!Platform::Text::IsBlank(message)) {
        // The version is filled in just before sending, on the same DTO the edits went into.
        _rateUsFeedbackDto->Version = Platform::Application::Current().version();
        EventManager::Instance().Trigger(CoreEvents::RateUs::Trigger_SendFeedback, _rateUsFeedbackDto);
    }
    // Closing comes after the feedback event, so listeners get the message before
    // Trigger_RateUsClosed.
    CloseUIElement();
}

void RateUsFeedbackPopup::CloseUIElement() {
    // Read before the base call, so the result does not depend on what closing does to the state.
    // A call on a popup that is not initialised sends no closed event.
    const bool closing = IsInitialised();
    PopupBase::CloseUIElement();
    if (closing) {
        EventManager::Instance().Trigger(CoreEvents::RateUs::Trigger_RateUsClosed);
    }
}

} // namespace ZiBPlatform::UI::Popups
