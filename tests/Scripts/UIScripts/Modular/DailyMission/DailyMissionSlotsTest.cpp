/*
 * Drives the daily mission widgets, mostly with missions written as JSON, and checks what their
 * child objects then show. A JSON case deserializes its data, takes a slot built by hand with its
 * parts wired straight into the fields, calls Setup and compares fill, text and active state. The
 * stamp and title slots take one mission, the progress bar takes a whole set, and the prize slot
 * takes plain values. Parts are assigned before Setup, as nothing else here fills those fields.
 */
#include "Scripts/UIScripts/Modular/DailyMission/DailyMissionPrizeSlot.h"
#include "Scripts/UIScripts/Modular/DailyMission/DailyMissionProgressBar.h"
#include "Scripts/UIScripts/Modular/DailyMission/DailyMissionStampSlot.h"
#include "Scripts/UIScripts/Modular/DailyMission/DailyMissionTitleSlot.h"

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/UiUtils/ImageSpriteSwitcher.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace VIDazedize::DailyMission;
using Platform::SceneObject;
using Platform::UI::Image;
using Platform::UI::Text;
using namespace ZiBPlatform::UI::Modular::DailyMission;

namespace {

DailyMissionData MissionFrom(const std::string& json) {
    return Platform::JsonSerializer::Deserialize<DailyMissionData>(json);
}

std::shared_ptr<DailyMissionSetData> SetFrom(const std::string& json) {
    return Platform::JsonSerializer::Deserialize<std::shared_ptr<DailyMissionSetData>>(json);
}

class DailyMissionSlotsTest : public TestSupport::LoopFixture {
protected:
    // A child of the slot's object with one component, as the slot templates lay them out.
    template <class T>
    static std::shared_ptr<T> Part(const std::shared_ptr<SceneObject>& root, const std::string& name) {
        return SceneObject::Create(name, &root->transform())->AddComponent<T>();
    }
    static std::shared_ptr<Image> FilledImage(const std::shared_ptr<SceneObject>& root) {
        auto image = Part<Image>(root, "Fill");
        image->SetType(Platform::UI::ImageType::Filled);
        image->SetFillAmount(0.5f); // neither empty nor full before the setup
        return image;
    }

    std::shared_ptr<DailyMissionStampSlot> MakeStampSlot() {
        auto root = SceneObject::Create("StampSlot");
        auto slot = root->AddComponent<DailyMissionStampSlot>();
        slot->_filledImage = FilledImage(root);
        slot->_progressText = Part<Text>(root, "Progress");
        slot->_fillBGImage = SceneObject::Create("FillBG", &root->transform());
        return slot;
    }

