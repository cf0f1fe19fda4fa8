/*
 * Checks the rules that turn numbers and dotted names into asset keys, the defaults of a new
 * AssetInfo, and the grouping of audio clips by channel. No manager is started; the avatar rule
 * alone leans on shared state, the globals registered with CoreSettings, which its test resets
 * before and after.
 */
#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Managers/Assets/AssetInfo.h"
#include "Core/Managers/Assets/AssetsManager.h"
#include "Core/Managers/Assets/AssetsService/AssetsHandlerService.h"
#include "Core/Settings/CoreSettings.h"
#include "Core/TalvirUtils/AssetInfoHelper.h"

#include <gtest/gtest.h>

using namespace VIDazedize::Managers::Assets;
using VIDazedize::Assets::AssetInfoHelper;

namespace {

// Globals with three avatars, as a game that has some would say.
class ThreeAvatars : public VIDazedize::Core::GameGlobalsBase {
public:
    int AvatarCount() const override { return 3; }
};

TEST(AssetKeysTest, KeyBuildersCapTheirNumbers) {
    using VIDazedize::Settings::CoreSettings;
    CoreSettings::ResetForTests();
    const auto names = CoreSettings::GameSettings();
    ASSERT_TRUE(names);
    // Must run before the table below, since building the table already calls the key builders and
    // the avatar rule depends on the registered count of three.
    CoreSettings::RegisterGameGlobalsClass(names->GameAssemblyName, names->GameSettingsClassName,
                                           [] { return std::make_unique<ThreeAvatars>(); });
    struct Case {
        std::string key;
        std::string expected;
    };
    // Badge and trophy numbers stop at 4, so 7 and 9 both end there while 2 stays. With three
    // avatars, 1 is kept, 7 comes back as 2 and 100 passes through. ShortKey keeps what follows
    // the last dot, which is nothing for "Trailing.".
    const Case cases[] = {
        {AssetInfoHelper::CreateUserPositionBadgeAssetInfo(7), "Medal_4"},
        {AssetInfoHelper::CreateUserPositionBadgeAssetInfo(2), "Medal_2"},
        {AssetInfoHelper::CreateUserPositionTrophyAssetInfo(9), "GameResultIcon_4"},
        {AssetInfoHelper::CreateUserAvatarAssetInfo(100), "Avatar_100"},
        {AssetInfoHelper::CreateUserAvatarAssetInfo(7), "Avatar_2"},
        {AssetInfoHelper::CreateUserAvatarAssetInfo(1), "Avatar_1"},
        {AssetsManager::ShortKey("UI.Popups.ModalPopup"), "ModalPopup"},
        {AssetsManager::ShortKey("ModalPopup"), "ModalPopup"},
        {AssetsManager::ShortKey("Trailing."), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.key, c.expected);
    }
    CoreSettings::ResetForTests();
}

TEST(AssetKeysTest, ANewAssetInfoIsEmptyWithIdMinusOne) {
    AssetInfo info;
    EXPECT_EQ(info.ID, -1);
    EXPECT_TRUE(info.Type.empty() && info.GUID.empty() && info.AudioTypeId.empty() &&
                info.ChannelTypeId.empty() && info.AssetLookupKey.empty() && info.AssetLookupKeys.empty());
}

TEST(AssetKeysTest, AudioClipsAreGroupedByChannelInOrderOfFirstAppearance) {
    const auto clip = [](std::string channel, std::string sound) {
        AssetInfo info;
        info.Type = AudioAssetsHandlerService::AudioClipTypeName;
        info.ChannelTypeId = std::move(channel);
        info.AudioTypeId = std::move(sound);
        return info;
    };
    // The sprite has a channel and a sound id like a clip, so its Type is what must keep it out;
    // otherwise Music would start with NotASound.
    AssetInfo sprite;
    sprite.Type = "Platform.Sprite";
    sprite.ChannelTypeId = "Music";
    sprite.AudioTypeId = "NotASound";
    const std::vector<AssetInfo> list = {clip("SFX", "SFX_Coin"), sprite, clip("Music", "Music_Game"),
                                         clip("SFX", "SFX_Ticket")};
    const auto groups = AudioAssetsHandlerService::GroupByChannel(list);
    ASSERT_EQ(groups.size(), 2u);
    // SFX leads because its clip came first; sorting by name would put Music in front. The later
    // SFX clip joins the existing group.
    EXPECT_EQ(groups[0].first, "SFX");
    EXPECT_EQ(groups[0].second, (std::vector<std::string>{"SFX_Coin", "SFX_Ticket"}));
    EXPECT_EQ(groups[1].first, "Music");
    EXPECT_EQ(groups[1].second, std::vector<std::string>{"Music_Game"});
    int calls = 0;
    AudioAssetsHandlerService().CreateManagerAssetInfo(list, [&calls](const auto& byChannel) {
        ++calls;
        EXPECT_EQ(byChannel.size(), 2u);
    });
    EXPECT_EQ(calls, 1);
    // A null callback is accepted.
    AudioAssetsHandlerService().CreateManagerAssetInfo(list, nullptr);
}

} // namespace
