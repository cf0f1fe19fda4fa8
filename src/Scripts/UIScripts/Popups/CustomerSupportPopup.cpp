/*
 * Lets the player send a support ticket and shows how it went. Input listeners copy e-mail,
 * description and category into one shared SupportScreenDTO, which OnSubmit validates and sends
 * over the event bus. The answer returns through the DTO's OnFiled callback while
 * PlaySubmitSequence, a coroutine, runs the overlay from sending to submitted and then closes the
 * popup. A refusal cancels that coroutine and gives the form back with its inputs. StopSequence is
 * the common way to end the coroutine and its tweens, and Initialize must run before a submit is
 * accepted.
 */
#include "Scripts/UIScripts/Popups/CustomerSupportPopup.h"

#include "Core/Core/BuildInfo.h"
#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/UserInfoDTO.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/CustomerSupportSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/FrameScheduler.h"
#include "Platform/Loop/Time.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tween/TweenAnimation.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/Popups/ControlsLayout.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/Popups/SupportDropdown.h"
#include "Scripts/UIScripts/UiUtils/LoaderRadial.h"
#include "Scripts/UIScripts/UiUtils/TweenUtils.h"

#include <cmath>
#include <fmt/format.h>

#include <utility>

namespace ZiBPlatform::UI::Popups {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::CustomerSupport::SupportScreenDTO;
using VIDazedize::Utils::Extensions;

namespace {
constexpr Platform::Color MarkerColor{0.95f, 0.35f, 0.3f, 1.0f};
} // namespace

void CustomerSupportPopup::RegisterTemplate() {
    Platform::Templates::Register(
        VIDazedize::Core::GameGlobalsBase::PopupNames::CustomerSupportPopup,
        [](const std::shared_ptr<Platform::SceneObject>& root) {
            PopupLayout::MakePopupRoot(root);
            auto popup = root->AddComponent<CustomerSupportPopup>();
            const Platform::Vector2 size(960.0f, 1560.0f);
            // Offsets below count from the panel's centre, so y runs from -780 to 780 on this 1560
            // high panel. The title at 690 with a height of 110 spans 635 to 745.
            auto panel = PopupLayout::AddPanel(root, "Panel", size);
            PopupLayout::AddText(panel, "Title", "Support", PopupLayout::TitleFontSize, {0.0f, 690.0f},
                                 {800.0f, 110.0f});
            popup->_userIdTxt = PopupLayout::AddText(panel, "UserId", "", PopupLayout::BodyFontSize,
                                                     {0.0f, 590.0f}, {860.0f, 70.0f});
            popup->_usernameTxt = PopupLayout::AddText(panel, "Username", "", PopupLayout::BodyFontSize,
                                                       {0.0f, 520.0f}, {860.0f, 70.0f});
            popup->_versionTxt = PopupLayout::AddText(panel, "Version", "", PopupLayout::BodyFontSize,
                                                      {0.0f, 450.0f}, {860.0f, 70.0f});
            popup->_emailField =
                ControlsLayout::AddInputField(panel, "EmailField", "Your e-mail address",
                                              PopupLayout::BodyFontSize, {0.0f, 340.0f}, {820.0f, 110.0f});
            auto email = PopupLayout::AddText(panel, "InvalidEmail", "Please enter a valid e-mail address",
                                              34.0f, {0.0f, 265.0f}, {820.0f, 50.0f});
            email->SetColor(MarkerColor);
            // The marker is kept as its scene object because it is shown and hidden as a whole by
            // SetActive.
            popup->_invalidEmailGO = email->gameObject().shared_from_this();
            popup->_descriptionField =
                ControlsLayout::AddInputField(panel, "DescriptionField", "How can we help?",
                                              PopupLayout::BodyFontSize, {0.0f, -20.0f}, {820.0f, 420.0f});
            auto description =
                PopupLayout::AddText(panel, "InvalidDescription", "Please tell us what happened", 34.0f,
                                     {0.0f, -255.0f}, {820.0f, 50.0f});
            description->SetColor(MarkerColor);
            popup->_invalidDescriptionGO = description->gameObject().shared_from_this();
            popup->_statusTxt = PopupLayout::AddText(panel, "Status", "", PopupLayout::BodyFontSize,
                                                     {0.0f, -340.0f}, {860.0f, 90.0f});
            popup->_submitBtn =
                PopupLayout::AddButton(panel, "SubmitButton", "Submit", {0.0f, -560.0f}, {560.0f, 150.0f});
            popup->SetCloseBtn(PopupLayout::AddCloseButton(panel, size));
            // Last, so its open list draws over the fields below it.
            popup->_categoryDropdown = SupportDropdown::Add(panel, "CategoryDropdown", "Choose a topic",
                                                            {0.0f, 170.0f}, {820.0f, 110.0f});
            // The overlay over the whole panel, over the drop-down's list too.
            auto overlay = PopupLayout::AddRect(panel, "SubmittedParent", {0.0f, 0.0f}, size);
            overlay->AddComponent<Platform::UI::Image>()->SetColor(PopupLayout::PanelColor);
            popup->_submittedParent = overlay->AddComponent<Platform::UI::CanvasGroup>();
            // The sending and submitted parts are both children of the overlay with their own
            // canvas groups. The overlay fades in once as a whole, and the two parts can then be
            // swapped inside it.
            auto sending = PopupLayout::AddRect(overlay, "SendingContainer", {0.0f, 0.0f}, size);
            popup->_sendingContainer = sending->AddComponent<Platform::UI::CanvasGroup>();
            popup->_loader = Utils::LoaderRadial::Build(
                PopupLayout::AddRect(sending, "Loader", {0.0f, 60.0f}, {320.0f, 320.0f}));
            auto done = PopupLayout::AddRect(overlay, "SubmittedContainer", {0.0f, 0.0f}, size);
            popup->_submittedContainer = done->AddComponent<Platform::UI::CanvasGroup>();
            auto thanks = PopupLayout::AddText(done, "SubmittedText", SubmittedText,
                                               PopupLayout::TitleFontSize, {0.0f, 0.0f}, {860.0f, 200.0f});
            // The animations sit on an object of their own, apart from the text they scale, and
            // Awake collects them from it. A further animation added under this object is found,
            // played and counted into the close delay without other changes.
            popup->_submittedAnimationsObj =
                PopupLayout::AddRect(done, "SubmittedAnimations", {0.0f, 0.0f}, {1.0f, 1.0f});
            auto punch = popup->_submittedAnimationsObj->AddComponent<Platform::TweenAnimation>();
            punch->animationType = Platform::TweenAnimationType::PunchScale;
            punch->target = thanks->gameObject().transform().SharedFromThis();
            punch->endValueV3 = Platform::Vector3(0.3f, 0.3f, 0.0f);
            punch->duration = 0.5f;
            // It must not start with the object; the sequence plays it when the submitted part
            // appears.
            punch->autoPlay = false;
            punch->isIndependentUpdate = true;
        });
}

int CustomerSupportPopup::CloseDelayMilliseconds(float closeDelay, float longestAnimation) {
    // The fade time counts twice because the sequence fades twice in a row: the sending part out,
    // then the submitted part in. A close delay of 2 s and a longest animation of 0.5 s add 2500
    // ms to the fixed part.
    const double seconds =
        static_cast<double>(FadeSeconds) + (SendingSeconds + FadeSeconds) + closeDelay + longestAnimation;
    // Rounded, not truncated: 0.7f is slightly below 0.7, so a plain cast could turn 700 ms into
    // 699.
    return static_cast<int>(std::lround(seconds * 1000.0));
}

void CustomerSupportPopup::Awake() {
    PopupBase::Awake();
    if (_submittedAnimationsObj) {
        // The argument includes inactive objects, which matters because the submitted part is
        // hidden until a ticket is filed.
        _submittedAnimations =
            _submittedAnimationsObj->GetComponentsInChildren<Platform::TweenAnimation>(true);
    }
    if (_submitBtn) {
        _submitBtn->onClick().AddListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &CustomerSupportPopup::OnSubmit));
    }
    if (_emailField) {
        _emailField->onValueChanged().AddListener(
            Platform::UI::UIEvent<std::string>::Listener(this, "email", [this](std::string text) {
                // The DTO is created by the first Initialize, so text changes before that are
                // dropped.
                if (_screenDTO) {
                    _screenDTO->Email = std::move(text);
                }
            }));
    }
    if (_descriptionField) {
        _descriptionField->onValueChanged().AddListener(
            Platform::UI::UIEvent<std::string>::Listener(this, "description", [this](std::string text) {
                if (_screenDTO) {
                    _screenDTO->Description = std::move(text);
                }
            }));
    }
    if (_categoryDropdown) {
        _categoryDropdown->onValueChanged().AddListener(
            Platform::UI::UIEvent<int>::Listener(this, "category", [this](int index) {
                const auto& options = _categoryDropdown->Options();
                // The sign is checked before the cast, since -1 as an unsigned size would become a
                // huge index. An index outside the options leaves the category as it was.
                if (_screenDTO && index >= 0 && static_cast<std::size_t>(index) < options.size()) {
                    _screenDTO->Category = options[static_cast<std::size_t>(index)];
                }
            }));
    }
}

