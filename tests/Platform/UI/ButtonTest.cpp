/*
 * Checks which click listeners a button calls, in what order, and when it calls none. Listeners
 * append a word to a trace, Press stands in for a click, and the trace is compared. Persistent and
 * run-time listeners share one event but differ in order and in how they are removed.
 */
#include "Platform/UI/Button.h"
#include "Platform/Scene/SceneObject.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Platform;
using Platform::UI::Button;
using ClickListener = Platform::UI::UIEvent<>::Listener;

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
    // Added second but called first: persistent listeners run ahead of the run-time ones whatever
    // the order of adding.
    button->onClick().AddPersistentListener([&] { trace.push_back("template"); });
    button->onClick().AddListener([&] { trace.push_back("last"); });
    button->Press();
    EXPECT_EQ((std::vector<std::string>{"template", "first", "last"}), trace)
        << "the template's listeners first, then the run-time ones in order";

    trace.clear();
    // Each state is restored before the next one is tried, so every press is blocked for one
    // reason alone.
    button->SetInteractable(false);
    button->Press();
    button->SetInteractable(true);
    button->SetEnabled(false);
    button->Press();
    button->SetEnabled(true);
    button->gameObject().SetActive(false);
    button->Press();
    EXPECT_TRUE(trace.empty()) << "not interactable, disabled, inactive";
}

TEST_F(ButtonTest, ListenersAreRemovedByIdentityAndThoseOfFreedOwnersAreSkipped) {
    auto button = SceneObject::Create("Button")->AddComponent<Button>();
    std::vector<std::string> trace;
    auto listener = std::make_shared<Listener>();
    listener->trace = &trace;
    button->onClick().AddListener(ClickListener::Bind(listener.get(), &Listener::OnClick));
    // This is a second, separately bound listener. It removes the first because both name the same
    // object and method.
    button->onClick().RemoveListener(ClickListener::Bind(listener.get(), &Listener::OnClick));
    button->Press();
    EXPECT_TRUE(trace.empty());

    button->onClick().AddListener(ClickListener::Bind(listener.get(), &Listener::OnClick));
    // This drops the last owning pointer while the listener is still registered. The press must
    // then skip it rather than call into a freed object.
    listener.reset();
    button->Press();
    EXPECT_TRUE(trace.empty()) << "its owner is gone";

    button->onClick().AddListener([&] { trace.push_back("dropped"); });
    button->onClick().AddPersistentListener([&] { trace.push_back("kept"); });
    button->onClick().RemoveAllListeners();
    button->Press();
    EXPECT_EQ((std::vector<std::string>{"kept"}), trace) << "only the run-time listeners are removed";
    // The count also covers the listener whose owner was freed: RemoveAllListeners leaves no dead
    // entry behind.
    EXPECT_EQ(0u, button->onClick().GetRuntimeListenerCount());
}
