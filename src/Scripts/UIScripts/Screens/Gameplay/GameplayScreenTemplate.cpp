/*
 * Builds the whole gameplay screen in code: the board area, bars, buttons, offers, overlays,
 * effects, tooltips and combo texts. RegisterTemplate stores a lambda that adds the screen
 * component and hands it to BuildTree, which creates each part and writes it into the component's
 * fields. Siblings draw in the order they are added, so the sequence of blocks in BuildTree is
 * also the layering from back to front. Parts shown only at certain moments are created inactive
 * and wait for the screen's other code to activate them. Several tables are walked by a common
 * index, so their orders belong together.
 */
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreen.h"

#include "Scripts/UIScripts/Modular/AdBannerCloseBtn.h"

#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreenParts.h"

namespace ZiBPlatform::UI::Screens {

using namespace GameplayScreenParts;

namespace {

// The look of one combo tier. The table below runs from the smallest combo to the largest, with
// the font growing from 72 to 110.
struct ComboTier {
    const char* text;
    Platform::Color color;
    float fontSize;
};
constexpr ComboTier ComboTiers[] = {
    {"Nice!", {1.0f, 0.85f, 0.3f, 1.0f}, 72.0f},
    {"Great!", {1.0f, 0.65f, 0.2f, 1.0f}, 84.0f},
    {"Awesome!", {1.0f, 0.45f, 0.25f, 1.0f}, 96.0f},
    {"Incredible!", {0.95f, 0.3f, 0.6f, 1.0f}, 110.0f},
};

// Makes a full-screen dimmed layer that starts hidden. With an empty caption no text is created,
// and the caller adds its own content to the returned object.
std::shared_ptr<Platform::SceneObject> Overlay(const std::shared_ptr<Platform::SceneObject>& root,
                                               const std::string& name, const std::string& caption) {
    auto overlay = PopupLayout::AddRect(root, name, Vector2::zero(), FullScreen);
    auto shade = overlay->AddComponent<Platform::UI::Image>();
    shade->SetColor(OverlayColor);
    shade->SetRaycastTarget(false);
    // The player still taps the board through it.
    overlay->AddComponent<Gameplay::DoNotBlockClicksOnGameplay>();
    if (!caption.empty()) {
        PopupLayout::AddText(overlay, "Caption", caption, PopupLayout::BodyFontSize, {0.0f, 560.0f},
                             {900.0f, 100.0f});
    }
    overlay->SetActive(false);
    return overlay;
}

} // namespace

// ---- the template

void GameplayScreen::RegisterTemplate() {
    // The lambda runs when the template is instantiated, not here, so each instance gets its own
    // tree and component.
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        PopupLayout::MakeRoot(root);
        BuildTree(root, root->AddComponent<GameplayScreen>().get());
    });
}

