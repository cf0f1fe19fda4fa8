/*
 * Shows the game's shared popups through a live popups manager and checks what each displays,
 * which bus events it fires and when it goes away. A test answers any bus requests the popup will
 * make, pushes the popup by name with a DTO, lets frames run, then presses buttons or triggers
 * keys and looks at the instance and the recorded events. Pushes and closes need frames before
 * their results are read, while the logs kept by the fixtures grow during a test and are cleared
 * by hand between loop rounds. The store address check is also tested on its own, as a plain
 * function with no manager behind it.
 */
#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Managers/UI/PopupDTOs/ApiErrorWithLoaderPopupDTO.h"
#include "Core/Managers/UI/PopupDTOs/InternetConnectionPopupDTO.h"
#include "Core/Managers/UI/PopupDTOs/LoadingPopupDTO.h"
#include "Core/Managers/UI/PopupDTOs/ModalPopupDTO.h"
#include "Core/Managers/UI/PopupTestFamily.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/URLSettingsBase.h"
#include "Platform/Sdk/UrlOpener.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/UIScripts/Popups/AdBlockerDetectedPopup.h"
#include "Scripts/UIScripts/Popups/AllLevelsCompletedPopup.h"
#include "Scripts/UIScripts/Popups/ApiErrorWithLoaderPopup.h"
#include "Scripts/UIScripts/Popups/CommonPopupTemplates.h"
#include "Scripts/UIScripts/Popups/GameUpdatePopup.h"
#include "Scripts/UIScripts/Popups/LoaderPopup.h"
#include "Scripts/UIScripts/Popups/ModalPopup.h"
#include "Scripts/UIScripts/Popups/NoInternetPopup.h"
#include "Scripts/UIScripts/Popups/RateUsPopups.h"
#include "Scripts/UIScripts/Screens/Shop/ShopScreenDTO.h"
#include "Scripts/UIScripts/UiUtils/LoaderRadial.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace PopupTests;
using VIDazedize::Core::GameGlobalsBase;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::UI::Managers::Popups::AdBlockerDetectedPopup;
using VIDazedize::UI::Managers::Popups::ApiErrorWithLoaderPopup;
using VIDazedize::UI::Managers::Popups::ApiErrorWithLoaderPopupDTO;
using VIDazedize::UI::Managers::Popups::GameUpdatePopup;
using VIDazedize::UI::Managers::Popups::InternetConnectionPopupDTO;
using VIDazedize::UI::Managers::Popups::LoadingPopupDTO;
using VIDazedize::UI::Managers::Popups::ModalPopup;
using VIDazedize::UI::Managers::Popups::ModalPopupDTO;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::UI::Popups::CommonPopupTemplates;
using ZiBPlatform::UI::Popups::LoaderPopup;
using Names = GameGlobalsBase::PopupNames;

namespace {

constexpr const char* ClosedKey = "Test.Trigger_PopupClosed";

// The real templates over a live popups manager; the operating system's address opener replaced by a list.
class CommonPopupsTest : public PopupFixture {
protected:
    // The opener is replaced before the manager exists, so no popup can be shown while a press on
    // its update button would still reach the system's browser. The last step gives the new
    // manager one frame before a test pushes anything.
    void SetUp() override {
        PopupFixture::SetUp();
        CommonPopupTemplates::RegisterAll();
        Platform::UrlOpener::SetOpener([this](const std::string& url) { opened.push_back(url); });
        MakeManager();
        RunFrames(1);
    }
    void TearDown() override {
        // The opener is set through a static call and its lambda holds this fixture's address.
        // googletest builds a new fixture object for each test, so an opener left in place would
        // write into a destroyed one.
        Platform::UrlOpener::SetOpener({});
        PopupFixture::TearDown();
    }

