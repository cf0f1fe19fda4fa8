// The bonus wheel's two templates: the popup, and the segment the wheel copies once per reward.
#include "Core/UI/CustomImage.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIShineEffect.h"
#include "Scripts/UIScripts/Popups/BonusWheel/BonusWheelFlipperAnimationHelper.h"
#include "Scripts/UIScripts/Popups/BonusWheel/BonusWheelPopup.h"
#include "Scripts/UIScripts/Popups/BonusWheel/BonusWheelSegmentHandler.h"
#include "Scripts/UIScripts/Popups/BonusWheel/BonusWheelSegmentTemplate.h"
#include "Scripts/UIScripts/Popups/BonusWheel/CustomRadialLayout.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"

namespace VIDazedize::UI::Managers::Popups {

using ZiBPlatform::UI::Popups::PopupLayout;

namespace {

// The pointer's height and both win effects are worked out from this size, so a change here moves
// and scales them along with the wheel.
constexpr float WheelSize = 760.0f;
// Measured from the wheel's centre to a segment's centre. With a segment 200 high the outer edge
// lies at 270 + 100 = 370, and its corners, 85 to the side, at about 379.6, just inside the
// wheel's half size of 380. A larger radius or segment would stick out over the rim.
constexpr float SegmentRadius = 270.0f;
const Platform::Vector2 SegmentSize(170.0f, 200.0f);

// Slow start, long glide to rest.
Platform::AnimationCurve SpinCurve() {
    // The last key has to stay at time 1 and value 1: StartSpin scales the whole turn by this
    // value, so any other end value would leave the wheel at rest beside the winning segment.
    Platform::AnimationCurve curve;
    curve.AddKey(Platform::Keyframe{0.0f, 0.0f, 0.0f, 2.6f});
    curve.AddKey(Platform::Keyframe{1.0f, 1.0f, 0.0f, 0.0f});
    return curve;
}

// Raycasts are off because these images lie over or around buttons, and one that took raycasts
// could swallow their clicks.
std::shared_ptr<Platform::UI::Image> AddImage(const std::shared_ptr<Platform::SceneObject>& parent,
                                              const char* name, Platform::Vector2 offset,
                                              Platform::Vector2 size, Platform::Color color) {
    auto image = PopupLayout::AddRect(parent, name, offset, size)->AddComponent<Platform::UI::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

void BuildSegment(const std::shared_ptr<Platform::SceneObject>& root) {
    auto rect = root->AddComponent<Platform::UI::RectTransform>();
    rect->SetSizeDelta(SegmentSize);
    auto segment = root->AddComponent<Templates::BonusWheelSegmentTemplate>();
    // The board's wedge is the segment's ground; the segment itself only carries the prize.
    auto background = root->AddComponent<Platform::UI::Image>();
    // With alpha 0 the image draws nothing, so the board below shows through between the prizes.
    background->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    background->SetRaycastTarget(false);
    segment->Reset();
    auto shine = root->AddComponent<Platform::UI::UIShineEffect>();
    shine->SetDuration(0.6f);
    shine->SetBrightness(0.4f);
    shine->SetLoop(false);
    // Made after Reset, so the glow starts with _darkColor as Reset leaves it, and made before the
    // icon and the text, so that it comes ahead of them among the children.
    segment->_glow = AddImage(root, "Glow", Platform::Vector2::zero(), SegmentSize, segment->_darkColor);
    auto icon = PopupLayout::AddRect(root, "RewardImage", {0.0f, 40.0f}, {90.0f, 90.0f});
    segment->_rewardImage = icon->AddComponent<Utils::CustomImage>();
    segment->_rewardImage->SetRaycastTarget(false);
    segment->_rewardText =
        PopupLayout::AddText(root, "RewardText", "x0", 44.0f, {0.0f, -45.0f}, {160.0f, 60.0f});
}

void BuildPopup(const std::shared_ptr<Platform::SceneObject>& root) {
    PopupLayout::MakePopupRoot(root);
    auto popup = root->AddComponent<BonusWheelPopup>();
    const Platform::Vector2 size(980.0f, 1560.0f);
    auto panel = PopupLayout::AddPanel(root, "Panel", size);
    PopupLayout::AddText(panel, "Title", "Bonus Wheel", PopupLayout::TitleFontSize, {0.0f, 690.0f},
                         {760.0f, 110.0f});
    popup->SetCloseBtn(PopupLayout::AddCloseButton(panel, size));

    // The wheel turns; the segments are its children, laid out around its centre.
    auto wheel = PopupLayout::AddRect(panel, "Wheel", {0.0f, 150.0f}, {WheelSize, WheelSize});
    // Board and segments share the wheel's object tree, so turning this one transform carries the
    // prizes along with the picture.
    auto face = wheel->AddComponent<Platform::UI::Image>();
    face->SetSprite("BonusWheelBoard");
    face->SetPreserveAspect(true);
    face->SetRaycastTarget(false);
    auto layout = wheel->AddComponent<Utils::CustomRadialLayout>();
    // The spin turns the wheel forward by the winning index times one segment's step, and the
    // pointer stands at the top. Segments therefore have to start at the top (90 degrees) and run
    // in the negative direction. With eight of them, index 2 sits 90 degrees clockwise of the top
    // and a turn of +90 brings it under the pointer.
    layout->SetRadius(SegmentRadius);
    layout->SetStartAngle(90.0f);
    layout->SetMinAngle(0.0f);
    layout->SetMaxAngle(-360.0f);
    // The handler has to sit on the wheel's own object, because it rotates its own transform.
    auto handler = wheel->AddComponent<Handlers::BonusWheelSegmentHandler>();
    handler->_layout = layout;
    handler->_parent = &wheel->transform();
    handler->_segmentTemplateKey = BonusWheelPopup::SegmentTemplateKey;
    // Used in turn, so neighbours differ: A, B, A, B. With an odd number of segments the last and
    // the first get the same one.
    handler->_wheelSegmentSprites = {"BonusWheel/SegmentA", "BonusWheel/SegmentB"};
    handler->_curve = SpinCurve();
    popup->_wheelSegmentHandler = handler;

    // The pointer over the wheel's top, kicked as segment edges pass it.
    auto pointerRoot =
        PopupLayout::AddRect(panel, "Flipper", {0.0f, 150.0f + WheelSize * 0.5f + 10.0f}, {80.0f, 110.0f});
    // The pointer hangs on the panel and not on the wheel, so it stays in place during a spin. Its
    // centre is at 150 + 380 + 10 = 540, ten units above the wheel's edge.
    auto pointer = AddImage(pointerRoot, "Pointer", Platform::Vector2::zero(), {80.0f, 110.0f},
                            {0.95f, 0.85f, 0.2f, 1.0f});
    auto flipper = pointerRoot->AddComponent<Utils::BonusWheelFlipperAnimationHelper>();
    flipper->_flipper = &pointer->transform();
    handler->_flipper = flipper;

    auto start = PopupLayout::AddRect(panel, "StartContainer", {0.0f, -540.0f}, {520.0f, 170.0f});
    auto glow = PopupLayout::AddRect(start, "ButtonGlow", Platform::Vector2::zero(), {560.0f, 190.0f});
    glow->AddComponent<Platform::UI::Image>()->SetColor({1.0f, 0.9f, 0.4f, 0.5f});
    glow->GetComponent<Platform::UI::Image>()->SetRaycastTarget(false);
    // The group is on the glow alone, so fading it leaves the button beside it at full strength.
    // The glow is larger than the button and shows 40 units at each side and 25 above and below.
    popup->_buttonGlow = glow->AddComponent<Platform::UI::CanvasGroup>();
    popup->_freeSpinButton = PopupLayout::AddButton(start, "FreeSpinButton", "Free spin!",
                                                    Platform::Vector2::zero(), {480.0f, 140.0f});
    popup->_startContainer = start;

    // Takes the same place as the start container, so the two would cover each other if both were
    // active.
    auto offer = PopupLayout::AddRect(panel, "DoubleUpContainer", {0.0f, -540.0f}, {900.0f, 170.0f});
    auto doubleGlow =
        AddImage(offer, "DoubleButtonGlow", {-200.0f, 0.0f}, {440.0f, 170.0f}, {1.0f, 0.9f, 0.4f, 0.5f});
    popup->_doubleButtonGlow = doubleGlow->gameObjectPtr();
    // This button spans -400 to 0 and the continue button 40 to 400, which leaves a gap of 40
    // inside the 900 wide container.
    popup->_doubleUpButton = PopupLayout::AddButton(offer, "DoubleUpButton", "Double it!", {-200.0f, 0.0f},
                                                    {400.0f, 140.0f}, {0.25f, 0.45f, 0.85f, 1.0f});
    auto buttonShine = popup->_doubleUpButton->gameObject().AddComponent<Platform::UI::UIShineEffect>();
    buttonShine->SetPlayOnEnable(true);
    buttonShine->SetInitialPlayDelay(0.5f);
    popup->_continueButton =
        PopupLayout::AddButton(offer, "ContinueButton", "Continue", {220.0f, 0.0f}, {360.0f, 140.0f});
    popup->_doubleUpContainer = offer;

    auto intro = PopupLayout::AddRect(panel, "IntroGroup", Platform::Vector2::zero(), size);
    auto dim = intro->AddComponent<Platform::UI::Image>();
    dim->SetColor({0.0f, 0.0f, 0.0f, 0.35f});
    dim->SetRaycastTarget(false);
    // One group over the dimming and the text lets a single alpha fade the whole intro.
    popup->_introGroup = intro->AddComponent<Platform::UI::CanvasGroup>();
    popup->_spinThatWheelText = PopupLayout::AddText(intro, "SpinThatWheelText", "Spin that wheel!", 80.0f,
                                                     {0.0f, 150.0f}, {800.0f, 140.0f})
                                    ->gameObjectPtr();

    // The win effects share the wheel's centre and size but belong to the panel, so they do not
    // turn with it. If the wheel is moved, their 150 offset has to follow.
    popup->_winFX = AddImage(panel, "WinFX", {0.0f, 150.0f}, {WheelSize, WheelSize}, {1.0f, 1.0f, 0.6f, 0.2f})
                        ->gameObjectPtr();
    popup->_doubleWinFX =
        AddImage(panel, "DoubleWinFX", {0.0f, 150.0f}, {WheelSize, WheelSize}, {1.0f, 0.8f, 0.3f, 0.3f})
            ->gameObjectPtr();
    // A child of the root, because it is larger than the panel and covers the space around it too.
    popup->_confettiRain = AddImage(root, "ConfettiRain", Platform::Vector2::zero(), {1080.0f, 1920.0f},
                                    {1.0f, 0.4f, 0.7f, 0.15f})
                               ->gameObjectPtr();
}

} // namespace

void BonusWheelPopup::RegisterTemplates() {
    // Both keys have to be registered before a popup is opened: SpawnTemplates skips what it can't
    // instantiate, so without the segment's builder the wheel would have no prizes.
    Platform::Templates::Register(SegmentTemplateKey, BuildSegment);
    Platform::Templates::Register(TemplateKey, BuildPopup);
}

} // namespace VIDazedize::UI::Managers::Popups
