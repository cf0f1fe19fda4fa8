/*
 * Opens the profile popup from its template and drives it through its own controls, then compares
 * what it shows and what it sends over the event bus. The fixture answers a sprite request inside
 * the request itself and collects the user data updates in a list. Each opening destroys the popup
 * before it but keeps the same user object, so a test that needs other profile values changes the
 * user first and opens afterwards. The last two tests build avatars directly and never open the
 * popup.
 */
#include "Scripts/UIScripts/Profile/ProfilePopup.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Auth/UserDataDTO.h"
#include "Core/Managers/Auth/UserInfoDTO.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/UserDataSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/UI/CustomImage.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Gradient.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/Toggle.h"
#include "Platform/UI/UIInput.h"
#include "Scripts/UIScripts/Profile/AvatarController.h"
#include "Scripts/UIScripts/Profile/AvatarFrameSelectScroller.h"
#include "Scripts/UIScripts/Profile/AvatarRandomController.h"
#include "Scripts/UIScripts/Profile/AvatarSelectScroller.h"
#include "Scripts/UIScripts/Profile/ProfilePopupDTO.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Authentication::User;
using VIDazedize::Managers::Authentication::UserDataDTO;
using VIDazedize::Settings::UserDataSettingsBase;
using VIDazedize::Utils::Extensions;
using namespace ZiBPlatform::UI::Profile;

// The popup from its template, opened with a logged-in user and the default profile settings; every
// avatar is available and loads at once; the changes it sends are recorded.
class ProfilePopupTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        Bus().ResetForTests();
        ProfilePopup::RegisterTemplate();
        Bus().SetRequestListener(CoreEvents::Assets::Request_IsAssetAvailable,
                                 RequestHandler([](const Platform::ArgsPtr& args) {
                                     args->ReleaseCursor();
                                     return Platform::Value(true);
                                 }));
        Bus().SetRequestListener(
            CoreEvents::Assets::Request_LoadSpriteAssetByKeyCallback,
            RequestHandler([](const Platform::ArgsPtr& args) {
                const auto key = Extensions::GetNextArg<std::string>(args);
                auto loaded =
                    Extensions::GetNextArgAndDispose<VIDazedize::UI::Utils::CustomImage::SpriteLoaded>(args);
                // The callback runs before the request returns, so no test has to wait for a
                // picture. The sprite's value is the key itself, which is why tests can compare
                // sprite() with an asset key.
                loaded(Platform::Value(key));
                return Platform::Value();
            }));
        Bus().AddEventListener(CoreEvents::UserData::Trigger_UpdateUserData,
                               EventListener([this](const Platform::ArgsPtr& args) {
                                   sent.push_back(
                                       Extensions::GetNextArgAndDispose<std::shared_ptr<UserDataDTO>>(args));
                               }));
        // Open hands this same object to the popup, so these values are the starting name, avatar
        // and frame unless a test changes them before opening. Later expectations such as "Ada"
        // and the selected cell at index 2 rest on them.
        user->UserInfo->Value()->UserName = "Ada";
        user->UserInfo->Value()->Avatar = 2;
        user->UserInfo->Value()->AvatarFrame = 1;
        user->Password = "kept-hash";
    }
    void TearDown() override {
        // The tests that build avatars directly leave root null, and a popup may already be
        // destroyed by now, so both are checked.
        if (root && !root->IsDestroyed()) {
            Platform::DestroyImmediate(root);
        }
        // The template, the layout queue and the pointer are static state shared by all tests.
        // They are cleared only once the popup that uses them is gone.
        Platform::Templates::Unregister(ProfilePopup::TemplateKey);
        Platform::UI::LayoutRebuilder::Reset();
        Platform::UI::UIInput::ResetPointer();
        Bus().ResetForTests();
        LoopFixture::TearDown();
    }
    static EventManager& Bus() { return EventManager::Instance(); }

    // Builds a new popup around the shared user and returns it after two frames. A popup kept from
    // an earlier call is destroyed here, so it must not be used afterwards. The default of 6
    // avatars gives the indexes 0 to 5, enough for the avatars 2 and 4 that the tests use.
    std::shared_ptr<ProfilePopup> Open(int avatars = 6) {
        if (root && !root->IsDestroyed()) {
            Platform::DestroyImmediate(root);
        }
        auto dto = std::make_shared<ProfilePopupDTO>();
        dto->User = user;
        dto->UserAvatarsCount = avatars;
        dto->AvatarFrameColors = UserDataSettingsBase::DefaultUserFrameColors();
        dto->UserNameMaxLength = 18;
        root = Platform::Templates::Instantiate(ProfilePopup::TemplateKey);
        root->SetActive(true);
        auto popup = root->GetComponent<ProfilePopup>();
        // The cast makes the argument a pointer to the base DTO instead of a
        // shared_ptr<ProfilePopupDTO>.
        popup->Initialize(Platform::Args::Of(
            std::static_pointer_cast<VIDazedize::UI::Managers::Popups::PopupBaseDTO>(dto)));
        RunFrames(2);
        return popup;
    }
    // Types the name into the field as the window's text input would.
    static void Type(const std::shared_ptr<ProfilePopup>& popup, const std::string& name) {
        // The Receive calls below are static and name no field, so the edit button must be pressed
        // first to make this field the one that takes the text.
        popup->UsernameInputFieldEditButton()->Press();
        // The field opens with the stored name, which has to go before the new one is typed. The
        // loop ends only because each backspace shortens the text.
        while (!popup->UsernameInputField()->text().empty()) {
            Platform::UI::InputField::ReceiveBackspace();
        }
        Platform::UI::InputField::ReceiveText(name);
    }
    static bool ErrorShown(const std::shared_ptr<ProfilePopup>& popup) {
        return popup->UsernameInputFieldErrorLabel()->gameObject().activeSelf();
    }
    // Counts from the models and not from the cell views, so a row that has no view at the moment
    // is counted too.
    template <class TScroller>
    static std::vector<std::size_t> RowSizes(const std::shared_ptr<TScroller>& scroller) {
        std::vector<std::size_t> sizes;
        for (const auto& row : scroller->Models()) {
            sizes.push_back(row->CellModels.size());
        }
        return sizes;
    }

    std::shared_ptr<User> user = std::make_shared<User>();
    std::vector<std::shared_ptr<UserDataDTO>> sent;
    std::shared_ptr<Platform::SceneObject> root;
};

} // namespace

