/*
 * Feeds focus gains and losses straight into the status service, without a manager, and records
 * the snapshots it publishes on the bus as pairs of next and previous. The service keeps gain and
 * loss dates per element and derives the top element from those in focus, where a lower layer
 * number lies above a higher one. A snapshot goes out when the top changes to another element. A
 * fixed clock, moved one second before each gain or loss, makes the dates predictable.
 */
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/UI/Elements/BaseUIElement.h"
#include "Core/Managers/UI/UIServices/UIElementsManagerService/UIElementsManagerUIStatusService.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/ClockSource.h"
#include "Platform/Scene/SceneObject.h"

#include <gtest/gtest.h>
#include <memory>

using namespace VIDazedize::UI::Managers;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Utils::Extensions;

namespace {

// Lets a test put an element on any layer by setting a field, instead of needing a class per
// layer.
class LayeredElement : public BaseUIElement {
public:
    int PriorityLayer() const override { return layer; }
    int layer = 0;
};

class UIStatusServiceTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        clock = std::make_shared<Platform::FixedClockSource>(Platform::DateTime(2026, 3, 1, 12, 0, 0));
        Platform::ClockSource::SetCurrent(clock);
        // Connects the state to its change event and its request key. This has to come before the
        // first gain, or the recorded list would miss it.
        status.CurrentUIState.SetReactiveEvents(std::string(CoreEvents::UI::Trigger_OnUIStateChanged.Text()),
                                                std::string(CoreEvents::UI::Request_GetUIState.Text()));
        Bus().AddEventListener(
            CoreEvents::UI::Trigger_OnUIStateChanged, EventListener([this](const Platform::ArgsPtr& a) {
                auto next = Extensions::GetNextArg<std::shared_ptr<UIState>>(a);
                auto previous = Extensions::GetNextArgAndDispose<std::shared_ptr<UIState>>(a);
                published.emplace_back(next, previous);
            }));
    }
    void TearDown() override {
        status.CurrentUIState.Dispose();
        CoreTestFixture::TearDown();
    }

    std::shared_ptr<LayeredElement> Element(const std::string& type, int layer) {
        auto object = Platform::SceneObject::Create(type);
        auto element = object->AddComponent<LayeredElement>();
        element->Type = type;
        element->layer = layer;
        return element;
    }
    void Gain(const BaseUIElement& e) {
        // The step keeps a gain and a loss from falling on the same instant, where the element
        // would count as out of focus.
        clock->Advance(Platform::TimeSpan::FromSeconds(1));
        status.OnUIElementGainedFocus(e);
    }
    void Lose(const BaseUIElement& e) {
        clock->Advance(Platform::TimeSpan::FromSeconds(1));
        status.OnUIElementLostFocus(e);
    }
    std::string Top() const {
        // Names the top of the latest published snapshot, which can be an element that has lost
        // the focus since. The test for empty protects back(), which is undefined on an empty
        // vector.
        return published.empty() ? "<none>" : published.back().first->TopUIElementType;
    }

    std::shared_ptr<Platform::FixedClockSource> clock;
    UIElementsManagerUIStatusService status;
    std::vector<std::pair<std::shared_ptr<UIState>, std::shared_ptr<UIState>>> published;
};

TEST_F(UIStatusServiceTest, APopupOverAScreenIsTopAndTheScreenComesBackWhenItGoes) {
    auto screen = Element("LobbyScreen", 1);
    auto popup = Element("ModalPopup", 0);
    Gain(*screen);
    ASSERT_EQ(1u, published.size());
    EXPECT_EQ("LobbyScreen", Top());
    EXPECT_EQ("", published[0].first->PreviousUIElementTypeName()) << "the first snapshot has no previous";
    EXPECT_EQ(nullptr, published[0].second);

    Gain(*popup);
    ASSERT_EQ(2u, published.size());
    EXPECT_EQ("ModalPopup", Top());
    EXPECT_EQ("LobbyScreen", published[1].first->PreviousUIElementType);
    // The previous state is the very object published before, not an equal one, as the pointers
    // are compared.
    EXPECT_EQ(published[0].first, published[1].second);
    // The popup on layer 0 covers the screen without removing it, so layer 1 still names the
    // screen.
    EXPECT_EQ("LobbyScreen", published[1].first->GetElementType(1));

    Lose(*popup);
    ASSERT_EQ(3u, published.size());
    EXPECT_EQ("LobbyScreen", Top());
    EXPECT_EQ("ModalPopup", published[2].first->PreviousUIElementType);
    EXPECT_EQ(published[2].first,
              Bus().Request<std::shared_ptr<UIState>>(CoreEvents::UI::Request_GetUIState));
}

