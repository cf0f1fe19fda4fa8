#include "Core/UI/CustomImage.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/TweenAnimation.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ParticleText.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/GameGlobals.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LCChest.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LCPassportStamps.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LevelCompletePopup.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"

namespace ZiBPlatform::UI::Popups {

namespace {

using SceneObjectPtr = std::shared_ptr<Platform::SceneObject>;

// The stand-in themes have two stamp levels each; a place beyond a theme's count keeps its look.
constexpr int StampPlaces = 2;
constexpr float BarWidth = 600.0f;

std::shared_ptr<Platform::UI::Image> Box(const SceneObjectPtr& parent, const std::string& name,
                                         Platform::Vector2 offset, Platform::Vector2 size,
                                         Platform::Color color) {
    auto image = PopupLayout::AddRect(parent, name, offset, size)->AddComponent<Platform::UI::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

std::shared_ptr<Utils::ProgressBar> Bar(const SceneObjectPtr& parent, Platform::Vector2 offset) {
    auto bar = PopupLayout::AddRect(parent, "ProgressBar", offset, {BarWidth, 36.0f});
    bar->AddComponent<Platform::UI::Image>()->SetColor({0.2f, 0.2f, 0.2f, 1.0f});
    auto fill = Box(bar, "Fill", {0.0f, 0.0f}, {BarWidth, 36.0f}, {0.35f, 0.8f, 0.3f, 1.0f});
    fill->SetType(Platform::UI::ImageType::Filled);
    fill->SetFillMethod(Platform::UI::FillMethod::Horizontal);
    auto progress = bar->AddComponent<Utils::ProgressBar>();
    progress->SetProgressFillImage(fill);
    progress->OnValidate();
    return progress;
}

SceneObjectPtr Sparkles(const SceneObjectPtr& parent, const std::string& name, Platform::Vector2 offset,
                        int burst, float rate) {
    auto object = PopupLayout::AddRect(parent, name, offset, {10.0f, 10.0f});
    auto particles = object->AddComponent<Platform::ParticleSystem>();
    particles->main.duration = 1.0f;
    particles->main.loop = rate > 0.0f;
    particles->main.startLifetime = 1.2f;
    particles->main.playOnAwake = true;
    particles->main.startSizeX = 12.0f;
    particles->main.startSizeY = 12.0f;
    particles->rateOverTime = rate;
    particles->burstCount = burst;
    object->SetActive(false);
    return object;
}

void BuildChest(LevelCompletePopup& popup, const SceneObjectPtr& content) {
    auto panel = PopupLayout::AddRect(content, "LCChest", {0.0f, 160.0f}, {860.0f, 260.0f});
    auto chest = panel->AddComponent<LCChest>();
    auto container = PopupLayout::AddRect(panel, "ChestContainer", {-300.0f, 10.0f}, {180.0f, 160.0f});
    chest->_chestContainer = Platform::UI::RectTransform::Of(*container);
    Box(container, "ChestBody", {0.0f, -20.0f}, {180.0f, 110.0f}, {0.55f, 0.35f, 0.15f, 1.0f});
    chest->_chestLid =
        Box(container, "ChestLid", {0.0f, 50.0f}, {190.0f, 50.0f}, {0.65f, 0.42f, 0.18f, 1.0f});
    chest->_chestLidOpen = "chest_lid_open";
    chest->_chestLidClosed = "chest_lid_closed";
    chest->_chestOpenFX.push_back(Sparkles(container, "OpenFX", {0.0f, 60.0f}, 40, 0.0f));
    chest->_chestReadyFX.push_back(Sparkles(container, "ReadyFX", {0.0f, 0.0f}, 0, 12.0f));
    auto jiggle = container->AddComponent<Platform::TweenAnimation>();
    jiggle->animationType = Platform::TweenAnimationType::PunchRotation;
    jiggle->endValueV3 = {0.0f, 0.0f, 8.0f};
    jiggle->duration = 0.6f;
    jiggle->loops = -1;
    jiggle->autoPlay = false;
    chest->_chestJiggleAnimation = jiggle;
    PopupLayout::AddText(panel, "ChestTitle", "Level chest", PopupLayout::BodyFontSize, {100.0f, 80.0f},
                         {600.0f, 70.0f});
    chest->_progressBar = Bar(panel, {100.0f, -10.0f});
    chest->_progressBar->gameObject().transform().SetLocalScale({0.8f, 1.0f, 1.0f});
    chest->_progressText =
        PopupLayout::AddText(panel, "ProgressText", "0/0", 34.0f, {100.0f, -10.0f}, {300.0f, 50.0f});
    chest->_greenGlowMat = std::make_shared<Platform::Material>("GreenGlow");
    chest->_skipAnimationButton =
        PopupLayout::AddButton(panel, "SkipButton", "Skip", {100.0f, -90.0f}, {220.0f, 70.0f});
    chest->_skipAnimationButton->gameObject().SetActive(false);
    popup._lcChest = chest;
}

void BuildPassport(LevelCompletePopup& popup, const SceneObjectPtr& content) {
    auto panel = PopupLayout::AddRect(content, "LCPassportStamps", {0.0f, -140.0f}, {860.0f, 300.0f});
    auto stamps = panel->AddComponent<LCPassportStamps>();
    // A child, not the panel itself: a component holding its own object would keep it alive.
    auto container = PopupLayout::AddRect(panel, "PassportContainer", {0.0f, 0.0f}, {860.0f, 300.0f});
    stamps->_passportContainer = container;
    auto progress = PopupLayout::AddRect(container, "ProgressGroup", {0.0f, 0.0f}, {860.0f, 300.0f});
    stamps->_passportProgressGroup = progress;
    PopupLayout::AddText(progress, "PassportTitle", "Passport", PopupLayout::BodyFontSize, {0.0f, 110.0f},
                         {600.0f, 70.0f});
    auto barHolder = PopupLayout::AddRect(progress, "Bar", {0.0f, 0.0f}, {BarWidth, 160.0f});
    stamps->_passportProgressBar = Bar(barHolder, {0.0f, 0.0f});
    auto dupes = PopupLayout::AddRect(barHolder, "StampDupes", {0.0f, 0.0f}, {BarWidth, 160.0f});
    for (int i = 0; i < StampPlaces; ++i) {
        const float x = -BarWidth / 2.0f + BarWidth * static_cast<float>(i + 1) / StampPlaces;
        auto place = PopupLayout::AddRect(barHolder, "Stamp" + std::to_string(i), {x, 0.0f}, {120.0f, 120.0f})
                         ->AddComponent<VIDazedize::UI::Utils::CustomImage>();
        place->SetRaycastTarget(false);
        stamps->_stampImages.push_back(place);
        auto dupe = PopupLayout::AddRect(dupes, "StampDupe" + std::to_string(i), {x, 0.0f}, {120.0f, 120.0f})
                        ->AddComponent<VIDazedize::UI::Utils::CustomImage>();
        dupe->SetRaycastTarget(false);
        stamps->_stampImageDupes.push_back(dupe);
    }
    // Kept after the places so the copies draw over them.
    dupes->transform().SetAsLastSibling();
    dupes->SetActive(false);
    stamps->_stampImageDupesContainer = dupes;
    auto explosion = Sparkles(barHolder, "ParticleExplosion", {0.0f, 0.0f}, 30, 0.0f);
    stamps->_particleExplosion = Platform::UI::RectTransform::Of(*explosion);
    stamps->_greenGlowMat = std::make_shared<Platform::Material>("GreenGlow");

    auto prize = PopupLayout::AddRect(container, "PrizeGroup", {0.0f, -110.0f}, {860.0f, 120.0f});
    prize->SetActive(false);
    stamps->_passportPrizeGroup = prize;
    auto visuals = PopupLayout::AddRect(prize, "PrizeVisuals", {0.0f, 0.0f}, {600.0f, 110.0f});
    stamps->_passportPrizeVisualsGroup = Platform::UI::RectTransform::Of(*visuals);
    if (auto rewards =
            Platform::Templates::Instantiate(RewardContainer::TemplateKey, &visuals->transform())) {
        stamps->_passportRewards = rewards->GetComponent<RewardContainer>();
    }
    stamps->_passportPrizeConfetti = Sparkles(prize, "PrizeConfetti", {0.0f, 40.0f}, 60, 0.0f);
    popup._lcPassportStamps = stamps;
}

} // namespace

void LevelCompletePopup::RegisterTemplate() {
    Platform::Templates::Register(
        GameGlobals::ZiBPopupNames::LevelCompletePopup, [](const SceneObjectPtr& root) {
            PopupLayout::MakePopupRoot(root);
            auto popup = root->AddComponent<LevelCompletePopup>();
            const Platform::Vector2 size(900.0f, 1200.0f);
            auto content = PopupLayout::AddPanel(root, "Content", size);
            popup->_popupCanvasGroup = content->AddComponent<Platform::UI::CanvasGroup>();

            auto headline = PopupLayout::AddRect(content, "CongratsText", {0.0f, 480.0f}, {860.0f, 140.0f});
            auto congrats = headline->AddComponent<Platform::UI::ParticleText>();
            congrats->label = PopupLayout::AddText(headline, "Label", "", PopupLayout::TitleFontSize,
                                                   {0.0f, 0.0f}, {860.0f, 140.0f});
            auto sparks = Sparkles(headline, "Sparks", {0.0f, 0.0f}, 0, 0.0f);
            sparks->SetActive(true);
            congrats->sparks = sparks->GetComponent<Platform::ParticleSystem>();
            popup->_congratsText = congrats;

            popup->_timeToCompleteText =
                PopupLayout::AddText(content, "TimeToCompleteText", "", PopupLayout::BodyFontSize,
                                     {0.0f, 360.0f}, {860.0f, 70.0f});
            popup->_fireworks = Sparkles(content, "Fireworks", {0.0f, 420.0f}, 80, 0.0f);
            popup->_confettiRain = Sparkles(content, "ConfettiRain", {0.0f, 560.0f}, 0, 60.0f);
            BuildChest(*popup, content);
            BuildPassport(*popup, content);
            popup->_ctaButton =
                PopupLayout::AddButton(content, "CtaButton", "Continue", {0.0f, -460.0f}, {520.0f, 140.0f});
            popup->_ctaButtonText = popup->_ctaButton->GetComponentInChildren<Platform::UI::Text>(true);
        });
}

} // namespace ZiBPlatform::UI::Popups