// Each name is judged twice, once by the static NameError with the limit given directly and once
// by a real press of the close button. The two must agree, so a change to the rule that misses
// either path shows up here.
TEST_F(ProfilePopupTest, NameChecksOnClose) {
    struct Case {
        std::string name;
        std::string error;
    };
    const std::string eighteen(18, 'n');
    const auto lettersAndASmiley = [](std::size_t letters) {
        std::string name(letters, 'n');
        // These four bytes of UTF-8 are one code point and two units of UTF-16. Counting bytes
        // would give 16 + 4 = 20 and reject the sixteen-letter name, while counting code points
        // would give 17 + 1 = 18 and accept the seventeen-letter one.
        name += "\xF0\x9F\x98\x80";
        return name;
    };
    const Case cases[] = {
        {eighteen, ""},
        {eighteen + "n", "Username cannot be longer than 18 characters"},
        {"   ", "Username cannot be empty"},
        {"", "Username cannot be empty"},
        // Sixteen letters and one code point past U+FFFF: 18 units of 16 bits, then 19.
        {lettersAndASmiley(16), ""},
        {lettersAndASmiley(17), "Username cannot be longer than 18 characters"},
        {" Ada ", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error, ProfilePopup::NameError(c.name, 18)) << c.name;
        auto popup = Open();
        Type(popup, c.name);
        // Open does not empty this list, so it is cleared here to count the updates of this one
        // press.
        sent.clear();
        popup->CloseBtn()->Press();
        EXPECT_EQ(c.error.empty(), !popup->IsInitialised()) << c.name << ": closed only when valid";
        EXPECT_EQ(!c.error.empty(), ErrorShown(popup)) << c.name;
        EXPECT_EQ(c.error, popup->UsernameInputFieldErrorLabel()->text()) << c.name;
        // This has to be an ASSERT, since sent[0] is read below and would not exist if nothing had
        // been sent.
        ASSERT_EQ(c.error.empty() ? 1u : 0u, sent.size()) << c.name;
        if (c.error.empty()) {
            EXPECT_EQ(c.name, sent[0]->UserName.value_or("")) << "sent as typed, not trimmed";
        } else {
            EXPECT_TRUE(popup->CloseBtn()->interactable()) << c.name << ": the close button works again";
        }
    }
}

