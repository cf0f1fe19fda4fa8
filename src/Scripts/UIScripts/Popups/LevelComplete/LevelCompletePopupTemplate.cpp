/*
 * Builds the level-complete popup's object tree in code and registers the builder as a template
 * under the popup's name. Small helpers make boxes, bars, particle objects and tweens; one builder
 * each for the chest, passport and league panels adds a component and fills its public fields with
 * the children it creates. The panels' effects, prize group and league page are left switched off,
 * for the panels to turn on at run time. The main page and its canvas group must exist before the
 * league is built, because the league panel is handed that group.
 */
#include "Core/UI/CustomImage.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Render/ParticleSystemRenderer.h"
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
#include "Scripts/UIScripts/FX/CustomButton.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueInfoHeader.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboard.h"
#include "Scripts/UIScripts/Lobby/MultiplierAdMedallion.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LCChest.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LCLeague.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LCPassportStamps.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LevelCompletePopup.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"
#include "Scripts/UIScripts/UiUtils/Speedometer.h"

namespace ZiBPlatform::UI::Popups {

namespace {

using SceneObjectPtr = std::shared_ptr<Platform::SceneObject>;

// The stand-in themes have two stamp levels each; a place beyond a theme's count keeps its look.
constexpr int StampPlaces = 2;
// Shared by the bar, its fill and the stamp places, which have to agree: stamp positions are
// worked out from this width on a bar centred on 0.
constexpr float BarWidth = 600.0f;

// A plain coloured rectangle for decoration. It is no raycast target, so it does not catch presses
// meant for a button beneath it.
std::shared_ptr<Platform::UI::Image> Box(const SceneObjectPtr& parent, const std::string& name,
                                         Platform::Vector2 offset, Platform::Vector2 size,
                                         Platform::Color color) {
    auto image = PopupLayout::AddRect(parent, name, offset, size)->AddComponent<Platform::UI::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

// The fill has the same size as the background and is a horizontally filled image, so progress
// shows by how much of it is drawn and its rectangle stays as it is.
std::shared_ptr<Utils::ProgressBar> Bar(const SceneObjectPtr& parent, Platform::Vector2 offset) {
    auto bar = PopupLayout::AddRect(parent, "ProgressBar", offset, {BarWidth, 36.0f});
    bar->AddComponent<Platform::UI::Image>()->SetColor({0.2f, 0.2f, 0.2f, 1.0f});
    auto fill = Box(bar, "Fill", {0.0f, 0.0f}, {BarWidth, 36.0f}, {0.35f, 0.8f, 0.3f, 1.0f});
    fill->SetType(Platform::UI::ImageType::Filled);
    fill->SetFillMethod(Platform::UI::FillMethod::Horizontal);
    auto progress = bar->AddComponent<Utils::ProgressBar>();
    progress->SetProgressFillImage(fill);
    // Called by hand, and after the fill image is set, so that it runs with the image in place.
    progress->OnValidate();
    return progress;
}

// Makes either a single burst or a steady stream, depending on the arguments. A burst of 40 with
// rate 0 fires once and its particles last 1.2 seconds; a burst of 0 with rate 12 loops and emits
// 12 a second until it is switched off.
SceneObjectPtr Sparkles(const SceneObjectPtr& parent, const std::string& name, Platform::Vector2 offset,
                        int burst, float rate) {
    auto object = PopupLayout::AddRect(parent, name, offset, {10.0f, 10.0f});
    auto particles = object->AddComponent<Platform::ParticleSystem>();
    particles->main.duration = 1.0f;
    // Looping follows from the rate: a pure burst must not loop, or it would fire again every
    // second.
    particles->main.loop = rate > 0.0f;
    particles->main.startLifetime = 1.2f;
    particles->main.playOnAwake = true;
    particles->main.startSizeX = 12.0f;
    particles->main.startSizeY = 12.0f;
    particles->rateOverTime = rate;
    particles->burstCount = burst;
    // Handed back inactive. Because the system plays on awake, switching the object on is what
    // starts the effect.
    object->SetActive(false);
    return object;
}

// The container holds the body, lid and effects together, so the jiggle tween added to it moves
// them as one, while the title, bar and button stay still.
void BuildChest(LevelCompletePopup& popup, const SceneObjectPtr& content) {
    auto panel = PopupLayout::AddRect(content, "LCChest", {0.0f, 160.0f}, {860.0f, 260.0f});
    auto chest = panel->AddComponent<LCChest>();
    auto container = PopupLayout::AddRect(panel, "ChestContainer", {-300.0f, 10.0f}, {180.0f, 160.0f});
    chest->_chestContainer = Platform::UI::RectTransform::Of(*container);
    Box(container, "ChestBody", {0.0f, -20.0f}, {180.0f, 110.0f}, {0.55f, 0.35f, 0.15f, 1.0f});
    // The lid is an image of its own so that it can change between the open and closed pictures
    // named below without touching the body.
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
    // Loops without end once started and does not start by itself; the chest panel holds the tween
    // to control it.
    jiggle->loops = -1;
    jiggle->autoPlay = false;
    chest->_chestJiggleAnimation = jiggle;
    PopupLayout::AddText(panel, "ChestTitle", "Level chest", PopupLayout::BodyFontSize, {100.0f, 80.0f},
                         {600.0f, 70.0f});
    chest->_progressBar = Bar(panel, {100.0f, -10.0f});
    // Narrows the 600-wide bar to 480, so around x 100 it spans -140 to 340, clear of the chest on
    // the left. The progress text is added to the panel and not to the bar, so it is not squeezed
    // with it.
    chest->_progressBar->gameObject().transform().SetLocalScale({0.8f, 1.0f, 1.0f});
    chest->_progressText =
        PopupLayout::AddText(panel, "ProgressText", "0/0", 34.0f, {100.0f, -10.0f}, {300.0f, 50.0f});
    chest->_greenGlowMat = std::make_shared<Platform::Material>("GreenGlow");
    chest->_skipAnimationButton =
        PopupLayout::AddButton(panel, "SkipButton", "Skip", {100.0f, -90.0f}, {220.0f, 70.0f});
    // Starts hidden, so it cannot be pressed until the chest panel shows it.
    chest->_skipAnimationButton->gameObject().SetActive(false);
    popup._lcChest = chest;
}

// The bar, the stamp places and their overlay copies share one holder centred on 0, so a local x
// means the same for all of them. The prize group is a sibling of the progress group, which lets
// either be shown without the other.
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
    // Same size and centre as the bar holder, so a copy placed at the same x lies exactly over its
    // stamp place.
    auto dupes = PopupLayout::AddRect(barHolder, "StampDupes", {0.0f, 0.0f}, {BarWidth, 160.0f});
    for (int i = 0; i < StampPlaces; ++i) {
        // Spreads the places evenly with the last one at the bar's right end. With two places on
        // 600, place 0 lands at -300 + 600 * 1 / 2 = 0 and place 1 at -300 + 600 * 2 / 2 = 300.
        // The product is already a float, so the division does not truncate.
        const float x = -BarWidth / 2.0f + BarWidth * static_cast<float>(i + 1) / StampPlaces;
        auto place = PopupLayout::AddRect(barHolder, "Stamp" + std::to_string(i), {x, 0.0f}, {120.0f, 120.0f})
                         ->AddComponent<VIDazedize::UI::Utils::CustomImage>();
        place->SetRaycastTarget(false);
        stamps->_stampImages.push_back(place);
        // The copy goes in at the same index and x as its place; the two lists must stay in step,
        // since entry i of one belongs to entry i of the other.
        auto dupe = PopupLayout::AddRect(dupes, "StampDupe" + std::to_string(i), {x, 0.0f}, {120.0f, 120.0f})
                        ->AddComponent<VIDazedize::UI::Utils::CustomImage>();
        dupe->SetRaycastTarget(false);
        stamps->_stampImageDupes.push_back(dupe);
    }
    // Kept after the places so the copies draw over them.
    dupes->transform().SetAsLastSibling();
    // Switching the container off hides the copies together, so they need no state of their own.
    dupes->SetActive(false);
    stamps->_stampImageDupesContainer = dupes;
    auto explosion = Sparkles(barHolder, "ParticleExplosion", {0.0f, 0.0f}, 30, 0.0f);
    // Kept as a rect transform, so the one explosion can be moved along the bar to whichever place
    // needs it.
    stamps->_particleExplosion = Platform::UI::RectTransform::Of(*explosion);
    stamps->_greenGlowMat = std::make_shared<Platform::Material>("GreenGlow");

    auto prize = PopupLayout::AddRect(container, "PrizeGroup", {0.0f, -110.0f}, {860.0f, 120.0f});
    // Off from the start; the prize is for the theme's last stamp, and most of the panel's life is
    // spent without it.
    prize->SetActive(false);
    stamps->_passportPrizeGroup = prize;
    auto visuals = PopupLayout::AddRect(prize, "PrizeVisuals", {0.0f, 0.0f}, {600.0f, 110.0f});
    stamps->_passportPrizeVisualsGroup = Platform::UI::RectTransform::Of(*visuals);
    // The reward container comes from its own template. If that yields no object, the rewards
    // field stays empty and the rest of the panel is still built.
    if (auto rewards =
            Platform::Templates::Instantiate(RewardContainer::TemplateKey, &visuals->transform())) {
        stamps->_passportRewards = rewards->GetComponent<RewardContainer>();
    }
    stamps->_passportPrizeConfetti = Sparkles(prize, "PrizeConfetti", {0.0f, 40.0f}, 60, 0.0f);
    popup._lcPassportStamps = stamps;
}

// Adds a tween to the holder that acts on a different object, so an animation can be kept and
// started apart from what it moves. It does not play by itself, and its ease is a default that the
// caller may overwrite on the result.
std::shared_ptr<Platform::TweenAnimation> Animation(const SceneObjectPtr& holder,
                                                    const std::shared_ptr<Platform::Component>& target,
                                                    Platform::TweenAnimationType type, Platform::Vector3 to,
                                                    float duration, float delay) {
    auto animation = holder->AddComponent<Platform::TweenAnimation>();
    animation->animationType = type;
    animation->target = target;
    animation->endValueV3 = to;
    animation->duration = duration;
    animation->delay = delay;
    animation->easeType = Platform::Ease::OutBack;
    animation->autoPlay = false;
    return animation;
}

// Like Sparkles, but showing the object is not enough to start it: the object is still inactive
// and the system no longer plays on awake, so the user has to switch it on and play it.
std::shared_ptr<Platform::ParticleSystem> Burst(const SceneObjectPtr& parent, const std::string& name,
                                                Platform::Vector2 offset, int burst, float rate) {
    auto object = Sparkles(parent, name, offset, burst, rate);
    auto particles = object->GetComponent<Platform::ParticleSystem>();
    particles->main.playOnAwake = false;
    return particles;
}

// The league component sits on the holder and its visuals on a child page. The page can then be
// off while the component's own object stays active.
void BuildLeague(LevelCompletePopup& popup, const SceneObjectPtr& content,
                 const std::shared_ptr<Platform::UI::CanvasGroup>& mainGroup, Platform::Vector2 size) {
    auto holder = PopupLayout::AddRect(content, "LCLeague", {0.0f, 0.0f}, size);
    auto page = PopupLayout::AddRect(holder, "LeagueContent", {0.0f, 0.0f}, size);
    auto league = holder->AddComponent<LCLeague>();
    // The main page's group, passed in so that the league panel can get at the page it takes turns
    // with.
    league->_lcMainContent = mainGroup;
    league->_lcLeagueContent = page->AddComponent<Platform::UI::CanvasGroup>();
    league->_bgImage = Box(page, "LeagueBG", {0.0f, 0.0f}, size, {0.16f, 0.2f, 0.36f, 1.0f});
    league->_borderImage =
        Box(page, "LeagueBorder", {0.0f, 0.0f}, {size.x, 12.0f}, {0.95f, 0.8f, 0.3f, 1.0f});
    league->_leagueInfoHeader = Leagues::LeagueInfoHeader::Create(page, "LeagueHeader", 500.0f, 860.0f);
    league->_leaderboard = Leagues::LeagueLeaderboard::Create(page, 860.0f, 560.0f);
    // The position matches the detached-player parent below, which also has the leaderboard's size
    // of 860 by 560, so an entry moved across can keep its place.
    if (auto rect = Platform::UI::RectTransform::Of(league->_leaderboard->gameObject())) {
        rect->SetAnchoredPosition({0.0f, 120.0f});
    }
    league->_playerDetachedParent = Platform::UI::RectTransform::Of(
        *PopupLayout::AddRect(page, "PlayerDetached", {0.0f, 120.0f}, {860.0f, 560.0f}));

    auto points = PopupLayout::AddRect(page, "Points", {-250.0f, -260.0f}, {300.0f, 120.0f});
    league->_pointsAwarded = PopupLayout::AddText(points, "PointsAwarded", "0", PopupLayout::TitleFontSize,
                                                  {-40.0f, 0.0f}, {200.0f, 110.0f});
    league->_leagueCurrencyImage = PopupLayout::AddRect(points, "PointsIcon", {100.0f, 0.0f}, {80.0f, 80.0f})
                                       ->AddComponent<VIDazedize::UI::Utils::CustomImage>();
    league->_leagueCurrencyImage->SetRaycastTarget(false);
    // The rate of 8 makes Sparkles set the system to loop; the lines below undo that, so one play
    // emits for a second, about 8 particles, at 48 instead of the usual 12 in size.
    league->_iconParticles = Burst(points, "IconParticles", {100.0f, 0.0f}, 0, 8.0f);
    league->_iconParticles->main.startSizeX = 48.0f;
    league->_iconParticles->main.startSizeY = 48.0f;
    league->_iconParticles->gameObject().AddComponent<Platform::ParticleSystemRenderer>();
    league->_iconParticles->main.loop = false;
    league->_iconParticles->main.duration = 1.0f;

    auto gaugeArea = PopupLayout::AddRect(page, "MultiplierContainer", {200.0f, -260.0f}, {360.0f, 240.0f});
    league->_multiplierContainer = Platform::UI::RectTransform::Of(*gaugeArea);
    // The gauge comes from another template and is scaled to 0.6 to fit this area. Without an
    // instance the speedometer field stays empty.
    if (auto gauge =
            Platform::Templates::Instantiate(Utils::Speedometer::TemplateKey, &gaugeArea->transform())) {
        gauge->transform().SetLocalScale({0.6f, 0.6f, 1.0f});
        league->_speedometer = gauge->GetComponent<Utils::Speedometer>();
    }
    // The three level labels lie on the same spot, so at most one should be on at a time; the loop
    // below starts them all hidden. The field holds the object and not the text, hence the step
    // from component to owning pointer.
    league->_hardLabel =
        PopupLayout::AddText(gaugeArea, "HardLabel", "Hard level", 30.0f, {0.0f, -110.0f}, {300.0f, 50.0f})
            ->gameObject()
            .shared_from_this();
    league->_bossLabel =
        PopupLayout::AddText(gaugeArea, "BossLabel", "Boss level", 30.0f, {0.0f, -110.0f}, {300.0f, 50.0f})
            ->gameObject()
            .shared_from_this();
    league->_travelLabel = PopupLayout::AddText(gaugeArea, "TravelLabel", "Travel level", 30.0f,
                                                {0.0f, -110.0f}, {300.0f, 50.0f})
                               ->gameObject()
                               .shared_from_this();
    for (const auto& label : {league->_hardLabel, league->_bossLabel, league->_travelLabel}) {
        label->SetActive(false);
    }
    league->_multiplierParticles = Sparkles(gaugeArea, "MultiplierParticles", {0.0f, 40.0f}, 30, 0.0f);
    league->_rainbowGlow =
        Box(gaugeArea, "RainbowGlow", {0.0f, 40.0f}, {160.0f, 160.0f}, {1.0f, 0.9f, 0.5f, 0.6f})
            ->gameObject()
            .shared_from_this();
    // Boxes are created active, unlike the particle objects, so the glow has to be switched off
    // explicitly.
    league->_rainbowGlow->SetActive(false);
    auto badge = PopupLayout::AddRect(page, "AnimatedMultiplier", {-250.0f, -400.0f}, {160.0f, 90.0f});
    Box(badge, "BadgeBG", {0.0f, 0.0f}, {160.0f, 90.0f}, {0.85f, 0.35f, 0.75f, 1.0f});
    PopupLayout::AddText(badge, "BadgeText", "Bonus", 34.0f, {0.0f, 0.0f}, {160.0f, 90.0f});
    league->_animatedMultiplierContainer = Platform::UI::RectTransform::Of(*badge);

    // The button is given an empty label and a fully transparent colour; the medallion built
    // inside it provides the look, and the button provides the press.
    league->_x2MultiplierButton = PopupLayout::AddButton(page, "X2MultiplierButton", "", {330.0f, -440.0f},
                                                         {200.0f, 120.0f}, {0.0f, 0.0f, 0.0f, 0.0f});
    league->_x2Medallion = Lobby::MultiplierAdMedallion::Build(
        league->_x2MultiplierButton->gameObject().shared_from_this(), {0.0f, 0.0f});
    auto card = PopupLayout::AddRect(page, "X2Card", {-330.0f, -440.0f}, {140.0f, 100.0f});
    Box(card, "X2CardBG", {0.0f, 0.0f}, {140.0f, 100.0f}, {0.55f, 0.25f, 0.8f, 1.0f});
    PopupLayout::AddText(card, "X2CardText", "x2", 44.0f, {0.0f, 0.0f}, {140.0f, 100.0f});
    league->_x2MultiplierCard = Platform::UI::RectTransform::Of(*card);
    league->_x2MultiplierParticles = Sparkles(card, "X2Particles", {0.0f, 0.0f}, 30, 0.0f);

    league->_confettiLeft = Burst(page, "ConfettiLeft", {-380.0f, 500.0f}, 60, 0.0f);
    league->_confettiRight = Burst(page, "ConfettiRight", {380.0f, 500.0f}, 60, 0.0f);
    // The league page has a button of its own, separate from the popup's, which sits on the main
    // page.
    league->_ctaButton =
        PopupLayout::AddButton(page, "LeagueCtaButton", "Continue", {0.0f, -560.0f}, {420.0f, 110.0f});
    league->_ctaButtonText = league->_ctaButton->GetComponentInChildren<Platform::UI::Text>(true);

    // The authored animations: the leaderboard grows in, the page shrinks away, the badge pulses.
    league->_introAnimationsObj = PopupLayout::AddRect(holder, "IntroAnimations", {0.0f, 0.0f}, {1.0f, 1.0f});
    // The intro, outro and multiplier tweens each live on a small object of their own, so the
    // league panel can hold and start each set separately. This one punches the leaderboard by 5
    // percent for 0.4 seconds.
    Animation(league->_introAnimationsObj, league->_leaderboard->gameObject().transform().SharedFromThis(),
              Platform::TweenAnimationType::PunchScale, {0.05f, 0.05f, 0.0f}, 0.4f, 0.0f);
    league->_outroAnimationsObj = PopupLayout::AddRect(holder, "OutroAnimations", {0.0f, 0.0f}, {1.0f, 1.0f});
    // Shrinks the page to 0.9 of its size and replaces the helper's OutBack ease with InBack,
    // which pulls back before it moves.
    Animation(league->_outroAnimationsObj, page->transform().SharedFromThis(),
              Platform::TweenAnimationType::LocalScale, {0.9f, 0.9f, 1.0f}, 0.3f, 0.0f)
        ->easeType = Platform::Ease::InBack;
    league->_multiplierAnimationObj =
        PopupLayout::AddRect(holder, "MultiplierAnimations", {0.0f, 0.0f}, {1.0f, 1.0f});
    // The 1.4 second delay counts from when the tween is started, so the badge's pulse comes well
    // after whatever starts it.
    Animation(league->_multiplierAnimationObj, badge->transform().SharedFromThis(),
              Platform::TweenAnimationType::PunchScale, {0.3f, 0.3f, 0.0f}, 0.5f, 1.4f);
    // Switched off last, after the children and tweens are in place, so the popup opens on the
    // main page.
    page->SetActive(false);
    popup._lcLeague = league;
}

} // namespace

// Registers the builder and builds nothing yet; the tree is made when the template's builder is
// run on a root object.
void LevelCompletePopup::RegisterTemplate() {
    Platform::Templates::Register(
        GameGlobals::ZiBPopupNames::LevelCompletePopup, [](const SceneObjectPtr& root) {
            PopupLayout::MakePopupRoot(root);
            auto popup = root->AddComponent<LevelCompletePopup>();
            const Platform::Vector2 size(900.0f, 1200.0f);
            auto content = PopupLayout::AddPanel(root, "Content", size);
            // The group goes on the content and not on the root, because the popup hides itself by
            // deactivating the group's object. On the root, that would switch off the popup
            // component too.
            popup->_popupCanvasGroup = content->AddComponent<Platform::UI::CanvasGroup>();

            auto headline = PopupLayout::AddRect(content, "CongratsText", {0.0f, 480.0f}, {860.0f, 140.0f});
            auto congrats = headline->AddComponent<Platform::UI::ParticleText>();
            congrats->label = PopupLayout::AddText(headline, "Label", "", PopupLayout::TitleFontSize,
                                                   {0.0f, 0.0f}, {860.0f, 140.0f});
            // With burst and rate both 0 this system emits nothing on its own; it is there for the
            // particle text to use. Sparkles returns it inactive, so it is switched on here.
            auto sparks = Sparkles(headline, "Sparks", {0.0f, 0.0f}, 0, 0.0f);
            sparks->SetActive(true);
            congrats->sparks = sparks->GetComponent<Platform::ParticleSystem>();
            popup->_congratsText = congrats;

            // The main page (time, chest, passport) and the league page take turns in the same place.
            auto mainPage = PopupLayout::AddRect(content, "MainContent", {0.0f, 0.0f}, size);
            // A second group inside the content's group, so the main page can be faded or blocked
            // without affecting the headline or the league page.
            auto mainGroup = mainPage->AddComponent<Platform::UI::CanvasGroup>();
            popup->_timeToCompleteText =
                PopupLayout::AddText(mainPage, "TimeToCompleteText", "", PopupLayout::BodyFontSize,
                                     {0.0f, 360.0f}, {860.0f, 70.0f});
            // The fireworks and confetti hang on the content and not on the main page, so swapping
            // the pages does not hide them.
            popup->_fireworks = Sparkles(content, "Fireworks", {0.0f, 420.0f}, 80, 0.0f);
            popup->_confettiRain = Sparkles(content, "ConfettiRain", {0.0f, 560.0f}, 0, 60.0f);
            BuildChest(*popup, mainPage);
            BuildPassport(*popup, mainPage);
            popup->_ctaButton = PopupLayout::AddCustomButton(mainPage, "CtaButton", "Continue",
                                                             {0.0f, -460.0f}, {520.0f, 140.0f});
            popup->_ctaButtonText = popup->_ctaButton->GetComponentInChildren<Platform::UI::Text>(true);
            // Built last, so the league holder comes after the main page and the effects among the
            // content's children.
            BuildLeague(*popup, content, mainGroup, size);
        });
}

} // namespace ZiBPlatform::UI::Popups