    // The showing instance of that name as a T, after the push has had its frames.
    template <class T = PopupBase>
    std::shared_ptr<T> Show(const std::string& name, const std::shared_ptr<PopupBaseDTO>& dto = nullptr) {
        Push(name, dto);
        // A push is not visible at once, so the search waits two frames. Null comes back both when
        // the popup did not stay on and when it is on but is not a T, which lets one null check by
        // the caller cover presence and type.
        RunFrames(2);
        return Find<T>(name);
    }
    template <class T = PopupBase>
    std::shared_ptr<T> Find(const std::string& name) const {
        for (const auto& element : manager->InstantiatedElements()) {
            // Asking for IsOn as well as the name skips an instance that is still listed but
            // closed, as may happen when a test shows the same popup several times. The first
            // match decides: if it is not a T the cast gives null and the search stops.
            if (element->Type == name && element->IsOn()) {
                return std::dynamic_pointer_cast<T>(element);
            }
        }
        return nullptr;
    }
    // Writes down each trigger of the key, with whether the popup had already closed then.
    void Record(const std::string& key, const std::shared_ptr<PopupBase>* popup = nullptr) {
        // The listener keeps the address of the caller's pointer, not the popup, so a test can
        // call this before the popup exists and assign it later. That variable must stay alive for
        // as long as the key can be triggered.
        Bus().AddEventListener(key, EventListener(this, key, [this, key, popup](const Platform::ArgsPtr&) {
                                   fired.push_back(key);
                                   if (popup && *popup) {
                                       // Closed is judged by IsInitialised having turned false. A
                                       // test that expects zero here therefore demands that the
                                       // popup had finished its element close before the event
                                       // went out.
                                       firedWhileOpen += (*popup)->IsInitialised() ? 1 : 0;
                                   }
                               }));
    }
    int Fired(const std::string& key) const {
        return static_cast<int>(std::count(fired.begin(), fired.end(), key));
    }
    // Empty arguments are meaningful: an empty title or message leaves the template's text in
    // place, and an empty close event means that closing fires nothing.
    std::shared_ptr<ModalPopupDTO> Modal(std::string title, std::string message,
                                         std::string closeEvent = "") {
        auto dto = std::make_shared<ModalPopupDTO>();
        dto->Title = std::move(title);
        dto->Message = std::move(message);
        dto->CloseEvent = std::move(closeEvent);
        return dto;
    }

    // Keys in the order they fired, one entry per trigger, so a repeat shows up as a second entry.
    // Tests that loop clear it at the start of each round.
    std::vector<std::string> fired;
    int firedWhileOpen = 0;
    // Addresses handed to the replaced opener, in order. An address that was refused never gets
    // here.
    std::vector<std::string> opened;
};

// ---- the message popup

TEST_F(CommonPopupsTest, TheMessagePopupShowsTheDTOTextsOverTheTemplateAndItsButtonClosesIt) {
    auto dto = Modal("Purchase failed", "");
    dto->ButtonText = "Try later";
    int shown = 0;
    dto->PopupShown = [&shown] { ++shown; };
    auto popup = Show<ModalPopup>(Names::ModalPopup, dto);
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ("Purchase failed", popup->TitleText()->text());
    EXPECT_FALSE(popup->MessageText()->text().empty()) << "an empty message keeps the template's";
    EXPECT_EQ("Try later", popup->CtaButtonText()->text());
    EXPECT_EQ(1, shown);

    // SetMessage treats an empty string differently from the DTO: the DTO's empty message kept the
    // template's text, while an empty string set here switches the text object off. Setting real
    // text must switch it on again.
    popup->SetMessage("");
    EXPECT_FALSE(popup->MessageText()->gameObject().activeSelf());
    popup->SetMessage("Your card was declined.");
    EXPECT_TRUE(popup->MessageText()->gameObject().activeSelf());
    EXPECT_EQ("Your card was declined.", popup->MessageText()->text());

    popup->CtaButton()->Press();
    RunFrames(1);
    // Being off is not enough, since a popup could still wait in the manager. The next check also
    // rules out anything left showing or queued.
    EXPECT_FALSE(popup->IsOn());
    EXPECT_FALSE(ShowingOrQueued());
}

TEST_F(CommonPopupsTest, TheMessagePopupPushedWithAPlainDTOShowsTheTemplateTexts) {
    auto popup = Show<ModalPopup>(Names::ModalPopup, MakeDTO());
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ("Notice", popup->TitleText()->text());
    EXPECT_EQ("OK", popup->CtaButtonText()->text());
    // The popup has a modal DTO to give out even though it was pushed with the plain one from
    // MakeDTO, so the getter is not null on this path.
    ASSERT_NE(nullptr, popup->GetModalPopupDTO());
}

// Each close path fires the close event once, after the element close; a popup already closing fires none.
TEST_F(CommonPopupsTest, TheCloseEventFiresOncePerActualClose) {
    std::shared_ptr<PopupBase> popup;
    // The popup variable is still empty here. Each round assigns it after the show and before the
    // first close, so the listener looks at the instance being closed.
    Record(ClosedKey, &popup);
    // Each path asks for the close twice in a row, and a third request follows after the frames.
    // Three requests against one instance must still give a count of 1.
    const std::vector<std::string> paths = {"button", "close button", "by id", "twice"};
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        fired.clear();
        auto modal = Show<ModalPopup>(Names::ModalPopup, Modal("", "", ClosedKey));
        ASSERT_NE(nullptr, modal);
        popup = modal;
        if (path == "button") {
            modal->CtaButton()->Press();
            modal->CtaButton()->Press();
        } else if (path == "close button") {
            modal->CloseBtn()->Press();
            // The second request comes by another route than the first, which shows that the guard
            // against a double close is shared by the routes and not kept per button.
            modal->OnMainButtonClick();
        } else if (path == "by id") {
            Close(modal->UniqueID());
            Close(modal->UniqueID());
        } else {
            modal->CloseUIElement();
            modal->CloseUIElement();
        }
        RunFrames(2);
        // This request arrives after the close has run its frames, unlike the pair above, which
        // falls within the same frame.
        modal->CloseUIElement();
        EXPECT_FALSE(modal->IsOn());
        EXPECT_EQ(1, Fired(ClosedKey));
    }
    // Checked once for all four rounds, because the counter is never reset between them.
    EXPECT_EQ(0, firedWhileOpen);