TEST_F(ProfilePopupTest, TypingUntilTheNameIsValidHidesTheErrorWithoutClosing) {
    auto popup = Open();
    Type(popup, std::string(19, 'n'));
    popup->CloseBtn()->Press();
    ASSERT_TRUE(ErrorShown(popup));
    // One backspace takes the name from 19 to 18 letters, which is within the limit. The error has
    // to go with the change of text, as the close button is not pressed again.
    Platform::UI::InputField::ReceiveBackspace();
    EXPECT_FALSE(ErrorShown(popup));
    EXPECT_EQ("", popup->UsernameInputFieldErrorLabel()->text());
    EXPECT_TRUE(popup->IsInitialised()) << "still open";
    EXPECT_TRUE(sent.empty());
}

TEST_F(ProfilePopupTest,
       AValidCloseSendsTheChoicesWithoutThePasswordAndLeavesTheProfileToTheUserDataManager) {
    auto popup = Open();
    popup->CloseBtn()->Press();
    ASSERT_EQ(1u, sent.size()) << "closing without changes still sends once";
    EXPECT_EQ("Ada", sent[0]->UserName.value_or(""));
    EXPECT_EQ(2, sent[0]->Avatar);
    EXPECT_EQ(1, sent[0]->AvatarFrame);
    EXPECT_FALSE(sent[0]->Password.has_value()) << "the password never goes with a profile change";

    // The listener only records the update, so the user is unchanged and the second popup starts
    // from the same profile. The list now keeps growing, which puts this close at index 1.
    popup = Open();
    Type(popup, "Grace");
    // Selecting through the model needs no cell view, so it works for avatar 4 although it sits in
    // the second row. The model is passed to its own callback as the chosen cell.
    popup->AvatarScroller()->CellModels()[4]->OnSelect(popup->AvatarScroller()->CellModels()[4]);
    popup->CloseBtn()->Press();
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ("Grace", sent[1]->UserName.value_or(""));
    EXPECT_EQ(4, sent[1]->Avatar);
    EXPECT_EQ("Ada", user->UserInfo->Value()->UserName.value_or(""))
        << "the user-data manager writes the profile, keeping the old one for a rejection";
    EXPECT_EQ("kept-hash", user->Password);
}

// Rows are filled in order and only the last may be short: 7 avatars give 3, 3 and 1, and no
// avatars give no row at all, not an empty one.
TEST_F(ProfilePopupTest, AvatarRowsHoldThreeCellsTheLastTheRest) {
    struct Case {
        int avatars;
        std::vector<std::size_t> rows;
    };
    for (const Case& c : {Case{6, {3, 3}}, Case{7, {3, 3, 1}}, Case{1, {1}}, Case{0, {}}}) {
        auto popup = Open(c.avatars);
        EXPECT_EQ(c.rows, RowSizes(popup->AvatarScroller())) << c.avatars;
        ASSERT_EQ(static_cast<std::size_t>(c.avatars), popup->AvatarScroller()->CellModels().size());
        // The stored avatar is 2, so only the cell at index 2 starts selected. With a single
        // avatar there is no such cell and nothing is selected.
        for (int i = 0; i < c.avatars; ++i) {
            EXPECT_EQ(i == 2, popup->AvatarScroller()->CellModels()[static_cast<std::size_t>(i)]->IsSelected);
        }
    }
    EXPECT_EQ((std::vector<std::size_t>{3, 3, 3}), RowSizes(Open()->FrameScroller())) << "nine colours";
}