    // With withOptionalParts false, _titleText and _checkbox stay null, while _filledImage is set
    // either way. That is the bare slot whose Setup must cope without them.
    std::shared_ptr<DailyMissionTitleSlot> MakeTitleSlot(bool withOptionalParts) {
        auto root = SceneObject::Create("TitleSlot");
        auto slot = root->AddComponent<DailyMissionTitleSlot>();
        slot->_filledImage = FilledImage(root);
        if (withOptionalParts) {
            slot->_titleText = Part<Text>(root, "Title");
            slot->_checkbox = SceneObject::Create("Checkbox", &root->transform());
        }
        return slot;
    }
};

// Completed fills the image whatever the progress, a running cumulative mission fills by progress
// over target, and the one that is neither stays at 0. The fill uses the exact progress and the
// text a rounded one, halves going to the even number: 2.5 of 8 fills 0.3125 and reads 2/8, 3.5 of
// 8 fills 0.4375 and reads 4/8.
TEST_F(DailyMissionSlotsTest, StampSlotFillsByProgressAndShowsTheTextOnlyWhileACumulativeMissionRuns) {
    struct Case {
        const char* json;
        float fill;
        bool textShown;
        // Compared even where textShown is false, so the text must be written while hidden too. A
        // completed cumulative mission at 7 of 5 reads 5/5, while a completed one that is not
        // cumulative keeps its raw progress and reads 0/5.
        const char* text;
    };
    const Case cases[] = {
        {R"({"Id":"m1","Completed":true,"Cumulative":true,"Progress":7,"Target":5})", 1.0f, false, "5/5"},
        {R"({"Id":"m1","Completed":true,"Progress":0,"Target":5})", 1.0f, false, "0/5"},
        {R"({"Id":"m1","Cumulative":true,"Progress":2,"Target":8})", 0.25f, true, "2/8"},
        {R"({"Id":"m1","Cumulative":true,"Progress":2.5,"Target":8})", 0.3125f, true, "2/8"},
        {R"({"Id":"m1","Cumulative":true,"Progress":3.5,"Target":8})", 0.4375f, true, "4/8"},
        {R"({"Id":"m1","Progress":3,"Target":8})", 0.0f, false, "3/8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto slot = MakeStampSlot();
        slot->Setup(MissionFrom(c.json));
        EXPECT_EQ("m1", slot->DailyMissionId);
        EXPECT_FLOAT_EQ(c.fill, slot->_filledImage->fillAmount());
        EXPECT_EQ(c.textShown, slot->_progressText->gameObject().activeSelf());
        EXPECT_EQ(c.text, slot->_progressText->text());
    }
}

// The tick follows Completed and not the fill: 9 of 6 is cut to a fill of 1 and still leaves
// Complete false. A target of 0 gives a fill of 0 rather than a division by zero, and progress
// that is not cumulative, 2 of 3, does not fill at all.
TEST_F(DailyMissionSlotsTest, TitleSlotFillsTicksAndTitlesTheMission) {
    struct Case {
        const char* json;
        float fill;
        bool complete;
    };
    const Case cases[] = {
        {R"({"Id":"m2","Title":"Win 3 levels","Progress":2,"Target":3})", 0.0f, false},
        {R"({"Id":"m2","Title":"Win 3 levels","Completed":true,"Progress":0,"Target":3})", 1.0f, true},
        {R"({"Id":"m2","Title":"Win 3 levels","Completed":true,"Cumulative":true,"Progress":3,"Target":3})",
         1.0f, true},
        {R"({"Id":"m2","Title":"Win 3 levels","Cumulative":true,"Progress":1.5,"Target":6})", 0.25f, false},
        {R"({"Id":"m2","Title":"Win 3 levels","Cumulative":true,"Progress":9,"Target":6})", 1.0f, false},
        {R"({"Id":"m2","Title":"Win 3 levels","Cumulative":true,"Progress":2,"Target":0})", 0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto slot = MakeTitleSlot(true);
        slot->Setup(MissionFrom(c.json));
        EXPECT_EQ("m2", slot->DailyMissionId);
        EXPECT_EQ("Win 3 levels", slot->Title);
        EXPECT_EQ("Win 3 levels", slot->_titleText->text());
        EXPECT_FLOAT_EQ(c.fill, slot->_filledImage->fillAmount());
        // The slot's own flag and its checkbox are checked against the same value, since they must
        // not drift apart.
        EXPECT_EQ(c.complete, slot->Complete);
        EXPECT_EQ(c.complete, slot->_checkbox->activeSelf());
    }
}

TEST_F(DailyMissionSlotsTest, TitleSlotTickFollowsEachChangeAndOptionalPartsMayBeAbsent) {
    auto slot = MakeTitleSlot(true);
    slot->SetComplete(true);
    EXPECT_TRUE(slot->_checkbox->activeSelf());
    slot->SetComplete(false);
    EXPECT_FALSE(slot->_checkbox->activeSelf());

    auto bare = MakeTitleSlot(false);
    // The JSON has no Id, so the id ends up empty, and the title is kept in Title although there
    // is no text component to write it to.
    bare->Setup(MissionFrom(R"({"Title":"Spin the wheel","Completed":true})"));
    EXPECT_EQ("", bare->DailyMissionId);
    EXPECT_EQ("Spin the wheel", bare->Title);
    EXPECT_TRUE(bare->Complete);
    EXPECT_FLOAT_EQ(1.0f, bare->_filledImage->fillAmount());
}

// Value and gift follow the first mission in both set types used here, while the text follows the
// type. A Normal set with one of two missions completed reads 1/2, yet its bar is at 1 and its
// gift is open. Collected hides both gifts without touching text or value, and a set without
// missions gives empty text, 0 and no gift.
TEST_F(DailyMissionSlotsTest, ProgressBarShowsTheFirstMissionAndItsGiftUntilTheSetIsCollected) {
    struct Case {
        const char* json;
        const char* text;
        float value;
        bool normalGift;
        bool completedGift;
    };
    const Case cases[] = {
        {R"({"Type":"HatTrick","Missions":[{"Cumulative":true,"Progress":1,"Target":4},{"Target":8}]})",
         "1/4", 0.25f, true, false},
        {R"({"Type":"HatTrick","Missions":[{"Completed":true,"Target":4},{"Target":8}]})", "4/4", 1.0f, false,
         true},
        {R"({"Type":"HatTrick","Collected":true,"Missions":[{"Completed":true,"Target":4}]})", "4/4", 1.0f,
         false, false},
        {R"({"Type":"HatTrick","Collected":true,"Missions":[{"Cumulative":true,"Progress":1,"Target":4}]})",
         "1/4", 0.25f, false, false},
        {R"({"Type":"Normal","Missions":[{"Completed":true},{}]})", "1/2", 1.0f, false, true},
        {R"({"Type":"HatTrick","Missions":[]})", "", 0.0f, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto root = SceneObject::Create("MissionProgress");
        auto widget = root->AddComponent<DailyMissionProgressBar>();
        widget->_progressText = Part<Text>(root, "Progress");
        widget->_progressBar = Part<ZiBPlatform::UI::Utils::ProgressBar>(root, "Bar");
        widget->_normalGift = SceneObject::Create("Gift", &root->transform());
        widget->_completedGift = SceneObject::Create("GiftOpen", &root->transform());

        widget->Setup(*SetFrom(c.json));
        EXPECT_EQ(c.text, widget->_progressText->text());
        EXPECT_FLOAT_EQ(c.value, widget->_progressBar->Value());
        EXPECT_EQ(c.normalGift, widget->_normalGift->activeSelf());
        EXPECT_EQ(c.completedGift, widget->_completedGift->activeSelf());
    }
}

TEST_F(DailyMissionSlotsTest, PrizeSlotWritesItsAmountAndShowsTheChestTypeWhenItHasASwitcher) {
    auto root = SceneObject::Create("Prize");
    auto slot = root->AddComponent<DailyMissionPrizeSlot>();
    slot->_value = Part<Text>(root, "Value");
    slot->Setup("x2");
    EXPECT_EQ("x2", slot->_value->text());
    slot->SetChest(DailyMissionChestType::ChestGrand); // no switcher: nothing to show

    auto chest = SceneObject::Create("Chest", &root->transform());
    auto image = chest->AddComponent<Image>();
    // Sits on the same object as the Image, whose sprite it changes.
    slot->_imageSpriteSwitcher = chest->AddComponent<ZiBPlatform::UI::Utils::ImageSpriteSwitcher>();
    // The chest type's numeric value is the index into this list, so the order here must match the
    // enum: Standard 0, Major 1, Grand 2, Luxury 3.
    slot->_imageSpriteSwitcher->SetSprites({"Chest/Standard", "Chest/Major", "Chest/Grand", "Chest/Luxury"});
    // Taken out of list order, as 3, 1, 0, 2, so that each step must change the index and a
    // switcher that merely advances would fail.
    const std::pair<DailyMissionChestType, const char*> chests[] = {
        {DailyMissionChestType::ChestLuxury, "Chest/Luxury"},
        {DailyMissionChestType::ChestMajor, "Chest/Major"},
        {DailyMissionChestType::ChestStandard, "Chest/Standard"},
        {DailyMissionChestType::ChestGrand, "Chest/Grand"},
    };
    for (const auto& [type, sprite] : chests) {
        SCOPED_TRACE(sprite);
        slot->SetChest(type);
        EXPECT_EQ(static_cast<int>(type), slot->_imageSpriteSwitcher->Index());
        EXPECT_EQ(sprite, image->sprite());
    }
}

} // namespace