    fired.clear();
    auto silent = Show<ModalPopup>(Names::ModalPopup, Modal("", ""));
    silent->CloseUIElement();
    RunFrames(2);
    EXPECT_TRUE(fired.empty()) << "no close event, nothing fired";
}

// ---- no internet

TEST_F(CommonPopupsTest, TheNoInternetPopupIsAMessagePopupThatFiresTheCallersCloseEvent) {
    Record(VIDazedize::Events::CoreEvents::Gameplay::Trigger_GameQuit.Text().data());
    auto dto = std::make_shared<InternetConnectionPopupDTO>();
    dto->Title = "Offline";
    dto->Message = "Connect to the internet to go on.";
    dto->CloseEvent = std::string(VIDazedize::Events::CoreEvents::Gameplay::Trigger_GameQuit.Text());
    auto popup = Show<ModalPopup>(Names::NoInternetConnectionPopup, dto);
    ASSERT_NE(nullptr, popup) << "a message popup";
    EXPECT_NE(nullptr, std::dynamic_pointer_cast<NoInternetPopup>(popup));
    EXPECT_EQ("Offline", popup->TitleText()->text());
    popup->CloseBtn()->Press();
    RunFrames(2);
    // The quit event is the one the caller put in CloseEvent. Its listener was registered before
    // the show, so a trigger during the push would be counted too and make this 2.
    EXPECT_EQ(1, static_cast<int>(fired.size()));

    auto lobby = Show<ModalPopup>(Names::NoInternetConnectionPopup, MakeDTO());
    ASSERT_NE(nullptr, lobby) << "the lobby's plain DTO";
    EXPECT_EQ("No internet connection", lobby->TitleText()->text());
    lobby->CtaButton()->Press();
    RunFrames(2);
    // Still 1, left over from the first popup: the list is not cleared, so an unchanged size
    // proves that the popup with the plain DTO fired no quit event when it closed.
    EXPECT_EQ(1, static_cast<int>(fired.size()));
    EXPECT_FALSE(ShowingOrQueued());
}

// ---- the ad-blocker notice

TEST_F(CommonPopupsTest, TheAdBlockerNoticeStaysOnlyWhileABlockerIsDetected) {
    // Nobody answers the detection request yet, and the popup takes that as no blocker. It is
    // pushed but is no longer on after the two frames, so Show finds nothing.
    EXPECT_EQ(nullptr, Show(Names::AdBlockerDetectedPopup, Modal("", ""))) << "no ad manager reads as none";
    EXPECT_FALSE(ShowingOrQueued());

    bool detected = true;
    // The handler holds the flag by reference, so changing the variable later in the test changes
    // the next answer without registering the handler again.
    Bus().SetRequestListener(VIDazedize::Events::CoreEvents::Advertisements::Request_AdBlockDetected,
                             RequestHandler(this, "adblock", [&detected](const Platform::ArgsPtr&) {
                                 return Platform::Value(detected);
                             }));
    auto popup = Show<AdBlockerDetectedPopup>(Names::AdBlockerDetectedPopup, Modal("", ""));
    ASSERT_NE(nullptr, popup);
    // A change report that still says true must leave the notice up. Only the false one below
    // closes it, so the popup has to read the argument and not just react to the key.
    Bus().Trigger(VIDazedize::Events::CoreEvents::Advertisements::Trigger_AdBlockDetectedChanged, true);
    RunFrames(1);
    EXPECT_TRUE(popup->IsOn());
    Bus().Trigger(VIDazedize::Events::CoreEvents::Advertisements::Trigger_AdBlockDetectedChanged, false);
    RunFrames(2);
    EXPECT_FALSE(popup->IsOn());

    detected = false;
    // The request is asked afresh for each push. The handler is still registered but now answers
    // false, so the notice goes away as it did with no handler at all.
    EXPECT_EQ(nullptr, Show(Names::AdBlockerDetectedPopup, Modal("", ""))) << "the blocker went meanwhile";
    EXPECT_FALSE(ShowingOrQueued());
}

