// The two machine screens for the 1080 x 1920 reference screen: one class, each with its own board.
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/CRMs/Pachinko/PachinkoBoardLayout.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoLandingZone.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoTemplateParts.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/Screens/Pachinko/PachinkoGameplayScreen.h"

#include <string>

namespace ZiBPlatform::UI::Screens {

using Popups::PopupLayout;
using ::ZiBPlatform::CRM::Pachinko::PachinkoBoardLayout;
using ::ZiBPlatform::CRM::Pachinko::PachinkoLandingZone;
using ::ZiBPlatform::CRM::Pachinko::PachinkoTemplateParts;
using Root = std::shared_ptr<Platform::SceneObject>;

namespace {

// The board's frame on screen and the five bucket views under its five zones: the authored boards are
// 4.4 units wide with zones 0.8 units apart, so a zone is 160 of the frame's 880 pixels.
constexpr Platform::Vector2 BoardFrameOffset{0.0f, 80.0f};
// The frame spans x from -440 to 440. Five zones of 160 take 800 of those 880 pixels, which leaves
// 40 on each side, and BucketPitch must change together with this width or the views drift away
// from the zones they stand under.
constexpr Platform::Vector2 BoardFrameSize{880.0f, 1120.0f};
constexpr int BucketViews = 5;
constexpr float BucketPitch = 160.0f;
constexpr float BucketY = -560.0f;

// Centres the row on x = 0 by subtracting the middle index, (5 - 1) / 2 = 2, before scaling by the
// pitch: index 0 lands at -320, index 2 at 0 and index 4 at 320. Views are 150 wide on a pitch of
// 160, so neighbours keep a gap of 10. Everything a view needs at run time is stored in its fields
// here; the cup is pure decoration and gets no field.
std::shared_ptr<PachinkoLandingZone> AddBucketView(const Root& parent, int index, Platform::Color accent) {
    const float x = (static_cast<float>(index) - (BucketViews - 1) / 2.0f) * BucketPitch;
    auto root =
        PopupLayout::AddRect(parent, "Bucket" + std::to_string(index), {x, BucketY}, {150.0f, 170.0f});
    auto view = root->AddComponent<PachinkoLandingZone>();
    // Alpha 0 keeps the glow invisible as built; the view has to raise it to show it.
    view->_glow = PachinkoTemplateParts::AddImage(root, "Glow", {0.0f, 0.0f}, {150.0f, 170.0f},
                                                  {1.0f, 0.95f, 0.6f, 0.0f});
    // The cup is the machine's accent at 35% brightness, so an accent channel of 1.0 becomes 0.35.
    // Alpha is fixed at 1 and does not follow the accent's.
    PachinkoTemplateParts::AddImage(root, "Cup", {0.0f, -10.0f}, {140.0f, 150.0f},
                                    {accent.r * 0.35f, accent.g * 0.35f, accent.b * 0.35f, 1.0f});
    view->_triangle =
        PachinkoTemplateParts::AddImage(root, "Triangle", {0.0f, 72.0f}, {40.0f, 18.0f}, accent);
    view->_rewardContainer =
        PachinkoTemplateParts::AddRewards(root, "Reward", {0.0f, 20.0f}, {140.0f, 60.0f}, 30.0f);
    view->_progressText =
        PopupLayout::AddText(root, "Progress", "0/10", 34.0f, {0.0f, -45.0f}, {140.0f, 50.0f});
    auto particles = PopupLayout::AddRect(root, "Particles", {0.0f, 0.0f}, {10.0f, 10.0f});
    view->_particles = particles->AddComponent<Platform::ParticleSystem>();
    view->_particles->main.duration = 0.6f;
    // Neither looping nor playing on awake, the emitter stays idle until it is played explicitly,
    // and then gives one burst of 24 particles.
    view->_particles->main.loop = false;
    view->_particles->main.startLifetime = 0.8f;
    view->_particles->main.playOnAwake = false;
    view->_particles->main.startSizeX = 14.0f;
    view->_particles->main.startSizeY = 14.0f;
    view->_particles->burstCount = 24;
    return view;
}

// Assembles one machine screen under the root and wires each part into the component's public
// fields, so the screen never has to look up a child by name. The two machines differ just in the
// arguments: board template, accent colour and title.
void Build(const Root& root, const char* boardTemplate, Platform::Color accent, const char* title) {
    PopupLayout::MakeRoot(root);
    auto screen = root->AddComponent<PachinkoGameplayScreen>();
    PopupLayout::AddText(root, "Title", title, PopupLayout::TitleFontSize, {0.0f, 860.0f}, {700.0f, 100.0f});
    screen->_closeButton = PopupLayout::AddButton(root, "CloseButton", "X", {460.0f, 860.0f},
                                                  {110.0f, 110.0f}, PopupLayout::CloseButtonColor);

    auto counter = PopupLayout::AddRect(root, "BallCounter", {0.0f, 740.0f}, {360.0f, 100.0f});
    screen->_ballCounterTransform = Platform::UI::RectTransform::Of(*counter);
    // Ten pixels larger than the socket on each side, so it can show as a rim around it. It starts
    // at alpha 0, invisible.
    screen->_counterRedGlow = PachinkoTemplateParts::AddImage(counter, "RedGlow", {0.0f, 0.0f},
                                                              {380.0f, 120.0f}, {1.0f, 0.15f, 0.1f, 0.0f});
    screen->_counterSocketImage = PachinkoTemplateParts::AddImage(
        counter, "Socket", {0.0f, 0.0f}, {360.0f, 100.0f}, {0.12f, 0.12f, 0.18f, 1.0f});
    PachinkoTemplateParts::AddImage(counter, "BallIcon", {-130.0f, 0.0f}, {70.0f, 70.0f}, accent);
    screen->_currencyAmountLabel =
        PopupLayout::AddText(counter, "Amount", "0", 56.0f, {30.0f, 0.0f}, {260.0f, 90.0f});

    auto frame = PopupLayout::AddRect(root, "GameboardTransform", BoardFrameOffset, BoardFrameSize);
    screen->GameboardTransform = Platform::UI::RectTransform::Of(*frame);
    // Just the template's key is stored; the board itself is not created here, and the frame is
    // left empty to hold it.
    screen->PachinkoGameplayContainerTemplate = boardTemplate;
    // Pushed from left to right, so an index in LandingZones is also the position in the row. The
    // views hang on the root, not on the board's frame, and BucketY is therefore measured on the
    // screen.
    for (int i = 0; i < BucketViews; ++i) {
        screen->LandingZones.push_back(AddBucketView(root, i, accent));
    }

    // The button is made without a caption and gets a separate text child, because the screen
    // needs a handle on the label to write the ball count into it. The drop-all caption is fixed,
    // so that button needs no such field.
    screen->_releaseMinBallsButton =
        PopupLayout::AddButton(root, "ReleaseMinButton", "", {-230.0f, -780.0f}, {380.0f, 150.0f});
    screen->_releaseMinBallsButtonLabel =
        PopupLayout::AddText(screen->_releaseMinBallsButton->gameObjectPtr(), "Caption", "",
                             PopupLayout::ButtonFontSize, {0.0f, 0.0f}, {360.0f, 140.0f});
    screen->_releaseAllBallsButton =
        PopupLayout::AddButton(root, "ReleaseAllButton", "Drop all", {230.0f, -780.0f}, {380.0f, 150.0f});

    auto sparkles = PopupLayout::AddRect(root, "Sparkles", {0.0f, 600.0f}, {10.0f, 10.0f});
    auto burst = sparkles->AddComponent<Platform::ParticleSystem>();
    burst->main.duration = 1.0f;
    burst->main.loop = true;
    burst->main.startLifetime = 1.0f;
    burst->main.playOnAwake = true;
    burst->main.startSizeX = 10.0f;
    burst->main.startSizeY = 10.0f;
    burst->rateOverTime = 20.0f;
    screen->_sparkles = sparkles;
    // The emitter loops and plays on awake, so the object's active flag is the switch for the
    // effect; it starts switched off.
    sparkles->SetActive(false);

    auto ftue = PopupLayout::AddRect(root, "FtueMessage", {0.0f, -660.0f}, {900.0f, 80.0f});
    PopupLayout::AddText(ftue, "Text", "Tap the button to drop your balls!", PopupLayout::BodyFontSize,
                         {0.0f, 0.0f}, {900.0f, 80.0f});
    screen->_ftueMessage = ftue;
    // Hidden by default; the screen has to activate it for the first-time guidance.
    ftue->SetActive(false);
}

} // namespace

// Registers one builder per key. The lambdas capture nothing and Build runs when a builder is
// called with a root, so each screen gets its own objects.
void PachinkoGameplayScreen::RegisterTemplates() {
    Platform::Templates::Register(SilverTemplateKey, [](const Root& root) {
        Build(root, PachinkoBoardLayout::SilverBoardTemplate, PachinkoTemplateParts::SilverColor,
              "Silver machine");
    });
    Platform::Templates::Register(GoldTemplateKey, [](const Root& root) {
        Build(root, PachinkoBoardLayout::GoldBoardTemplate, PachinkoTemplateParts::GoldColor, "Gold machine");
    });
}

} // namespace ZiBPlatform::UI::Screens
