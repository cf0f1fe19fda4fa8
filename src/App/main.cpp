// The runner: builds the main scene and drives the loop headless on the manual clock.
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Loop/Application.h"
#include "Platform/Loop/Time.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"

#include <cstdio>
#include <exception>

namespace {

// Counts the frames the main scene has run.
class FrameCounter : public Platform::Component {
public:
    int frames = 0;

protected:
    void Update() override { ++frames; }
};

constexpr int kFrames = 120;

} // namespace

int main() {
    try {
        VIDazedize::Utils::CustomLogger::SetupLogger();
        Platform::Application app;
        std::shared_ptr<FrameCounter> counter;
        Platform::Scene::RegisterBuilder("Main", [&counter](Platform::Scene&) {
            auto root = Platform::SceneObject::Create("Main");
            counter = root->AddComponent<FrameCounter>();
        });
        app.ActiveScene().LoadSceneImmediate("Main");
        app.RunFrames(kFrames);
        std::printf("zib-runner: scene \"%s\" ran %d frames (%d updates), %.2f s of game time\n",
                    app.ActiveScene().name().c_str(), Platform::Time::frameCount(),
                    counter ? counter->frames : 0, Platform::Time::timeAsDouble());
        app.Shutdown();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zib-runner: %s\n", e.what());
        return 1;
    }
}