TEST_F(CommonPopupsTest, TheAdBlockerCallToActionOpensTheShopOnTicketsAndCloses) {
    Bus().SetRequestListener(
        VIDazedize::Events::CoreEvents::Advertisements::Request_AdBlockDetected,
        RequestHandler(this, "adblock", [](const Platform::ArgsPtr&) { return Platform::Value(true); }));
    std::vector<std::string> screens;
    std::shared_ptr<ZiBPlatform::UI::Screens::ShopScreenDTO> shop;
    Bus().AddEventListener(
        VIDazedize::Events::CoreEvents::UI::Trigger_PushScreen,
        EventListener(this, "screen", [&](const Platform::ArgsPtr& args) {
            // Arguments are taken in the order they were sent: first the screen's name, then the
            // DTO. The second read is also the one that disposes of the argument list, so it has
            // to come last.
            screens.push_back(Extensions::GetNextArg<std::string>(args));
            shop = Extensions::GetNextArgAndDispose<std::shared_ptr<ZiBPlatform::UI::Screens::ShopScreenDTO>>(
                args);
        }));
    Record(ClosedKey);
    auto popup = Show<AdBlockerDetectedPopup>(Names::AdBlockerDetectedPopup, Modal("", "", ClosedKey));
    ASSERT_NE(nullptr, popup);
    popup->CtaButton()->Press();
    RunFrames(2);
    EXPECT_EQ(std::vector<std::string>{"ShopScreen"}, screens);
    ASSERT_NE(nullptr, shop);
    // The shop must open on the major tickets currency, so the DTO has to carry that focus and not
    // just be present.
    EXPECT_EQ(VIDazedize::Managers::Currencies::CurrencyType::TicketsMajor, shop->FocusOnCurrency);
    EXPECT_FALSE(popup->IsOn());
    EXPECT_EQ(1, Fired(ClosedKey));
}

// ---- the API error popup

TEST_F(CommonPopupsTest, TheApiErrorPopupRetriesInLoaderModeUntilTheNetworkManagerAnswers) {
    using VIDazedize::Events::CoreEvents;
    // The popup gets its retry key as text in the DTO, so the recorder listens on the same text.
    // No popup pointer is passed, because this event is meant to fire while the popup is open.
    Record(std::string(CoreEvents::Networking::Trigger_ApiRetry.Text()));
    auto dto = std::make_shared<ApiErrorWithLoaderPopupDTO>();
    dto->ButtonEventName = std::string(CoreEvents::Networking::Trigger_ApiRetry.Text());
    int actions = 0;
    dto->ButtonEventAction = [&actions] { ++actions; };
    auto popup = Show<ApiErrorWithLoaderPopup>(Names::ApiErrorWithLoaderPopup, dto);
    ASSERT_NE(nullptr, popup);
    EXPECT_TRUE(popup->ErrorPopup()->activeSelf());
    EXPECT_FALSE(popup->LoadingGO()->activeSelf());

    popup->CtaButton()->Press();
    // The second click lands when the loader is already showing. Nothing holds it back, so both
    // the event and the DTO's action run twice.
    popup->OnMainButtonClick();
    RunFrames(1);
    EXPECT_EQ(2, Fired(std::string(CoreEvents::Networking::Trigger_ApiRetry.Text())));
    EXPECT_EQ(2, actions);
    EXPECT_TRUE(popup->IsOn()) << "the call-to-action does not close it";
    EXPECT_FALSE(popup->ErrorPopup()->activeSelf());
    EXPECT_TRUE(popup->LoadingGO()->activeSelf());

    // The popup listens for this key while it is open, and the switch back to the error panel
    // happens inside the trigger: no frame runs before the panels are checked.
    Bus().Trigger(CoreEvents::Networking::Trigger_ShowApiErrorPopupRetryButton);
    EXPECT_TRUE(popup->ErrorPopup()->activeSelf()) << "failed again";
    EXPECT_FALSE(popup->LoadingGO()->activeSelf());

    Close(popup->UniqueID());
    RunFrames(2);
    EXPECT_FALSE(popup->IsOn());
    // The listener has to go with the popup. One left on the bus would still be called for a popup
    // that is closed.
    EXPECT_EQ(0u, Bus().ListenerCount(CoreEvents::Networking::Trigger_ShowApiErrorPopupRetryButton));
}