TEST_F(UIStatusServiceTest, ChangesBelowTheTopAreRecordedButNotPublished) {
    auto popup = Element("ModalPopup", 0);
    auto toast = Element("DailySingleMissionToast", 2);
    auto screen = Element("LobbyScreen", 1);
    Gain(*popup);
    // The toast on layer 2 and the screen on layer 1 both lie below the popup on layer 0, so
    // neither gain is published. Once the popup goes, the next snapshot holds both.
    Gain(*toast);
    EXPECT_EQ(1u, published.size());
    Gain(*screen);
    EXPECT_EQ(1u, published.size());
    Lose(*popup);
    ASSERT_EQ(2u, published.size());
    EXPECT_EQ("LobbyScreen", Top());
    EXPECT_EQ("DailySingleMissionToast", published[1].first->GetElementType(2));
    EXPECT_EQ("", published[1].first->GetElementType(0));
}

TEST_F(UIStatusServiceTest, NothingInFocusPublishesNothingAndTheLastSnapshotStays) {
    auto popup = Element("ModalPopup", 0);
    Gain(*popup);
    auto last = published.back().first;
    Lose(*popup);
    EXPECT_EQ(1u, published.size());
    // The state still names the popup although it has lost the focus, so a reader cannot take the
    // top element as proof that something is in focus.
    EXPECT_EQ(last, Bus().Request<std::shared_ptr<UIState>>(CoreEvents::UI::Request_GetUIState));
}

TEST_F(UIStatusServiceTest, ALossAtTheInstantOfTheGainIsOutOfFocus) {
    UIElementState state("ModalPopup", 0);
    EXPECT_FALSE(state.IsInFocus());
    state.LastGainFocusDate = clock->UtcNow();
    EXPECT_TRUE(state.IsInFocus());
    // The gain must be strictly later than the loss, so equal dates mean out of focus.
    state.LastLostFocusDate = state.LastGainFocusDate;
    EXPECT_FALSE(state.IsInFocus());
}

TEST_F(UIStatusServiceTest, OnOneLayerTheFirstRecordedIsTopWhileTheLayerShowsTheLast) {
    auto first = Element("APopup", 0);
    auto second = Element("BPopup", 0);
    auto screen = Element("LobbyScreen", 1);
    // A is recorded first, then B takes the top, then A comes back while B stays in focus.
    Gain(*first);
    Lose(*first);
    Gain(*screen);
    Gain(*second);
    EXPECT_EQ("BPopup", Top());
    // A and B are now both in focus on layer 0. A was recorded first and becomes top, while the
    // layer's own entry goes to the last one recorded, B. The two answers differ on purpose in
    // this check.
    Gain(*first);
    EXPECT_EQ("APopup", Top());
    EXPECT_EQ("BPopup", published.back().first->GetElementType(0));
    EXPECT_EQ("LobbyScreen", published.back().first->GetElementType(1));
}

TEST_F(UIStatusServiceTest, LastGainDatesAreKeptPerNameUntilDispose) {
    auto popup = Element("ModalPopup", 0);
    EXPECT_EQ(Platform::DateTime::MinValue, status.GetUIElementLastGainedFocusDate("ModalPopup"));
    Gain(*popup);
    // Gain moves the clock before it reports, so the current time equals the recorded date. Lose
    // moves it again, so a loss that overwrote the date would show as a difference of one second.
    const auto gained = clock->UtcNow();
    Lose(*popup);
    EXPECT_EQ(gained, status.GetUIElementLastGainedFocusDate("ModalPopup"));
    status.Dispose();
    EXPECT_EQ(Platform::DateTime::MinValue, status.GetUIElementLastGainedFocusDate("ModalPopup"));
    EXPECT_EQ(1u, published.size()) << "dispose publishes nothing";
}

} // namespace
