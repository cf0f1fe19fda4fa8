// The support form's submit sequence on the manual clock: the overlay with the looping "Submitting"
// loader, the sending part's fade after its delay, the submitted state with its animations, and the close
// once the sum of the parts has run; a refused ticket takes the overlay away.
#include "Scripts/UIScripts/Popups/CustomerSupportPopup.h"
#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Managers/Auth/UserInfoDTO.h"
#include "Core/Managers/CustomerSupport/CustomerSupportDTOs.h"
#include "Core/Managers/UI/PopupTestFamily.h"
#include "Core/Settings/CustomerSupportSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/TweenAnimation.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/UiUtils/LoaderRadial.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace PopupTests;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::CustomerSupport::SupportScreenDTO;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::UI::Popups::CustomerSupportPopup;

// The fixture plays the rest of the game for the form. It answers the requests for settings and
// user info and keeps the sent tickets in `sent` unanswered, so a test decides when a ticket is
// answered and how.
class CustomerSupportPopupTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        CustomerSupportPopup::RegisterTemplate();
        // The form gets default-constructed settings. The 5200 ms expected in the submit test
        // leaves 2.5 s for the close delay and the longest animation together, so a changed
        // default can move that number and the moments around it.
        Bus().SetRequestListener(
            CoreEvents::VIDazedizeAppSettings::Request_GetCustomerSupportSettings,
            RequestHandler(this, "support", [](const Platform::ArgsPtr&) {
                return Platform::Value(std::make_shared<VIDazedize::Settings::CustomerSupportSettingsBase>());
            }));
        Bus().SetRequestListener(
            CoreEvents::Authentication::Request_GetUserInfo,
            RequestHandler(this, "info", [](const Platform::ArgsPtr&) {
                auto info = std::make_shared<VIDazedize::Managers::Authentication::UserInfoDTO>();
                info->PublicId = "P-1";
                info->UserName = "Zoe";
                return Platform::Value(info);
            }));
        // The ticket is taken out of the event and kept, not answered. The form stays in its
        // sending state until a test calls OnFiled on the kept object.
        Bus().AddEventListener(
            CoreEvents::CustomerSupport::Trigger_SendSupportTicket,
            EventListener(this, "ticket", [this](const Platform::ArgsPtr& args) {
                sent.push_back(Extensions::GetNextArgAndDispose<std::shared_ptr<SupportScreenDTO>>(args));
            }));
        // The listeners are in place before the manager is made and the first frame runs, so a
        // request made that early is answered too.
        MakeManager();
        RunFrames(1);
    }

    // Pushes the popup by name, gives the manager two frames, then returns the first element that
    // is on and is this form. Elements that are off are skipped, which matters when an earlier
    // opening is still in the list. Null means that nothing opened, so callers assert on the
    // result first.
    std::shared_ptr<CustomerSupportPopup> Open() {
        Push(VIDazedize::Core::GameGlobalsBase::PopupNames::CustomerSupportPopup);
        RunFrames(2);
        for (const auto& element : manager->InstantiatedElements()) {
            if (element->IsOn()) {
                if (auto form = std::dynamic_pointer_cast<CustomerSupportPopup>(element)) {
                    return form;
                }
            }
        }
        return nullptr;
    }
    // Fills both fields and presses the button. The ticket goes out within the press: the submit
    // test finds it in `sent` before another frame has run.
    static void FillAndSubmit(CustomerSupportPopup& form) {
        form.EmailField()->SetText("player@example.com");
        form.DescriptionField()->SetText("The level froze.");
        form.SubmitButton()->Press();
    }
    // True when the group and its parents are active. A part whose own flag is set still counts as
    // not shown under a hidden parent.
    static bool Shown(const std::shared_ptr<Platform::UI::CanvasGroup>& group) {
        return group->gameObject().activeInHierarchy();
    }

    std::vector<std::shared_ptr<SupportScreenDTO>> sent;
};