void CustomerSupportPopup::OnDestroy() {
    if (_submitBtn) {
        _submitBtn->onClick().RemoveAllListeners();
    }
    for (const auto* field : {&_emailField, &_descriptionField}) {
        if (*field) {
            (*field)->onValueChanged().RemoveAllListeners();
        }
    }
    if (_categoryDropdown) {
        _categoryDropdown->onValueChanged().RemoveAllListeners();
    }
    // The DTO is shared with whoever received it over the bus and may outlive the popup, so the
    // callback is taken off it here.
    if (_screenDTO) {
        _screenDTO->OnFiled = nullptr;
    }
    StopSequence();
    PopupBase::OnDestroy();
}

void CustomerSupportPopup::Initialize(const Platform::ArgsPtr& args) {
    PopupBase::Initialize(args);
    auto& bus = EventManager::Instance();
    const auto settings = bus.Request<std::shared_ptr<VIDazedize::Settings::CustomerSupportSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetCustomerSupportSettings);
    if (!settings) {
        CloseUIElement();
        return;
    }
    // The DTO is made once and kept for later openings of the same object, so an unsent e-mail and
    // description survive. Only the category is cleared below, because the options are set anew
    // each time.
    if (!_screenDTO) {
        _screenDTO = std::make_shared<SupportScreenDTO>();
    }
    ResetVisuals();
    if (_categoryDropdown) {
        _categoryDropdown->SetOptions(settings->SupportCategories);
    }
    _screenDTO->Category.clear();
    const auto info = bus.Request<std::shared_ptr<VIDazedize::Managers::Authentication::UserInfoDTO>>(
        CoreEvents::Authentication::Request_GetUserInfo);
    // By now the form is already reset, so closing here leaves no old overlay or markers behind.
    if (!info) {
        CloseUIElement();
        return;
    }
    // A missing id or user name is shown as an empty value after its label.
    _userIdTxt->SetText("User ID: " + info->PublicId.value_or(std::string()));
    _versionTxt->SetText("Version: " + VIDazedize::Core::BuildInfo::versionFull());
    _usernameTxt->SetText("Username: " + info->UserName.value_or(std::string()));
}