TEST_F(CommonPopupsTest, TheApiErrorPopupWithoutARetryKeyOnlyShowsTheLoader) {
    // The default DTO names no event and no action. The press must cope with both missing, still
    // swap the error panel for the loader and leave the popup open.
    auto popup = Show<ApiErrorWithLoaderPopup>(Names::ApiErrorWithLoaderPopup,
                                               std::make_shared<ApiErrorWithLoaderPopupDTO>());
    ASSERT_NE(nullptr, popup);
    popup->CtaButton()->Press();
    EXPECT_TRUE(popup->LoadingGO()->activeSelf());
    EXPECT_FALSE(popup->ErrorPopup()->activeSelf());
    EXPECT_TRUE(popup->IsOn());
}

// ---- the update popups

class UpdatePopupTest : public CommonPopupsTest {
protected:
    // Sets the two halves of the store check: the address comes from the URL settings, the host it
    // has to match from the build configuration. Call it before showing the popup, since it also
    // registers the answer to the settings request.
    void AnswerSettings(std::string storeUrl, std::string storeHost = "play.google.com") {
        settings = std::make_shared<VIDazedize::Settings::URLSettingsBase>();
        settings->GameStoreURL = std::move(storeUrl);
        // A copy of the current configuration is changed and put back, so only the store host
        // differs and the other values stay as they were.
        auto build = VIDazedize::Settings::BuildConfiguration::Current();
        build.GameStoreHost = std::move(storeHost);
        VIDazedize::Settings::BuildConfiguration::SetCurrent(std::move(build));
        Bus().SetRequestListener(
            VIDazedize::Events::CoreEvents::VIDazedizeAppSettings::Request_GetURLSettings,
            RequestHandler(this, "urls", [this](const Platform::ArgsPtr&) {
                // The handler reads the settings member when it is asked, so a later
                // AnswerSettings call changes what is returned. The count runs on over the whole
                // test.
                ++settingsRequests;
                return Platform::Value(settings);
            }));
    }
    void SetUp() override {
        CommonPopupsTest::SetUp();
        Bus().AddEventListener(
            VIDazedize::Events::CoreEvents::Analytics::Trigger_AnalyticEvent,
            EventListener(this, "analytics", [this](const Platform::ArgsPtr& args) {
                const auto name = Extensions::GetNextArgAndDispose<std::string>(args);
                accepted +=
                    name == VIDazedize::Events::CoreAnalyticEvents::InitialAppLoad::UpdateAccepted ? 1 : 0;
            }));
    }

    void TearDown() override {
        // The build configuration is shared by the whole process. Without this reset the host set
        // by one test would apply to the tests that run after it.
        VIDazedize::Settings::BuildConfiguration::Reset();
        CommonPopupsTest::TearDown();
    }

    std::shared_ptr<VIDazedize::Settings::URLSettingsBase> settings;
    int settingsRequests = 0;
    // "AnalyticsEvent.InitialAppLoad.UpdateAccepted" reports.
    int accepted = 0;
};

TEST_F(UpdatePopupTest, UpdateReportsTheChoiceOpensTheStorePageAndStaysOpen) {
    const std::string store = "https://play.google.com/store/apps/details?id=com.example.screws";
    AnswerSettings(store);
    for (const char* name : {Names::CouldUpdatePopup, Names::MustUpdatePopup}) {
        SCOPED_TRACE(name);
        opened.clear();
        accepted = 0;
        auto popup = Show<GameUpdatePopup>(name);
        ASSERT_NE(nullptr, popup);
        popup->UpdateBtn()->Press();
        popup->UpdateBtn()->Press();
        RunFrames(1);
        // Two presses give two openings and two reports: the popup does not lock its button after
        // the first, so a player who comes back from the store without updating can press again.
        EXPECT_EQ((std::vector<std::string>{store, store}), opened);
        EXPECT_EQ(2, accepted);
        EXPECT_TRUE(popup->IsOn());
        // Compares the text of the names, not their pointers. The optional update must have a
        // close button and the forced one must have none, so each round checks its own side.
        EXPECT_EQ(std::string(name) == Names::CouldUpdatePopup, popup->CloseBtn() != nullptr)
            << "the forced update cannot be closed";
        // Closed by a direct call, because the forced update has no close button to press.
        // Otherwise it would still be showing when the round ends.
        popup->CloseUIElement();
        RunFrames(2);
    }
}