TEST(CustomerSupportCloseDelay, SumsTheFadesTheDelaysAndTheLongestAnimationInWholeMilliseconds) {
    struct Case {
        float closeDelay;
        float longest;
        int milliseconds;
    };
    // 0.35 + (2 + 0.35) + the close delay + the animation.
    for (const Case c : {Case{2.0f, 0.5f, 5200}, Case{0.0f, 0.0f, 2700}, Case{1.25f, 0.0f, 3950},
                         Case{2.0f, 1.0004f, 5700}}) {
        // Traced for the first case: 0.35 + 2.35 + 2.0 + 0.5 = 5.2 s, so 5200. The last case sums
        // to 5.7004 s and must give 5700, so the part below a millisecond does not count.
        EXPECT_EQ(c.milliseconds, CustomerSupportPopup::CloseDelayMilliseconds(c.closeDelay, c.longest))
            << c.closeDelay << " " << c.longest;
    }
}

// What the form shows at moments after the submit, as the ticket's answer comes early, late or refused.
TEST_F(CustomerSupportPopupTest, TheSubmitSequenceFollowsTheTicketsAnswerAndClosesAfterItsSum) {
    struct Moment {
        double at;           // seconds after the submit
        bool overlay;        // the overlay shows
        bool submittedState; // the submitted part shows
        bool open;
    };
    struct Case {
        const char* name;
        double answerAt;
        bool filed;
        std::vector<Moment> moments;
    };
    // The close moves with a late answer. Filed at 1.0, within the two-second delay, the form
    // closes between 5.1 and 5.3, around the logged 5200 ms. Filed at 3.0, one second after that
    // delay, it closes one second later, between 6.1 and 6.3.
    const std::vector<Case> cases = {
        {"filed while sending",
         1.0,
         true,
         {{0.2, true, false, true},
          {1.9, true, false, true},
          {2.5, true, true, true},
          {5.1, true, true, true},
          {5.3, true, true, false}}},
        {"filed after the sending part's delay",
         3.0,
         true,
         {{2.5, true, false, true},
          {3.5, true, true, true},
          {6.1, true, true, true},
          {6.3, true, true, false}}},
        {"refused",
         1.0,
         false,
         {{0.5, true, false, true}, {1.1, false, false, true}, {8.0, false, false, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the tickets and the log of the case before are dropped.
        // Otherwise an old "CS Close Delay" line could satisfy the check below.
        sent.clear();
        Log().Clear();
        auto form = Open();
        ASSERT_NE(nullptr, form);
        EXPECT_FALSE(Shown(form->SubmittedParent())) << "a new opening shows the form itself";
        FillAndSubmit(*form);
        ASSERT_EQ(1u, sent.size());
        RunFrames(1);
        EXPECT_TRUE(Log().Contains(Platform::LogType::Info, "CS Close Delay: 5200")) << Log().Dump();
        const auto& loader = *form->Loader();
        EXPECT_EQ("Submitting", loader.GetParts().text->text());
        EXPECT_TRUE(loader.GetParts().ellipsesParent->activeSelf());
        EXPECT_EQ(-1, loader.Loops());
        EXPECT_FLOAT_EQ(2.0f, loader.LoopDuration());
        EXPECT_FLOAT_EQ(0.5f, loader.LoopDelay());
        EXPECT_LT(form->SubmittedParent()->alpha(), 1.0f) << "the overlay fades in";

        // Seconds since the submit. The frame run above is not counted, and the moments around the
        // close keep 0.1 s away from it.
        double now = 0.0;
        bool answered = false;
        for (const auto& moment : c.moments) {
            // When the next moment lies at or past the answer, the clock first stops exactly at
            // the answer. In the first case the step from 0.2 to 1.9 becomes 0.8 s, OnFiled at
            // 1.0, then 0.9 s. The flag keeps the ticket from being answered twice.
            if (!answered && c.answerAt <= moment.at) {
                AdvanceSeconds(c.answerAt - now);
                now = c.answerAt;
                sent.front()->OnFiled(c.filed);
                answered = true;
            }
            AdvanceSeconds(moment.at - now);
            now = moment.at;
            SCOPED_TRACE(moment.at);
            EXPECT_EQ(moment.open, form->IsInitialised());
            // After the close just the submitted flag is checked, so the overlay and
            // submittedState values of such a row are not compared.
            if (!moment.open) {
                EXPECT_TRUE(form->Submitted());
                continue;
            }
            EXPECT_FALSE(form->Submitted());
            EXPECT_EQ(moment.overlay, Shown(form->SubmittedParent()));
            EXPECT_EQ(moment.submittedState, Shown(form->SubmittedContainer()));
            // The overlay's fade takes 0.35 s, so full alpha is expected from then on; the row at
            // 0.2 is left out.
            if (moment.overlay && moment.at >= 0.35) {
                EXPECT_FLOAT_EQ(1.0f, form->SubmittedParent()->alpha());
            }
            // This also covers 1.9 of the first case, where the answer is in but the two-second
            // delay still holds the sending part at full alpha.
            if (moment.overlay && !moment.submittedState) {
                EXPECT_FLOAT_EQ(1.0f, form->SendingContainer()->alpha()) << "no fade before the answer";
            }
            if (moment.submittedState) {
                EXPECT_FLOAT_EQ(0.0f, form->SendingContainer()->alpha());
                EXPECT_EQ(CustomerSupportPopup::SubmittedText, form->StatusText());
                // An assertion that ends the test here, since front() on an empty list is
                // undefined.
                ASSERT_FALSE(form->SubmittedAnimations().empty());
                const auto& tween = form->SubmittedAnimations().front()->GetTween();
                EXPECT_TRUE(tween) << "the submitted-state animations played";
            }
        }
        // A refusal leaves the form open with its text, so the player can submit again. It is
        // closed by hand to let the next case start from a new opening.
        if (!c.filed) {
            EXPECT_EQ(CustomerSupportPopup::ErrorText, form->StatusText());
            EXPECT_TRUE(form->SubmitButton()->IsInteractable()) << "another try";
            EXPECT_EQ("player@example.com", form->EmailField()->text());
            form->CloseUIElement();
        } else {
            // The submitted run left the sending part at alpha 0 and the overlay on. The next
            // opening has to show neither, whether or not the manager uses the same object again.
            RunFrames(2);
            auto again = Open();
            ASSERT_NE(nullptr, again);
            EXPECT_FALSE(Shown(again->SubmittedParent()));
            // This asks for the part's own flag, which is set even though the overlay is hidden at
            // this point; Shown would also look at the parents.
            EXPECT_TRUE(again->SendingContainer()->gameObject().activeSelf());
            EXPECT_FLOAT_EQ(1.0f, again->SendingContainer()->alpha());
            EXPECT_FALSE(Shown(again->SubmittedContainer()));
            EXPECT_EQ("", again->EmailField()->text()) << "a submitted form opens empty";
            again->CloseUIElement();
        }
        RunFrames(2);
    }
}

TEST_F(CustomerSupportPopupTest, ClosedWhileSendingNothingOfTheSequenceGoesOn) {
    auto form = Open();
    ASSERT_NE(nullptr, form);
    FillAndSubmit(*form);
    AdvanceSeconds(1.0);
    form->CloseUIElement();
    // The answer arrives after the close, as a slow server's would. The ticket is still held in
    // `sent`, so its callback can be called.
    sent.front()->OnFiled(true);
    // Eight seconds lie well past the 5.2 s of a whole sequence, so a step that had survived the
    // close would have run by now.
    AdvanceSeconds(8.0);
    EXPECT_FALSE(form->IsInitialised());
    EXPECT_FALSE(form->Submitted()) << "the sequence stopped with the close";
    // IsDestroyed is asked first, so the container of a destroyed form is not touched.
    EXPECT_TRUE(form->IsDestroyed() || !Shown(form->SubmittedContainer()));
    EXPECT_FALSE(Log().Contains(Platform::LogType::Exception, "")) << Log().Dump();
}

} // namespace