TEST_F(ProfilePopupTest, TheAvatarCellsShowTheirPicturesAndATapOnOneSelectsItAlone) {
    auto popup = Open();
    // The data index counts rows and not avatars, so index 0 is the row that holds avatars 0 to 2.
    auto first = popup->AvatarScroller()->GetCellViewAtDataIndex(0);
    ASSERT_TRUE(first);
    const auto& cells = first->RowCloner()->ClonedComponents();
    ASSERT_EQ(3u, cells.size());
    EXPECT_EQ("ProfileUserAvatar1", cells[1]->AvatarImage()->AssetLookupKey);
    EXPECT_EQ("ProfileUserAvatar1", cells[1]->AvatarImage()->sprite()) << "loaded";
    EXPECT_TRUE(cells[2]->SelectToggle()->isOn());
    // One press on the toggle of a cell has to reach the popup's index, the models of both cells
    // and the preview, and each is checked below.
    cells[1]->SelectToggle()->Press();
    EXPECT_EQ(1, popup->SelectedAvatarIndex());
    EXPECT_TRUE(popup->AvatarScroller()->CellModels()[1]->IsSelected);
    EXPECT_FALSE(popup->AvatarScroller()->CellModels()[2]->IsSelected) << "the group turned the old one off";
    EXPECT_EQ("ProfileUserAvatar1", popup->Preview()->AvatarImage()->AssetLookupKey);
}

TEST_F(ProfilePopupTest, TheFramesTabShowsTheAvatarChosenLastInEveryFrame) {
    auto popup = Open();
    EXPECT_TRUE(popup->AvatarsTabContainer()->activeSelf());
    EXPECT_FALSE(popup->FramesTabContainer()->activeSelf());
    popup->AvatarScroller()->CellModels()[4]->OnSelect(popup->AvatarScroller()->CellModels()[4]);
    popup->FramesTabToggle()->Press();
    // The frames tab was inactive until the press, so two frames pass before its models and row
    // views are read.
    RunFrames(2);
    EXPECT_FALSE(popup->AvatarsTabContainer()->activeSelf());
    EXPECT_TRUE(popup->FramesTabContainer()->activeSelf());
    EXPECT_EQ("ProfileTabActive", popup->FramesTabHeader()->fontSharedMaterial().name);
    EXPECT_EQ("ProfileTabInactive", popup->AvatarsTabHeader()->fontSharedMaterial().name);
    // The models cover all the frames, while the views read further down cover the first row only.
    for (const auto& model : popup->FrameScroller()->CellModels()) {
        EXPECT_EQ(4, model->AvatarIndex);
    }
    auto row = popup->FrameScroller()->GetCellViewAtDataIndex(0);
    ASSERT_TRUE(row);
    for (const auto& cell : row->RowCloner()->ClonedComponents()) {
        EXPECT_EQ("ProfileUserAvatar4", cell->Avatar()->AvatarImage()->AssetLookupKey);
    }
    const auto colors = UserDataSettingsBase::DefaultUserFrameColors();
    row->RowCloner()->ClonedComponents()[2]->SelectToggle()->Press();
    EXPECT_EQ(2, popup->SelectedAvatarFrameIndex());
    EXPECT_EQ(colors[2], popup->Preview()->FrameImage()->color());
}

// There are nine colours, so 0 to 8 are valid: frame 8 shows its own colour, while 9, 12 and -1
// fall back to colour 0. The fallback concerns only what is shown, as the selected index keeps the
// stored number.
TEST_F(ProfilePopupTest, AStoredFrameOutsideTheColoursShowsTheFirstColour) {
    const auto colors = UserDataSettingsBase::DefaultUserFrameColors();
    struct Case {
        int frame;
        std::size_t shown;
    };
    for (const Case c : {Case{12, 0}, Case{-1, 0}, Case{8, 8}, Case{9, 0}}) {
        user->UserInfo->Value()->AvatarFrame = c.frame;
        auto popup = Open();
        EXPECT_EQ(colors[c.shown], popup->Preview()->FrameImage()->color()) << c.frame;
        EXPECT_EQ(c.frame, popup->SelectedAvatarFrameIndex()) << "kept as stored until a frame is chosen";
    }
}