TEST_F(UpdatePopupTest, OnlyAnHttpsAddressOfTheConfiguredStoreHostIsOpened) {
    // Each address differs from an acceptable one in the way its note says. They go through the
    // whole popup, from the settings request to the button press, not just through the check.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"http://play.google.com/store/apps/details?id=x", "not https"},
        {"https://evil.example.com/store", "another host"},
        {"https://play.google.com.evil.example.com/", "a host that only starts like it"},
        {"https://play.google.com@evil.example.com/", "a user part naming the store"},
        {"https://play.google.com:8443/store", "another port"},
        {"javascript:alert(1)", "a script"},
        {"intent://details?id=x#Intent;scheme=market;end", "an intent"},
        {"https://play.google.com/store apps", "a space"},
        {"play.google.com/store", "not absolute"},
    };
    for (const auto& [url, why] : refused) {
        SCOPED_TRACE(why);
        opened.clear();
        // The log is emptied each round so that the error found below comes from this address and
        // not from an earlier one.
        Log().Clear();
        AnswerSettings(url);
        auto popup = Show<GameUpdatePopup>(Names::CouldUpdatePopup);
        ASSERT_NE(nullptr, popup);
        popup->UpdateBtn()->Press();
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "not opened"));
        popup->CloseUIElement();
        RunFrames(2);
    }

    // The host is compared without regard to case, but the address is opened exactly as it was
    // configured, capitals included.
    AnswerSettings("https://Apps.Example.org/game/screws", "apps.example.org");
    auto popup = Show<GameUpdatePopup>(Names::CouldUpdatePopup);
    popup->UpdateBtn()->Press();
    EXPECT_EQ(std::vector<std::string>{"https://Apps.Example.org/game/screws"}, opened)
        << "the configured host";
}

TEST_F(UpdatePopupTest, WithoutAStoreAddressUpdateOnlyReportsTheChoice) {
    auto unanswered = Show<GameUpdatePopup>(Names::CouldUpdatePopup);
    ASSERT_NE(nullptr, unanswered);
    unanswered->UpdateBtn()->Press();
    // With no answer to the request there are no settings at all, a different case from the empty
    // address below. The press must survive both.
    EXPECT_EQ(nullptr, unanswered->URLSettings());
    unanswered->CloseUIElement();
    RunFrames(2);

    AnswerSettings("");
    auto empty = Show<GameUpdatePopup>(Names::CouldUpdatePopup);
    ASSERT_NE(nullptr, empty);
    empty->UpdateBtn()->Press();
    // Only the second popup could reach the handler, and showing it and pressing its button made
    // one request between them. The two accepted reports come from one press on each popup, so the
    // choice is reported even when there is nothing to open.
    EXPECT_EQ(1, settingsRequests);
    EXPECT_EQ(2, accepted);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(Log().Contains(Platform::LogType::Error, "not opened")) << "an empty address is no fault";
}

// The store check reads the address as a browser would: only the store's own authority passes.
TEST(StoreAddressTest, OnlyAnAddressWhoseAuthorityIsExactlyTheStoreHostPasses) {
    struct Case {
        const char* url;
        bool passes;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.example.screws", true},
        {"https://play.google.com", true},
        {"HTTPS://Play.Google.COM/store", true},
        {"https://play.google.com?id=x", true},
        {"https://play.google.com#top", true},
        {"https://play.google.com/store?q=a%20b", true},
        {"https://evil.example.com\\@play.google.com/", false},
        {"https://evil.example.com\\play.google.com/", false},
        {"https://play.google.com\\@evil.example.com/", false},
        {"https://user@play.google.com/", false},
        {"https://play.google.com@evil.example.com/", false},
        {"https://evil.example.com#@play.google.com/", false},
        {"https://play%2egoogle.com/", false},
        {"https://play.google.com%2f@evil.example.com/", false},
        {"https://play.google.com:443/", false},
        {"https://play.google.com:/", false},
        {"https://play.google.com./", false},
        {"https://play.google.com\t/", false},
        {"https://play.goo\ngle.com/", false},
        {" https://play.google.com/", false},
        {"https:/play.google.com/", false},
        {"https:///play.google.com/", false},
        {"http://play.google.com/", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.passes, GameUpdatePopup::IsStoreAddress(c.url, "play.google.com")) << c.url;
    }
    // An empty configured host must refuse everything and not act as a wildcard.
    EXPECT_FALSE(GameUpdatePopup::IsStoreAddress("https://play.google.com/", "")) << "no host configured";
    EXPECT_TRUE(GameUpdatePopup::IsStoreAddress("https://store.example:8443/x", "store.example:8443"))
        << "a port the configured host names";
    // The port belongs to the comparison in both directions: it is refused when only the address
    // has one, and here when only the configured host does.
    EXPECT_FALSE(GameUpdatePopup::IsStoreAddress("https://store.example/x", "store.example:8443"));
}

