#pragma once

#include "Core/Managers/CustomerSupport/CustomerSupportDTOs.h"
#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
class TweenAnimation;
namespace UI {
class Button;
class CanvasGroup;
class InputField;
class Text;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform::UI::Utils {
class LoaderRadial;
} // namespace ZiBPlatform::UI::Utils

namespace ZiBPlatform::UI::Popups {

class SupportDropdown;

// The support form ("CustomerSupportPopup"): a category, an e-mail and a description, with the player's
// public id, name and the game version. Submit checks the e-mail and the description, sends the ticket
// and plays the submit sequence: an overlay fades in with the looping "Submitting" loader; after
// SendingSeconds its sending part fades out and the submitted part fades in with its animations, and the
// form closes once the fades, the close delay and the longest of those animations have run. The submitted
// part waits for the ticket to be filed; a refused ticket takes the overlay away and shows an error with the
// inputs kept. The sequence counts real time. Main thread only.
class CustomerSupportPopup : public VIDazedize::UI::Managers::Popups::PopupBase {
public:
    static constexpr const char* ErrorText = "We could not send your ticket. Please try again.";
    static constexpr const char* SubmittedText = "Thank you! Your ticket was sent.";
    static constexpr const char* SubmittingText = "Submitting";
    static constexpr float FadeSeconds = 0.35f;
    static constexpr float SendingSeconds = 2.0f;
    static constexpr float LoaderLoopSeconds = 2.0f;
    static constexpr float LoaderDelaySeconds = 0.5f;

    // From the submit to the close, in whole milliseconds: the overlay's fade, the sending part's fade with
    // its delay, the close delay and the longest submitted-state animation.
    static int CloseDelayMilliseconds(float closeDelay, float longestAnimation);

    static void RegisterTemplate();

    void Initialize(const Platform::ArgsPtr& args) override;

    // For tests and the runner's touches.
    const std::shared_ptr<Platform::UI::Button>& SubmitButton() const noexcept { return _submitBtn; }
    const std::shared_ptr<SupportDropdown>& CategoryDropdown() const noexcept { return _categoryDropdown; }
    const std::shared_ptr<Platform::UI::InputField>& EmailField() const noexcept { return _emailField; }
    const std::shared_ptr<Platform::UI::InputField>& DescriptionField() const noexcept {
        return _descriptionField;
    }
    bool EmailMarkerShown() const;
    bool DescriptionMarkerShown() const;
    std::string StatusText() const;
    std::string UserIdText() const;
    std::string VersionText() const;
    std::string UsernameText() const;
    bool Submitted() const noexcept { return _submitted; }
    const std::shared_ptr<Utils::LoaderRadial>& Loader() const noexcept { return _loader; }
    const std::shared_ptr<Platform::UI::CanvasGroup>& SubmittedParent() const noexcept {
        return _submittedParent;
    }
    const std::shared_ptr<Platform::UI::CanvasGroup>& SendingContainer() const noexcept {
        return _sendingContainer;
    }
    const std::shared_ptr<Platform::UI::CanvasGroup>& SubmittedContainer() const noexcept {
        return _submittedContainer;
    }
    const std::vector<std::shared_ptr<Platform::TweenAnimation>>& SubmittedAnimations() const noexcept {
        return _submittedAnimations;
    }

    void CloseUIElement() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSubmit();
    void OnFiled(bool filed);
    void ResetVisuals();
    void StopSequence();
    static Platform::Task<> PlaySubmitSequence(std::weak_ptr<Platform::Component> weakSelf,
                                               Platform::CancellationToken token);

    std::shared_ptr<Platform::UI::Button> _submitBtn;
    std::shared_ptr<SupportDropdown> _categoryDropdown;
    std::shared_ptr<Platform::UI::InputField> _emailField;
    std::shared_ptr<Platform::UI::InputField> _descriptionField;
    std::shared_ptr<Platform::SceneObject> _invalidEmailGO;
    std::shared_ptr<Platform::SceneObject> _invalidDescriptionGO;
    std::shared_ptr<Platform::UI::Text> _userIdTxt;
    std::shared_ptr<Platform::UI::Text> _versionTxt;
    std::shared_ptr<Platform::UI::Text> _usernameTxt;
    std::shared_ptr<Platform::UI::Text> _statusTxt;
    std::shared_ptr<Utils::LoaderRadial> _loader;
    std::shared_ptr<Platform::UI::CanvasGroup> _submittedParent;
    std::shared_ptr<Platform::UI::CanvasGroup> _sendingContainer;
    std::shared_ptr<Platform::UI::CanvasGroup> _submittedContainer;
    std::shared_ptr<Platform::SceneObject> _submittedAnimationsObj;
    float _closeDelay = 2.0f;
    std::shared_ptr<VIDazedize::Managers::CustomerSupport::SupportScreenDTO> _screenDTO;
    std::vector<std::shared_ptr<Platform::TweenAnimation>> _submittedAnimations;
    bool _submitted = false;
    bool _sending = false;
    // The ticket's answer for the running sequence: none yet, filed, refused.
    enum class Ticket { Pending, Filed, Refused } _ticket = Ticket::Pending;
    std::shared_ptr<Platform::CancellationTokenSource> _sequence;
};

} // namespace ZiBPlatform::UI::Popups