// With rich text on, the size tag would be taken as markup and the parsed text would be just
// "Ada". With it off, the tag stays part of the visible name.
TEST_F(ProfilePopupTest, ANameIsShownAsTyped) {
    user->UserInfo->Value()->UserName = "<size=500>Ada";
    auto popup = Open();
    auto label = popup->UsernameInputField()->textComponent();
    ASSERT_TRUE(label);
    EXPECT_FALSE(label->richText());
    EXPECT_EQ("<size=500>Ada", label->GetParsedText());
}

TEST_F(ProfilePopupTest, TheAvatarFrameColourTintsTheFrameAndLightensTheGradientHalfwayToWhite) {
    auto avatar = AvatarController::Create(nullptr, "Avatar", Platform::Vector2::zero(), 100.0f);
    avatar->SetAvatarFrameColor({0.2f, 0.4f, 1.0f, 0.5f});
    EXPECT_EQ((Platform::Color{0.2f, 0.4f, 1.0f, 0.5f}), avatar->FrameImage()->color());
    const auto gradient = avatar->BackgroundImage()->GetComponent<Platform::UI::Gradient>();
    // Each channel is averaged with 1, alpha included: 0.2 gives 0.6, 0.4 gives 0.7, 1 stays 1 and
    // 0.5 gives 0.75. The comparison allows for float rounding.
    const Platform::Color expected{0.6f, 0.7f, 1.0f, 0.75f};
    EXPECT_NEAR(expected.r, gradient->color2().r, 1e-6f);
    EXPECT_NEAR(expected.g, gradient->color2().g, 1e-6f);
    EXPECT_NEAR(expected.b, gradient->color2().b, 1e-6f);
    EXPECT_NEAR(expected.a, gradient->color2().a, 1e-6f);
    // Without an argument the frame takes a fixed default colour, whatever was set before.
    avatar->SetFrameColor();
    EXPECT_EQ((Platform::Color{1.0f, 0.62f, 0.4f, 1.0f}), avatar->FrameImage()->color());
    avatar->SetAvatar(3);
    EXPECT_EQ("ProfileUserAvatar3", avatar->AvatarImage()->AssetLookupKey);
    // This avatar has no parent and is not the fixture's root, so TearDown would not destroy it.
    Platform::DestroyImmediate(avatar->gameObject().shared_from_this());
}

TEST_F(ProfilePopupTest, ARandomAvatarNeverDrawsTheLastColour) {
    auto settings = std::make_shared<UserDataSettingsBase>();
    settings->UserAvatarsCount = 3;
    // With two colours and the last one never drawn, red is the only possible result, so every
    // draw can be compared exactly.
    settings->UserFrameColors = {Platform::Color::red(), Platform::Color::green()};
    Bus().SetRequestListener(CoreEvents::VIDazedizeAppSettings::Request_GetUserDataSettings,
                             RequestHandler([settings](const Platform::ArgsPtr& args) {
                                 args->ReleaseCursor();
                                 return Platform::Value(settings);
                             }));
    auto avatar = AvatarController::Create<AvatarRandomController>(nullptr, "Random",
                                                                   Platform::Vector2::zero(), 100.0f);
    std::vector<int> seen(3, 0);
    // Switching the object off and on makes it draw again. If the three avatars are equally
    // likely, one given avatar stays out of 60 draws with a chance of (2/3)^60, about 3 in 10^11,
    // so the count check below does not fail by bad luck.
    for (int i = 0; i < 60; ++i) {
        avatar->gameObject().SetActive(false);
        avatar->gameObject().SetActive(true);
        EXPECT_EQ(Platform::Color::red(), avatar->FrameImage()->color());
        const std::string key = avatar->AvatarImage()->AssetLookupKey;
        // The prefix is 17 characters long and the rest is the avatar's number. The checked at()
        // below throws for a number of 3 or more, so a draw beyond the configured count fails the
        // test.
        ASSERT_EQ(std::string("ProfileUserAvatar"), key.substr(0, 17));
        ++seen.at(static_cast<std::size_t>(std::stoi(key.substr(17))));
    }
    for (int count : seen) {
        EXPECT_GT(count, 0) << "every avatar is drawn";
    }
    Platform::DestroyImmediate(avatar->gameObject().shared_from_this());
}
