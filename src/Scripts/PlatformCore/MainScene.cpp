/*
 * Prepares what the main scene needs in three separate steps: registering the templates of the
 * screens, popups and smaller UI parts, loading the packaged gameplay configuration, and creating
 * the camera and the particle canvas. The first two only forward to static functions of the types
 * concerned, so their results live with those types and not in MainScene. The last builds its
 * objects directly, and there the order matters because the canvas is tied to the main camera.
 */
#include "Scripts/PlatformCore/MainScene.h"

#include "Core/Core/SortingLayers.h"
#include "Core/UI/UITemplates.h"
#include "Platform/Render/Camera.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Scripts/CRMs/Pachinko/PachinkoBoardLayout.h"
#include "Scripts/Gameplay/GameplayTemplates.h"
#include "Scripts/Gameplay/ZibGameplayEngine.h"
#include "Scripts/Gameplay/ZibGameplayLocalConfiguration.h"
#include "Scripts/UIScripts/CRM/CRMTemplates.h"
#include "Scripts/UIScripts/CRM/HardChallenge/HardChallengeTemplates.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoTemplateParts.h"
#include "Scripts/UIScripts/CurrencyParticles.h"
#include "Scripts/UIScripts/FX/BookAnimations.h"
#include "Scripts/UIScripts/FX/CustomButton.h"
#include "Scripts/UIScripts/FX/ParticleCanvas.h"
#include "Scripts/UIScripts/FX/TapEffect.h"
#include "Scripts/UIScripts/Leagues/Ended/LeagueEndedPopup.h"
#include "Scripts/UIScripts/Leagues/Joining/LeagueJoiningPopup.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboardPopup.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboardSlot.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboardSlotBase.h"
#include "Scripts/UIScripts/Leagues/NotJoined/LeagueNotJoinedPopup.h"
#include "Scripts/UIScripts/Lobby/LobbyTopBar.h"
#include "Scripts/UIScripts/Popups/BonusWheel/BonusWheelPopup.h"
#include "Scripts/UIScripts/Popups/BoosterPurchasePopup.h"
#include "Scripts/UIScripts/Popups/CommonPopupTemplates.h"
#include "Scripts/UIScripts/Popups/DailyLogin/DailyLoginPopup.h"
#include "Scripts/UIScripts/Popups/DailyMission/DailyMissionsPopup.h"
#include "Scripts/UIScripts/Popups/DifficultyIncrease/DifficultyIncreasedPopup.h"
#include "Scripts/UIScripts/Popups/GameplayPausePopup.h"
#include "Scripts/UIScripts/Popups/LeagueMultiplierPopup.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LevelCompletePopup.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LevelStreakChestRewardPopup.h"
#include "Scripts/UIScripts/Popups/PassportInfoPopup.h"
#include "Scripts/UIScripts/Popups/Settings/LobbySettingsPopup.h"
#include "Scripts/UIScripts/Popups/ShopPopup.h"
#include "Scripts/UIScripts/Popups/TimeOverPopup.h"
#include "Scripts/UIScripts/Popups/UnlockGameboardHolePopup.h"
#include "Scripts/UIScripts/Popups/VideoQuest/VideoQuestPopup.h"
#include "Scripts/UIScripts/Profile/ProfilePopup.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"
#include "Scripts/UIScripts/Screens/Gameplay/FullTestGameplayScreen.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreen.h"
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreenFTUE.h"
#include "Scripts/UIScripts/Screens/Gameplay/ThemeTransitionScreen.h"
#include "Scripts/UIScripts/Screens/Loading/LoadingScreen.h"
#include "Scripts/UIScripts/Screens/Lobby/LobbyScreen.h"
#include "Scripts/UIScripts/Screens/Lobby/PassportScreen.h"
#include "Scripts/UIScripts/Screens/Shop/ShopScreen.h"
#include "Scripts/UIScripts/Shop/ShopSlots.h"
#include "Scripts/UIScripts/Toasts/DailyMissionToast.h"
#include "Scripts/UIScripts/UiUtils/CameraScreenRectProvider.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"
#include "Scripts/UIScripts/UiUtils/Speedometer.h"