// ---- the one-purpose popups

TEST_F(CommonPopupsTest, EachNoticeFiresItsKeyOnceAfterItCloses) {
    using VIDazedize::Events::CoreEvents;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {Names::AllLevelsCompletedPopup, std::string(CoreEvents::Gameplay::Trigger_GameQuit.Text())},
        {Names::ReplayModeStartedPopup,
         std::string(
             ZiBPlatform::Events::ZiBPlatformEvents::Game::Trigger_ReplayModeStartedPopupClose.Text())},
        {Names::SnowFeatureFtuePopup,
         std::string(ZiBPlatform::Events::ZibGameplayEvents::Trigger_ResumeGameAfterAdTooltip.Text())},
        {Names::IceFeatureFtuePopup,
         std::string(ZiBPlatform::Events::ZibGameplayEvents::Trigger_ResumeGameAfterAdTooltip.Text())},
    };
    std::shared_ptr<PopupBase> popup;
    // The last two notices share one key, so three recorders cover four popups. Recording cases[3]
    // as well could enter that key twice for a single close.
    for (const auto& key : {cases[0].second, cases[1].second, cases[2].second}) {
        Record(key, &popup);
    }
    for (const auto& [name, key] : cases) {
        SCOPED_TRACE(name);
        fired.clear();
        popup = Show(name);
        ASSERT_NE(nullptr, popup);
        // Showing the notice must not fire its key. The key stands for the player having dismissed
        // it.
        EXPECT_TRUE(fired.empty());
        popup->CloseBtn()->Press();
        // Two more close requests, one at once and one after the frames, must add nothing.
        // Comparing the whole list with a single key also catches a key that belongs to another
        // notice.
        popup->CloseUIElement();
        RunFrames(2);
        popup->CloseUIElement();
        EXPECT_FALSE(popup->IsOn());
        EXPECT_EQ(std::vector<std::string>{key}, fired);
    }
    EXPECT_EQ(0, firedWhileOpen);
    EXPECT_FALSE(ShowingOrQueued());
}

// ---- the rate-us feedback form

// Selecting in the feedback text shows no highlighted selection: the caret goes to the selection's start,
// and what is typed next goes in there, replacing nothing.
TEST_F(CommonPopupsTest, SelectingInTheFeedbackTextPutsTheCaretAtTheSelectionsStart) {
    using ZiBPlatform::UI::Popups::RateUsFeedbackPopup;
    auto popup = Show<RateUsFeedbackPopup>(Names::RateUsFeedbackPopup);
    ASSERT_NE(nullptr, popup);
    auto& field = *popup->DescriptionField();
    field.ActivateInputField();
    // The text and caret calls below are static and name no field, so they depend on this one
    // having the focus.
    ASSERT_TRUE(field.isFocused());
    Platform::UI::InputField::ReceiveText("slow levels");
    field.SelectRange(10, 5); // a drag from the end of "level" back to its start
    EXPECT_FALSE(field.hasSelection());
    EXPECT_EQ(5, field.caretPosition());
    Platform::UI::InputField::ReceiveCaretMove(1, true);
    Platform::UI::InputField::ReceiveCaretMove(1, true);
    EXPECT_FALSE(field.hasSelection()) << "a shift-move selects nothing either";
    EXPECT_EQ(5, field.caretPosition());
    Platform::UI::InputField::ReceiveText("er ");
    // The text goes in at caret 5, between "slow " and "levels", and all eleven original
    // characters survive. Had the drag from 10 to 5 stayed selected, "level" would have been
    // replaced.
    EXPECT_EQ("slow er levels", field.text());

    std::vector<std::string> posted;
    Bus().AddEventListener(
        VIDazedize::Events::CoreEvents::RateUs::Trigger_SendFeedback,
        EventListener(this, "feedback", [&posted](const Platform::ArgsPtr& args) {
            posted.push_back(
                Extensions::GetNextArg<std::shared_ptr<VIDazedize::Managers::RateUs::RateUsFeedbackDto>>(args)
                    ->Message);
        }));
    popup->SubmitButton()->Press();
    RunFrames(2);
    EXPECT_EQ(std::vector<std::string>{"slow er levels"}, posted);
}

