#pragma once

#include "Platform/Console/Console.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace SceneTesting {

// Writes "label.Hook" into a journal for every hook, then runs the test's action for that hook.
class Recorder : public Platform::Component {
public:
    using Action = std::function<void(Recorder& self, std::string_view hook)>;

    Recorder(std::vector<std::string>& journal, std::string name, Action onHook = {})
        : label(std::move(name)), action(std::move(onHook)), _journal(journal) {}

    std::string label;
    Action action;
    int updates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool hasFocus) override { Note(hasFocus ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(std::string_view hook) {
        _journal.push_back(label + "." + std::string(hook));
        if (action) {
            action(*this, hook);
        }
    }

    std::vector<std::string>& _journal;
};

// A scene made active for the test, with the log captured and a hook journal; the registries of
// scene builders and templates are emptied afterwards.
class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() { Platform::Scene::SetActive(&scene); }
    ~SceneFixture() override {
        scene.DestroyAll();
        Platform::Scene::SetActive(nullptr);
        Platform::Templates::Clear();
        Platform::Scene::ClearBuilders();
    }

    std::shared_ptr<Recorder> Record(const std::shared_ptr<Platform::SceneObject>& object, std::string label,
                                     Recorder::Action action = {}) {
        return object->AddComponent<Recorder>(journal, std::move(label), std::move(action));
    }

    // One frame's component phases in the loop's order, with one fixed step.
    void Frame() {
        scene.RunStartPhase();
        scene.RunUpdatePhase();
        scene.RunFixedUpdatePhase();
        scene.RunLateUpdatePhase();
        scene.ProcessDestroyQueue();
        scene.ProcessPendingLoad();
    }

    // The journal entries since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(journal);
        return taken;
    }

    // Declared before the scene so they outlive its teardown hooks: actions that run in OnDisable or
    // OnDestroy must only touch these, not the test's locals.
    TestSupport::LogCapture log;
    std::vector<std::string> journal;
    std::vector<std::string> notes;
    Platform::Scene scene{"Test"};
};

using Journal = std::vector<std::string>;

} // namespace SceneTesting