namespace ZiBPlatform {

namespace {
// Above the screens and popups; below the loading screen (1000), which covers everything while the game
// starts.
constexpr int kParticleCanvasSortingOrder = 900;
} // namespace

// The one list in this scene of what gets registered. Each type supplies its own static function,
// so a new screen, popup or slot needs both its include above and a call here; the include alone
// registers nothing. The calls are plain statements whose results, if they give any, are not
// looked at. RegisterAll and RegisterTemplates are separate functions from RegisterTemplate, so
// use the name that the type itself declares.
void MainScene::RegisterTemplates() {
    VIDazedize::UI::UITemplates::RegisterAll();
    Gameplay::GameplayTemplates::RegisterAll();
    Gameplay::ZibGameplayEngine::RegisterTemplates();
    UI::Utils::ProgressBar::RegisterTemplate();
    UI::LoadingScreen::RegisterTemplate();
    UI::Toasts::DailyMissionToast::RegisterTemplate();
    UI::Screens::FullTestGameplayScreen::RegisterTemplate();
    UI::Screens::GameplayScreen::RegisterTemplate();
    UI::Screens::GameplayScreenFTUE::RegisterTemplate();
    UI::Popups::GameplayPausePopup::RegisterTemplate();
    UI::Popups::BoosterPurchasePopup::RegisterTemplate();
    UI::Popups::UnlockGameboardHolePopup::RegisterTemplate();
    UI::Popups::TimeOverPopup::RegisterTemplate();
    UI::Popups::DifficultyIncreasedPopup::RegisterTemplate();
    // Needs the full VIDazedize path although its header sits among the game's own popups. A bare
    // UI:: in this namespace does not mean VIDazedize::UI, so shortening the name to match its
    // neighbours would not find the class. The same holds for CurrencyParticles further down.
    VIDazedize::UI::Managers::Popups::BonusWheelPopup::RegisterTemplates();
    UI::Shop::ShopConsumableSlot::RegisterTemplate();
    UI::Shop::ShopGroupConsumableSlot::RegisterTemplate();
    UI::Shop::ShopNonConsumableSlot::RegisterTemplates();
    UI::Shop::ShopExchangeItem::RegisterTemplate();
    UI::Screens::ShopScreen::RegisterTemplate();
    UI::Screens::LobbyScreen::RegisterTemplate();
    UI::Lobby::LobbyTopBar::RegisterTemplate();
    UI::Popups::ShopPopup::RegisterTemplate();
    UI::Popups::CommonPopupTemplates::RegisterAll();
    UI::CustomButton::RegisterTemplate();
    UI::TapEffect::RegisterTemplate();
    RewardContainer::RegisterTemplate();
    UI::Utils::Speedometer::RegisterTemplate();
    UI::FX::BookAnimations::RegisterTemplate();
    UI::PassportScreen::RegisterTemplate();
    UI::Popups::PassportInfoPopup::RegisterTemplate();
    UI::Popups::VideoQuest::VideoQuestPopup::RegisterTemplate();
    UI::Popups::DailyMissionsPopup::RegisterTemplate();
    UI::Popups::LevelCompletePopup::RegisterTemplate();
    UI::Popups::LevelStreakChestRewardPopup::RegisterTemplate();
    ThemeTransitionScreen::RegisterTemplate();
    VIDazedize::UI::Utils::CurrencyParticles::RegisterTemplate();
    UI::Popups::DailyLoginPopup::RegisterTemplate();
    UI::Popups::LobbySettingsPopup::RegisterTemplate();
    UI::Profile::ProfilePopup::RegisterTemplate();
    // CRM::Pachinko and UI::CRM are two different namespaces: the board layout and its template
    // parts are in the first, the general CRM and hard challenge templates in the second. Check
    // which one a new type belongs to before adding its call.
    CRM::Pachinko::PachinkoBoardLayout::RegisterTemplates();
    CRM::Pachinko::PachinkoTemplateParts::RegisterAll();
    UI::CRM::CRMTemplates::RegisterAll();
    UI::CRM::HardChallengeTemplates::RegisterAll();
    UI::Leagues::LeagueLeaderboardSlot::RegisterTemplate();
    // No include above bears this class's name, so its declaration arrives through another header,
    // as does that of WeeklyLeagueNotJoinedPopup. Removing a league include that looks unneeded
    // can therefore break these calls.
    UI::Leagues::HardChallengeLeaderboardSlot::RegisterTemplate();
    UI::Leagues::LeagueEndedPopup::RegisterTemplate();
    UI::Leagues::LeagueJoiningPopup::RegisterTemplate();
    UI::Leagues::LeagueLeaderboardPopup::RegisterTemplate();
    UI::Leagues::LeagueNotJoinedPopup::RegisterTemplate();
    UI::Leagues::WeeklyLeagueNotJoinedPopup::RegisterTemplate();
    UI::Popups::LeagueMultiplierPopup::RegisterTemplate();
}

// Forwards to the configuration's static loader. Nothing is returned or stored here, so a caller
// learns nothing from this method about the outcome.
void MainScene::LoadPreloadedAssets() {
    Gameplay::ZibGameplayLocalConfiguration::LoadPackaged();
}

// Builds the camera first and the particle canvas second, since the canvas asks for the main
// camera. Nothing checks for objects made earlier, so a second call would create another camera
// and another canvas. The handles are locals; no member of MainScene keeps them.
void MainScene::CreateSceneObjects() {
    auto cameraObject = Platform::SceneObject::Create("Main Camera");
    // Tagged before the Camera component is added, so the component joins an object that already
    // carries the main camera's tag.
    cameraObject->SetTag(Platform::Camera::MainCameraTag);
    cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject->AddComponent<Platform::Camera>();
    // Added after Camera, so the camera is already on the object when this component is attached.
    cameraObject->AddComponent<UI::Utils::CameraScreenRectProvider>();
    auto particleObject = Platform::SceneObject::Create("ParticleCanvas");
    // In front of the camera as the screens and popups are, so a fly-up starts where their world points are.
    auto particleCanvas = particleObject->AddComponent<Platform::UI::Canvas>();
    particleCanvas->SetRenderMode(Platform::UI::RenderMode::ScreenSpaceCamera);
    // Reads the main camera back through the static lookup instead of using cameraObject. The
    // block above therefore has to come first: moved below this line, it would leave the lookup
    // running before this scene's camera exists.
    particleCanvas->SetWorldCamera(Platform::Camera::main());
    particleCanvas->SetSortingLayerName(VIDazedize::Core::SortingLayers::Particles);
    particleCanvas->SetSortingOrder(kParticleCanvasSortingOrder);
    // Attached last, once the canvas has its render mode, camera, sorting layer and order, so
    // anything this component reads from the canvas as it starts is already final.
    particleObject->AddComponent<ParticleCanvas>();
}

} // namespace ZiBPlatform