// Takes the screen as a pointer so that a derived screen can have the same tree built into its own
// component. The root must already carry a Canvas, since it is used without a check, which is why
// both registering lambdas run MakeRoot first. It appends to the combo lists, so it should run
// once per screen.
void GameplayScreen::BuildTree(const std::shared_ptr<Platform::SceneObject>& root, GameplayScreen* screen) {
    {
        root->GetComponent<Platform::UI::Canvas>()->SetSortingOrder(1);

        // Board area first: everything else draws over it and it takes no taps.
        screen->_gameboardRectTransform =
            PopupLayout::AddRect(root, "GameboardRect", BoardAreaOffset, BoardAreaSize)
                ->GetComponent<Platform::UI::RectTransform>();

        // Top bar: the level label, or the progress towards a target.
        auto topbarDefault = PopupLayout::AddRect(root, "TopbarDefaultContainer", TopBarOffset, TopBarSize);
        auto bar = topbarDefault->AddComponent<Platform::UI::Image>();
        bar->SetColor(BarColor);
        screen->_topbarDefaultContainer = topbarDefault;
        screen->_levelText =
            PopupLayout::AddText(topbarDefault, "LevelText", "Level", 56.0f, Vector2::zero(), TopBarSize);
        screen->_levelText->SetColor(LabelColor);
        // Lets the level label contain formatting tags, which would otherwise appear as plain
        // text.
        screen->_levelText->SetRichText(true);

        auto topbarProgress = PopupLayout::AddRect(root, "TopbarProgressContainer", TopBarOffset, TopBarSize);
        topbarProgress->AddComponent<Platform::UI::Image>()->SetColor(BarColor);
        // Inset by 10 units on each side, giving 540 x 110 inside the 560 x 130 bar, so the bar
        // shows as a frame round the fill.
        auto fill = PopupLayout::AddRect(topbarProgress, "TopbarProgressFill", Vector2::zero(),
                                         {TopBarSize.x - 20.0f, TopBarSize.y - 20.0f})
                        ->AddComponent<Platform::UI::Image>();
        fill->SetColor(FillColor);
        // With the Filled type, progress is drawn by changing the fill amount, and the rect itself
        // keeps its size.
        fill->SetType(Platform::UI::ImageType::Filled);
        fill->SetFillMethod(Platform::UI::FillMethod::Horizontal);
        fill->SetRaycastTarget(false);
        screen->_topbarProgressFill = fill;
        screen->_topbarProgressText =
            PopupLayout::AddText(topbarProgress, "TopbarProgressText", "0/0", PopupLayout::TitleFontSize,
                                 Vector2::zero(), TopBarSize);
        screen->_topbarProgressText->SetColor(LabelColor);
        // Both top bars occupy the same rectangle, so one of them has to start hidden.
        topbarProgress->SetActive(false);
        screen->_topbarProgressContainer = topbarProgress;

        // Stage dots of a two-puzzle level.
        auto meter = PopupLayout::AddRect(root, "LevelMeter", LevelMeterOffset, LevelMeterSize);
        // The dots sit 40 units either side of the meter's centre. At 36 wide they leave a gap of
        // 44 between them.
        auto dot1 = PopupLayout::AddRect(meter, "Stage01Dot", {-40.0f, 0.0f}, DotSize);
        dot1->AddComponent<Platform::UI::Image>()->SetColor(DotColor);
        auto dot2 = PopupLayout::AddRect(meter, "Stage02Dot", {40.0f, 0.0f}, DotSize);
        dot2->AddComponent<Platform::UI::Image>()->SetColor(DotColor);
        // Only the first dot is active at the start, and the meter around them is hidden as well.
        dot2->SetActive(false);
        meter->SetActive(false);
        screen->_levelMeter = meter;
        screen->_stage01Dot = dot1;
        screen->_stage02Dot = dot2;

        screen->_pauseButton = PopupLayout::AddButton(root, "PauseButton", "II", PauseOffset, PauseSize,
                                                      PopupLayout::PanelColor);
        screen->_noAdbtn = PopupLayout::AddButton(root, "NoAdsButton", "No ads", NoAdsOffset, NoAdsSize,
                                                  PopupLayout::CloseButtonColor);
        // The button is created in any case but stays hidden until other code shows it.
        screen->_noAdbtn->gameObject().SetActive(false);

        auto timer = PopupLayout::AddRect(root, "TimerContainer", TimerOffset, TimerSize);
        timer->AddComponent<Platform::UI::Image>()->SetColor(PopupLayout::PanelColor);
        screen->_timerContainer = timer;
        screen->_timerText = PopupLayout::AddText(timer, "TimerText", "0:00", PopupLayout::TitleFontSize,
                                                  Vector2::zero(), TimerSize);

        auto banner =
            PopupLayout::AddRect(root, "RewardBannerContainer", RewardBannerOffset, RewardBannerSize);
        banner->AddComponent<Platform::UI::Image>()->SetColor(BarColor);
        // The reward list is a template of its own. If it can't be instantiated, the banner is
        // still built and _levelRewards stays unset.
        if (auto rewards =
                Platform::Templates::Instantiate(RewardContainer::TemplateKey, &banner->transform())) {
            screen->_levelRewards = rewards->GetComponent<RewardContainer>();
        }
        banner->SetActive(false);
        screen->_rewardBannerContainter = banner;

        // Booster row.
        std::shared_ptr<Platform::UI::Button>* slots[] = {
            &screen->_boosterUndoButton, &screen->_boosterRemoveScrewButton, &screen->_boosterHammerButton,
            &screen->_boosterReplayButton};
        // The slots array holds the addresses of the button fields in the same order as
        // BoosterButtons. For i = 2 the hammer button is created at x = 130 and stored in
        // _boosterHammerButton.
        for (std::size_t i = 0; i < std::size(BoosterButtons); ++i) {
            *slots[i] = PopupLayout::AddButton(root, BoosterButtons[i].name, BoosterButtons[i].caption,
                                               {BoosterColumns[i], BoosterRowY}, BoosterSize, BoosterColor);
            // The caption on top, the price of the next use in a badge under it.
            auto buttonObject = (*slots[i])->gameObjectPtr();
            // Looked up before the price is added below, so the price's own text can't be the one
            // found and moved.
            if (auto caption = buttonObject->GetComponentInChildren<Platform::UI::Text>()) {
                caption->rectTransform()->SetAnchoredPosition({0.0f, BoosterCaptionY});
                // Narrowed to 230 - 10 = 220 units, which keeps the caption 5 units away from the
                // button's sides.
                caption->rectTransform()->SetSizeDelta({BoosterSize.x - 10.0f, BoosterCaptionHeight});
            }
            auto [badge, amount] = PopupLayout::AddCurrencyAmount(
                buttonObject, "Price", "", {0.0f, BoosterPriceY}, BoosterPriceSize, BoosterPriceFontSize);
            auto pill = badge->AddComponent<Platform::UI::Image>();
            pill->SetColor({0.0f, 0.0f, 0.0f, 0.3f});
            // The badge lies over the button, so it must let taps through to it.
            pill->SetRaycastTarget(false);
            auto icon = badge->transform().Find("Icon");
            // The icon may be absent, in which case a null image is stored. The index matches the
            // booster's entry in BoosterButtons.
            screen->_boosterPrices[i] = {
                badge, icon ? icon->gameObject().GetComponent<Platform::UI::Image>() : nullptr, amount};
            // Hidden until there is a price to show, as the amount is still empty here.
            badge->SetActive(false);
        }
        // The replay button keeps its column at x = 390 while hidden, so the other three don't
        // shift when it appears.
        screen->_boosterReplayButton->gameObject().SetActive(false);
        // The banner's close button sits just above the booster row.
        screen->_adBannerCloseBtn = Modular::AdBannerCloseBtn::Build(
            root, {Modular::AdBannerCloseBtn::DefaultOffset.x, BoosterRowY + 120.0f});

        // Offers.
        auto outOfMoves = PopupLayout::AddRect(root, "OutOfMovesVisuals", Vector2::zero(), FullScreen);
        // Needed for the offer's fades, and it has to be added before Group looks it up below.
        outOfMoves->AddComponent<Platform::UI::CanvasGroup>();
        // The offer's container covers the full screen, so without this component it could keep
        // taps from the board.
        outOfMoves->AddComponent<Gameplay::DoNotBlockClicksOnGameplay>();
        // The caption's height follows the button: -630 + 130 = -500. Moving OutOfMovesOffset
        // moves both.
        PopupLayout::AddText(outOfMoves, "Caption", "Out of moves!", PopupLayout::TitleFontSize,
                             {0.0f, OutOfMovesOffset.y + 130.0f}, {900.0f, 100.0f});
        screen->_outOfMovesBoosterButton = PopupLayout::AddButton(
            outOfMoves, "OutOfMovesBoosterButton", "Free Remove Screw", OutOfMovesOffset, OfferButtonSize);
        outOfMoves->SetActive(false);
        screen->_outOfMovesVisuals = outOfMoves;
        screen->_outOfMovesCanvasGroup = Group(outOfMoves);

        // Built like the offer above, but without a caption. It is added later, so it draws over
        // that offer at the shared button position.
        auto skipLevel = PopupLayout::AddRect(root, "SkipLevelAdVisuals", Vector2::zero(), FullScreen);
        skipLevel->AddComponent<Platform::UI::CanvasGroup>();
        skipLevel->AddComponent<Gameplay::DoNotBlockClicksOnGameplay>();
        screen->_skipLevelAdButton = PopupLayout::AddButton(skipLevel, "SkipLevelAdButton", "Skip level",
                                                            SkipLevelOffset, OfferButtonSize);
        skipLevel->SetActive(false);
        screen->_skipLevelAdVisuals = skipLevel;
        screen->_skipLevelAdCanvasGroup = Group(skipLevel);

        // Booster overlays and animations.
        screen->_powerupHammerOverlay = Overlay(root, "PowerupHammerOverlay", "Tap a piece to smash it");
        // No caption here, because the large text added next is the overlay's content.
        auto lightning = Overlay(root, "PowerupLightningOverlay", "");
        auto icon = PopupLayout::AddText(lightning, "LightningIcon", "ZAP!", 120.0f, Vector2::zero(),
                                         {400.0f, 200.0f});
        icon->SetColor(DotColor);
        // The scene object is kept rather than the text component, so the screen can handle the
        // icon as a whole.
        screen->_lightningIcon = icon->gameObjectPtr();
        screen->_powerupLightningOverlay = lightning;

        auto timeAdded = Overlay(root, "PowerupTimeAddedOverlay", "");
        // The content gets its own container, so text and box move together when it is animated.
        auto content =
            PopupLayout::AddRect(timeAdded, "TimeAddedContentContainer", Vector2::zero(), {360.0f, 200.0f});
        screen->_timeAddedText =
            PopupLayout::AddText(content, "TimeAddedText", "+0", 110.0f, Vector2::zero(), {360.0f, 200.0f});
        screen->_timeAddedText->SetColor(TimeAddedColor);
        screen->_timeAddedContentContainer = content;
        // An empty marker under the same parent as the content, so the positions of the two can be
        // compared directly.
        screen->_timeAddedDestination =
            PopupLayout::AddRect(timeAdded, "TimeAddedDestination", TimeAddedDestination, {10.0f, 10.0f});
        // A child of the root and not of the overlay, so it can be shown while the overlay is
        // hidden. It is 280 x 160, reaching 20 units beyond the timer on each side, and is added
        // after the timer so it draws over it.
        auto fx = PopupLayout::AddRect(root, "TimeAddedFX", TimerOffset,
                                       {TimerSize.x + 40.0f, TimerSize.y + 40.0f});
        auto glow = fx->AddComponent<Platform::UI::Image>();
        glow->SetColor({0.3f, 0.85f, 0.45f, 0.5f});
        glow->SetRaycastTarget(false);
        fx->SetActive(false);
        screen->_timeAddedFX = fx;
        screen->_powerupTimeAddedOverlay = timeAdded;

        auto complete = PopupLayout::AddText(root, "PuzzleCompleteAnim", "Puzzle complete!", 110.0f,
                                             {0.0f, 200.0f}, {1000.0f, 200.0f});
        complete->SetColor(DotColor);
        // Only the text's object is hidden, and that same object is what the screen keeps to play
        // the animation later.
        complete->gameObject().SetActive(false);
        screen->_puzzleCompleteAnim = complete->gameObjectPtr();

        auto tooltip = PopupLayout::AddRect(root, "AdTooltipContainer", {0.0f, 520.0f}, {800.0f, 140.0f});
        tooltip->AddComponent<Platform::UI::Image>()->SetColor(PopupLayout::PanelColor);
        PopupLayout::AddText(tooltip, "Text", "Remove ads for an uninterrupted game",
                             PopupLayout::BodyFontSize, Vector2::zero(), {780.0f, 130.0f});
        tooltip->SetActive(false);
        screen->_adTooltipContainer = tooltip;

        // The environment effects' visuals, over the board and under the texts; they take no taps.
        auto environment = PopupLayout::AddRect(root, "EnvironmentEffects", Vector2::zero(), FullScreen);
        environment->AddComponent<Gameplay::DoNotBlockClicksOnGameplay>();
        // Adds a plain coloured image that ignores taps. It returns the image for callers that
        // need to change it later, such as the wind flash.
        auto image = [](const std::shared_ptr<Platform::SceneObject>& object, Platform::Color color) {
            auto graphic = object->AddComponent<Platform::UI::Image>();
            graphic->SetColor(color);
            graphic->SetRaycastTarget(false);
            return graphic;
        };
        {
            auto windObject =
                PopupLayout::AddRect(environment, "WindEnvEffectView", Vector2::zero(), FullScreen);
            auto wind = windObject->AddComponent<WindEnvEffectView>();
            auto vignette =
                PopupLayout::AddRect(windObject, "WindEffectVignette", Vector2::zero(), FullScreen);
            image(vignette, {0.55f, 0.75f, 0.95f, 0.18f});
            auto group =
                PopupLayout::AddRect(windObject, "WindEffectGroup", Vector2::zero(), {900.0f, 900.0f});
            // Five streaks are stacked 180 units apart and alternate sides: the first is at (-120,
            // -360), the second at (140, -180) and the last at (-120, 360). They are centred on
            // the group, so moving the group moves the whole pattern.
            for (int i = 0; i < 5; ++i) {
                auto streak = PopupLayout::AddRect(group, "Streak" + std::to_string(i),
                                                   {(i % 2 == 0 ? -120.0f : 140.0f), -360.0f + 180.0f * i},
                                                   {420.0f, 14.0f});
                image(streak, {1.0f, 1.0f, 1.0f, 0.55f});
            }
            auto flash = PopupLayout::AddRect(windObject, "WindEffectFlash", Vector2::zero(), FullScreen);
            // Starts fully transparent, so activating the flash shows nothing until its alpha is
            // raised.
            wind->_windEffectFlash = image(flash, {1.0f, 1.0f, 1.0f, 0.0f});
            auto icon = PopupLayout::AddText(windObject, "WindEffectIcon", "Wind", PopupLayout::BodyFontSize,
                                             {400.0f, 690.0f}, {200.0f, 80.0f});
            wind->_windEffectGroup = group->GetComponent<Platform::UI::RectTransform>();
            wind->_windEffectVignette = vignette;
            wind->_windEffectIcon = icon->gameObjectPtr();
            // Only the parts are hidden. The view's own object stays active, so its component can
            // switch them on when the effect begins.
            for (const auto& part : {group, vignette, flash, icon->gameObjectPtr()}) {
                part->SetActive(false);
            }
        }
        {
            auto quakeObject =
                PopupLayout::AddRect(environment, "EarthquakeEnvEffectView", Vector2::zero(), FullScreen);
            auto quake = quakeObject->AddComponent<EarthquakeEnvEffectView>();
            auto group =
                PopupLayout::AddRect(quakeObject, "EarthquakeEffectGroup", Vector2::zero(), FullScreen);
            image(group, {0.45f, 0.3f, 0.15f, 0.2f});
            PopupLayout::AddText(group, "Text", "Earthquake!", PopupLayout::TitleFontSize, {0.0f, 520.0f},
                                 {800.0f, 120.0f});
            // Placed beside the group rather than inside it, so the icon can be shown without the
            // full-screen tint and text.
            auto icon = PopupLayout::AddText(quakeObject, "EarthquakeIcon", "Quake",
                                             PopupLayout::BodyFontSize, {-400.0f, 560.0f}, {200.0f, 80.0f});
            quake->_earthquakeEffectGroup = group;
            quake->_earthquakeIcon = icon->gameObjectPtr();
            group->SetActive(false);
            icon->gameObject().SetActive(false);
        }
        {
            auto gravityObject =
                PopupLayout::AddRect(environment, "GravityEnvEffectView", Vector2::zero(), FullScreen);
            auto gravity = gravityObject->AddComponent<GravityEnvEffectView>();
            auto group =
                PopupLayout::AddRect(gravityObject, "GravityEffectGroup", Vector2::zero(), FullScreen);
            image(group, {0.6f, 0.4f, 0.9f, 0.12f});
            // As with the other effects, the view object stays active and just its visual group is
            // hidden.
            group->SetActive(false);
            gravity->_gravityEffectGroup = group;
        }

        // Tutorial tooltips: a dimmed mask whose tap goes on to the booster, and the hint over its target.
        auto makeTooltip = [&root](const char* name, const char* hint) {
            // Builds one tooltip and returns its component. The root is captured by reference,
            // which is fine because the lambda is used only within this block.
            auto object = PopupLayout::AddRect(root, name, Vector2::zero(), FullScreen);
            auto component = object->AddComponent<GameplayTutorialTooltip>();
            // The tooltip gets the screen's own canvas, the one its mask and hint are drawn on.
            component->_canvas = root->GetComponent<Platform::UI::Canvas>();
            component->_maskBtn =
                PopupLayout::AddButton(object, "MaskBtn", "", Vector2::zero(), FullScreen, OverlayColor);
            // Added after the mask so that the hint draws on top of the dimming.
            auto pointer = PopupLayout::AddRect(object, "Pointer", Vector2::zero(), {620.0f, 140.0f});
            auto pointerImage = pointer->AddComponent<Platform::UI::Image>();
            pointerImage->SetColor(PopupLayout::PanelColor);
            // A tap on the hint is a tap on the mask.
            pointerImage->SetRaycastTarget(false);
            PopupLayout::AddText(pointer, "Text", hint, PopupLayout::BodyFontSize, Vector2::zero(),
                                 {600.0f, 130.0f});
            // Only the hint goes into this list. The mask is left out, as it has to keep covering
            // the whole screen.
            component->_childrenToPosition.push_back(pointer->GetComponent<Platform::UI::RectTransform>());
            object->SetActive(false);
            return component;
        };
        screen->_screwPowerupTooltip = makeTooltip("ScrewPowerupTooltip", "Stuck? Remove a screw!");
        screen->_unlockableHoleTooltip = makeTooltip("UnlockableHoleTooltip", "Unlock this hole");

        // Combo texts, a few per tier, reused.
        auto combos = PopupLayout::AddRect(root, "ComboEffectParent", Vector2::zero(), FullScreen);
        // This container spans the full screen and stays active, so it must not hold back taps
        // meant for the board.
        combos->AddComponent<Gameplay::DoNotBlockClicksOnGameplay>();
        screen->_comboEffectParent = combos;
        std::vector<std::shared_ptr<ComboTextUI>>* lists[] = {&screen->_combo2, &screen->_combo3,
                                                              &screen->_combo4, &screen->_combo5};
        // Tier 0 belongs to a combo of 2, hence the tier + 2 in the names, which run from Combo2_0
        // to Combo5_2. The lists array is in the same order, so the texts of tier 3 go to _combo5.
        for (std::size_t tier = 0; tier < std::size(ComboTiers); ++tier) {
            for (std::size_t i = 0; i < ComboTextsPerTier; ++i) {
                auto text = PopupLayout::AddText(combos, fmt::format("Combo{0}_{1}", tier + 2, i),
                                                 ComboTiers[tier].text, ComboTiers[tier].fontSize,
                                                 Vector2::zero(), {700.0f, 160.0f});
                text->SetColor(ComboTiers[tier].color);
                auto combo = text->gameObject().AddComponent<ComboTextUI>();
                // Texts start hidden at the container's centre. The component is attached
                // beforehand, so the list entry is ready for use.
                text->gameObject().SetActive(false);
                lists[tier]->push_back(combo);
            }
        }

        // Added last, so the tap effect draws above the rest of this tree. If its template can't
        // be instantiated, _tapEffect stays unset and the screen is still complete otherwise.
        if (auto tap = Platform::Templates::Instantiate(TapEffect::TemplateKey, &root->transform())) {
            screen->_tapEffect = tap->GetComponent<TapEffect>();
        }
    }
}

} // namespace ZiBPlatform::UI::Screens