void CustomerSupportPopup::ResetVisuals() {
    // Must come first: a fade still running would overwrite the alphas set below, and a live
    // sequence could show the submitted part again.
    StopSequence();
    _invalidEmailGO->SetActive(false);
    _invalidDescriptionGO->SetActive(false);
    _statusTxt->SetText("");
    _sending = false;
    _submitBtn->SetInteractable(true);
    const auto show = [](const std::shared_ptr<Platform::UI::CanvasGroup>& group, bool shown) {
        if (group) {
            group->SetAlpha(shown ? 1.0f : 0.0f);
            group->gameObject().SetActive(shown);
        }
    };
    show(_submittedParent, false);
    // Shown inside the hidden overlay, so it is already in place when the next submit fades the
    // overlay in.
    show(_sendingContainer, true);
    show(_submittedContainer, false);
    // The inputs are emptied only after a submission that ran to its end. A draft, a refused
    // ticket or a popup closed while sending keeps its text.
    if (_submitted) {
        _emailField->SetText("");
        _descriptionField->SetText("");
        _submitted = false;
    }
}

void CustomerSupportPopup::OnSubmit() {
    // A second tap while a ticket is on its way is ignored, so one submit sends one ticket.
    if (!IsInitialised() || _sending || !_screenDTO) {
        return;
    }
    const bool emailValid =
        Extensions::ValidateEmail(_screenDTO->Email) == Extensions::EmailValidationErrorType::Valid;
    const bool described = !_screenDTO->Description.empty();
    // Both markers are set before the early return, so a form with two mistakes shows both at once
    // and a corrected one loses its marker.
    _invalidEmailGO->SetActive(!emailValid);
    _invalidDescriptionGO->SetActive(!described);
    if (!emailValid || !described) {
        return;
    }
    _sending = true;
    _submitBtn->SetInteractable(false);
    _statusTxt->SetText("");
    // State and callback must be ready before the trigger, because the answer can arrive inside
    // that call.
    _ticket = Ticket::Pending;
    // The popup owns the DTO and the DTO holds this callback. A strong pointer in it would form a
    // cycle that keeps both alive.
    std::weak_ptr<Platform::Component> weak = SharedFromThis();
    _screenDTO->OnFiled = [weak](bool filed) {
        if (auto self = std::static_pointer_cast<CustomerSupportPopup>(weak.lock())) {
            self->OnFiled(filed);
        }
    };
    EventManager::Instance().Trigger(CoreEvents::CustomerSupport::Trigger_SendSupportTicket, _screenDTO);
    // A refusal inside the trigger has already cleared _sending through OnFiled, and starting the
    // sequence would cover its error text. An acceptance inside the trigger leaves _sending set,
    // so the sequence still plays, with the ticket already marked as filed.
    if (!_sending) {
        return; // answered at once, refused
    }
    StopSequence();
    _sequence = std::make_shared<Platform::CancellationTokenSource>();
    // Nobody awaits the task. It is ended through the token and reaches the popup only through the
    // weak pointer.
    PlaySubmitSequence(weak, _sequence->Token()).Forget();
}

