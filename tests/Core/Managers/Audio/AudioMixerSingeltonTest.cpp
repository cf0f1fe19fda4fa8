/*
 * Creates two holder components in turn and checks which one the static accessor returns: none,
 * the first, the second, then none again. The steps share that one static, so their order matters:
 * the older object has to be destroyed while the newer one is alive, or the test would not show
 * that an older holder's end leaves the accessor alone.
 */
#include "Core/Managers/Audio/AudioMixerSingelton.h"
#include "Core/CoreTestFixture.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Scene/SceneObject.h"

#include <gtest/gtest.h>

using namespace Platform;

using AudioMixerSingeltonTest = CoreTests::CoreTestFixture;

TEST_F(AudioMixerSingeltonTest, HoldsTheHolderThatWokeLastUntilItIsDestroyed) {
    EXPECT_EQ(AudioMixerSingelton::Instance(), nullptr);
    auto first = SceneObject::Create("Mixer")->AddComponent<AudioMixerSingelton>();
    first->MasterAudioMixer =
        std::make_shared<AudioMixer>("TalvirAudioMixer", std::vector<AudioMixer::Group>{});
    EXPECT_EQ(AudioMixerSingelton::Instance(), first);
    EXPECT_EQ(AudioMixerSingelton::Instance()->MasterAudioMixer->name(), "TalvirAudioMixer");

    auto second = SceneObject::Create("Mixer 2")->AddComponent<AudioMixerSingelton>();
    EXPECT_EQ(AudioMixerSingelton::Instance(), second);
    DestroyImmediate(first->gameObject());
    EXPECT_EQ(AudioMixerSingelton::Instance(), second) << "an older holder's end leaves the newer in place";
    DestroyImmediate(second->gameObject());
    EXPECT_EQ(AudioMixerSingelton::Instance(), nullptr);
}