// ---- the loader popup

TEST_F(CommonPopupsTest, TheLoaderClosesOnTheFirstOfItsKeysAndStopsListening) {
    auto dto = std::make_shared<LoadingPopupDTO>();
    // Either key is enough to close the loader. The test uses the second one, so it does not
    // depend on the order of the list.
    dto->CloseEventNames = {"Test.Trigger_RequestsDone", "Test.Trigger_TimedOut"};
    dto->ShowText = true;
    dto->Message = "Saving";
    int closes = 0;
    dto->CloseCallback = [&closes] { ++closes; };
    auto popup = Show<LoaderPopup>(Names::LoaderPopup, dto);
    ASSERT_NE(nullptr, popup);
    auto loader = popup->Loader();
    ASSERT_NE(nullptr, loader);
    EXPECT_TRUE(loader->gameObject().activeInHierarchy());
    EXPECT_EQ("Saving", loader->GetParts().text->text());
    EXPECT_TRUE(loader->GetParts().textParent->activeSelf());
    ASSERT_NE(nullptr, loader->Sequence());
    EXPECT_TRUE(loader->Sequence()->IsPlaying());
    EXPECT_EQ(1u, Bus().ListenerCount("Test.Trigger_TimedOut"));

    // The first trigger closes the popup. The repeat and the other key arrive before any frame has
    // run, so the single callback shows that later keys are ignored from the moment of closing.
    Bus().Trigger("Test.Trigger_TimedOut");
    Bus().Trigger("Test.Trigger_TimedOut");
    Bus().Trigger("Test.Trigger_RequestsDone");
    RunFrames(2);
    EXPECT_FALSE(popup->IsOn());
    EXPECT_EQ(1, closes);
    EXPECT_EQ(0u, Bus().ListenerCount("Test.Trigger_TimedOut"));
    EXPECT_EQ(0u, Bus().ListenerCount("Test.Trigger_RequestsDone"));
    EXPECT_FALSE(ShowingOrQueued());
}

TEST_F(CommonPopupsTest, TheLoaderCaptionFollowsTheDTO) {
    auto hidden = std::make_shared<LoadingPopupDTO>();
    hidden->ShowText = false;
    auto popup = Show<LoaderPopup>(Names::LoaderPopup, hidden);
    ASSERT_NE(nullptr, popup);
    const auto& parts = popup->Loader()->GetParts();
    // ShowText switches off the caption's parent only. The parent of the ellipses keeps the state
    // the template gave it.
    EXPECT_FALSE(parts.textParent->activeSelf());
    EXPECT_TRUE(parts.ellipsesParent->activeSelf()) << "as the template has it";
    popup->CloseUIElement();
    RunFrames(2);

    auto kept = std::make_shared<LoadingPopupDTO>();
    kept->ShowText = true;
    kept->ShowEllipses = true;
    kept->AnimateEllipses = true;
    popup = Show<LoaderPopup>(Names::LoaderPopup, kept);
    ASSERT_NE(nullptr, popup);
    // Read again from the second popup, because the parts above came from the first one's loader,
    // which is closed and no longer held by this test.
    const auto& shown = popup->Loader()->GetParts();
    EXPECT_TRUE(shown.textParent->activeSelf());
    EXPECT_EQ("Loading", shown.text->text()) << "an empty message keeps the template's caption";
    // One loop: 0.5 s of rest, then the ring fills to 0.35 over 2/3 s while the dots type over 1 s.
    AdvanceSeconds(0.5 + 0.7);
    // 1.2 s minus the 0.5 s rest leaves 0.7 s of motion. That is just past 2/3 s, so the ring has
    // reached 0.35, but short of 1 s, so the dots are only partly typed and two are showing.
    EXPECT_EQ("..", shown.ellipses->text());
    EXPECT_NEAR(0.35f, shown.ringImage->fillAmount(), 0.01f);
}

} // namespace