void CustomerSupportPopup::OnFiled(bool filed) {
    // An answer that comes when nothing is being sent, such as after a reset, changes nothing.
    if (!_sending) {
        return;
    }
    _ticket = filed ? Ticket::Filed : Ticket::Refused;
    if (filed) {
        return; // the sequence goes on to the submitted state
    }
    // Nothing is lost: the overlay goes and the inputs stay for another try.
    _sending = false;
    // Cancelling keeps the sequence from moving on to the submitted part, since its waiting loop
    // ends on any answer, a refusal included.
    StopSequence();
    if (_submittedParent) {
        _submittedParent->gameObject().SetActive(false);
    }
    _statusTxt->SetText(ErrorText);
    _submitBtn->SetInteractable(true);
}

void CustomerSupportPopup::StopSequence() {
    if (_sequence) {
        _sequence->Cancel();
        _sequence.reset();
    }
    // Cancelling the token ends only the coroutine; tweens it has started run on their own. They
    // are killed by the group pointer, the same target that was passed to FadeGroup.
    for (const auto* group : {&_submittedParent, &_sendingContainer, &_submittedContainer}) {
        if (*group) {
            Platform::Tweens::Kill(group->get());
        }
    }
    Utils::TweenUtils::KillAllAnimationsInArray(&_submittedAnimations, false);
}

