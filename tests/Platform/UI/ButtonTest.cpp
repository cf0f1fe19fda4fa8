#include "Platform/UI/Button.h"
#include "Platform/Scene/SceneObject.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using namespace Platform;

namespace {

class ButtonTest : public TestSupport::LoopFixture {};

struct Listener : Object {
    std::vector<std::string>* trace = nullptr;
    void OnClick() { trace->push_back("listener"); }
};

} // namespace

TEST_F(ButtonTest, APressReachesTheListenersOnlyWhileTheButtonCanBePressed) {
    auto button = SceneObject::Create("Button")->AddComponent<Button>();
    std::vector<std::string> trace;
    button->onClick().AddListener([&] { trace.push_back("first"); });
    button->onClick().AddListener([&] {
        trace.push_back("throws");
        throw std::runtime_error("listener broke");
    });
    button->onClick().AddListener([&] { trace.push_back("last"); });
    button->Click();
    EXPECT_EQ((std::vector<std::string>{"first", "throws", "last"}), trace)
        << "in order, past one that throws";
    EXPECT_TRUE(Log().Contains(LogType::Exception, "listener broke"));

    trace.clear();
    button->SetInteractable(false);
    button->Click();
    button->SetInteractable(true);
    button->SetEnabled(false);
    button->Click();
    button->SetEnabled(true);
    button->gameObject().SetActive(false);
    button->Click();
    EXPECT_TRUE(trace.empty()) << "not interactable, disabled, inactive";
}

TEST_F(ButtonTest, ListenersAreRemovedByIdentityAndThoseOfFreedOwnersAreSkipped) {
    auto button = SceneObject::Create("Button")->AddComponent<Button>();
    std::vector<std::string> trace;
    auto listener = std::make_shared<Listener>();
    listener->trace = &trace;
    button->onClick().AddListener(ButtonClickedEvent::Listener::Bind(listener.get(), &Listener::OnClick));
    button->onClick().RemoveListener(ButtonClickedEvent::Listener::Bind(listener.get(), &Listener::OnClick));
    button->Click();
    EXPECT_TRUE(trace.empty());

    button->onClick().AddListener(ButtonClickedEvent::Listener::Bind(listener.get(), &Listener::OnClick));
    listener.reset();
    button->Click();
    EXPECT_TRUE(trace.empty()) << "its owner is gone";

    button->onClick().AddListener([&] { trace.push_back("kept"); });
    button->onClick().RemoveAllListeners();
    button->Click();
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(0u, button->onClick().ListenerCount());
}