Platform::Task<> CustomerSupportPopup::PlaySubmitSequence(std::weak_ptr<Platform::Component> weakSelf,
                                                          Platform::CancellationToken token) {
    using Utils::TweenUtils;
    // The popup is locked anew after each wait and never held across one, so a running sequence
    // does not keep a closed popup alive. The weak pointer is taken by value and lives in the
    // coroutine's frame, which makes the reference captured here valid throughout.
    const auto self = [&weakSelf] { return std::static_pointer_cast<CustomerSupportPopup>(weakSelf.lock()); };
    int closeDelayMs = 0;
    if (auto popup = self()) {
        if (popup->_loader) {
            popup->_loader->SetText(true, SubmittingText, false, true, true);
            popup->_loader->PlayLoader(LoaderLoopSeconds, LoaderDelaySeconds, -1);
        }
        if (auto& overlay = popup->_submittedParent) {
            overlay->SetAlpha(0.0f);
            overlay->gameObject().SetActive(true);
            // SetUpdate(true) runs the fade on unscaled time, like the delays below, so the
            // sequence also plays while the game's time scale is 0.
            TweenUtils::FadeGroup(overlay, 1.0f, FadeSeconds, overlay.get())->SetUpdate(true);
        }
        // Worked out up front. If the popup is already gone the value stays 0, and the last wait
        // is clamped to 0 as well.
        closeDelayMs = CloseDelayMilliseconds(
            popup->_closeDelay, TweenUtils::GetLongestAnimationDuration(popup->_submittedAnimations));
        Platform::Console::Log(fmt::format("CS Close Delay: {0}", closeDelayMs), popup.get());
    }
    try {
        // The sending part stays while the ticket has no answer.
        co_await Platform::Delay(SendingSeconds, Platform::TimeBase::Unscaled, token);
        // Polled once per frame, with no time limit here: an unanswered ticket keeps the sending
        // part up until an answer comes or the sequence is cancelled.
        while (true) {
            if (auto popup = self(); !popup || popup->_ticket != Ticket::Pending) {
                break;
            }
            co_await Platform::NextFrame(token);
        }
        if (auto popup = self(); popup && popup->_sendingContainer) {
            TweenUtils::FadeGroup(popup->_sendingContainer, 0.0f, FadeSeconds, popup->_sendingContainer.get())
                ->SetUpdate(true);
        }
        co_await Platform::Delay(FadeSeconds, Platform::TimeBase::Unscaled, token);
        if (auto popup = self()) {
            // From here a further answer is ignored by OnFiled. The submit button stays disabled
            // until the next ResetVisuals.
            popup->_sending = false;
            if (auto& done = popup->_submittedContainer) {
                done->SetAlpha(0.0f);
                done->gameObject().SetActive(true);
                TweenUtils::FadeGroup(done, 1.0f, FadeSeconds, done.get())->SetUpdate(true);
            }
            TweenUtils::PlayAllAnimationsInArray(&popup->_submittedAnimations, true);
        }
        // The rest of the sum from the submitted state on: a late ticket shortens nothing.
        const double left = closeDelayMs / 1000.0 - (SendingSeconds + FadeSeconds);
        co_await Platform::Delay(left > 0.0 ? left : 0.0, Platform::TimeBase::Unscaled, token);
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    }
    if (auto popup = self(); popup && popup->IsInitialised()) {
        // This cancels the sequence's own token, which is harmless because no wait follows. The
        // local pointer keeps the popup alive for the write after it.
        popup->CloseUIElement();
        popup->_submitted = true;
    }
}

void CustomerSupportPopup::CloseUIElement() {
    // Covers closing in the middle of a send as well: the sequence ends without setting
    // _submitted, so the inputs are kept, but the ticket already triggered is not recalled.
    StopSequence();
    PopupBase::CloseUIElement();
}

bool CustomerSupportPopup::EmailMarkerShown() const {
    return _invalidEmailGO && _invalidEmailGO->activeSelf();
}

bool CustomerSupportPopup::DescriptionMarkerShown() const {
    return _invalidDescriptionGO && _invalidDescriptionGO->activeSelf();
}

std::string CustomerSupportPopup::StatusText() const {
    // Also after the close, when the popup's objects may be gone.
    if (_submitted || (_submittedContainer && !_submittedContainer->IsDestroyed() &&
                       _submittedContainer->gameObject().activeSelf())) {
        return SubmittedText;
    }
    return _statusTxt ? _statusTxt->text() : std::string();
}

std::string CustomerSupportPopup::UserIdText() const {
    // Returns the whole line as shown, label included, or an empty string when the popup was built
    // without this text.
    return _userIdTxt ? _userIdTxt->text() : std::string();
}

std::string CustomerSupportPopup::VersionText() const {
    return _versionTxt ? _versionTxt->text() : std::string();
}

std::string CustomerSupportPopup::UsernameText() const {
    return _usernameTxt ? _usernameTxt->text() : std::string();
}

} // namespace ZiBPlatform::UI::Popups
