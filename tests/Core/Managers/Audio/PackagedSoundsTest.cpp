/*
 * Reads the packaged sound events and the mixer description and checks them against the ids and
 * keys the audio manager uses, so a missing, misnamed or malformed asset fails here. The first
 * test turns sound ids into file paths and parsed events; the second parses the mixer alone.
 */
#include "Core/Managers/Audio/AudioManager.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/SoundEvent.h"
#include "Platform/Storage/PackagedAssets.h"

#include <gtest/gtest.h>
#include <string>

using namespace Platform;
using VIDazedize::Managers::Audio::AudioManager;
using VIDazedize::Settings::Audio::AudioTypeId;
using VIDazedize::Settings::Audio::ToString;

TEST(PackagedSounds, EverySoundIdHasAnEventFileNamedForItThatReads) {
    // The walk relies on ids running without gaps from 1 to SFX_Pachinko_Win. An id added after
    // that one goes unchecked until the bound moves.
    for (int value = 1; value <= static_cast<int>(AudioTypeId::SFX_Pachinko_Win); ++value) {
        const auto id = static_cast<AudioTypeId>(value);
        const std::string key = ToString(id);
        std::shared_ptr<SoundEvent> event;
        // The assertion is fatal because event stays null when reading or parsing throws, and the
        // checks below dereference it.
        ASSERT_NO_THROW(event =
                            SoundEvent::Parse(PackagedAssets::ReadAllText("Audio/Events/" + key + ".json")))
            << key;
        EXPECT_EQ(event->name(), key);
        const bool music = id == AudioTypeId::Music_Game || id == AudioTypeId::Music_Lobby;
        // Compared for equality, so a sound effect marked as looping fails just as a music track
        // that does not loop.
        EXPECT_EQ(event->loop(), music) << key;
        if (music) {
            EXPECT_EQ(event->group(), AudioGroup::Music) << key;
            EXPECT_GT(event->crossfade(), 0.0f) << key << " crossfades over the music playing";
            EXPECT_GT(event->fadeOut(), 0.0f) << key << " fades out on the stop key";
            EXPECT_GE(event->clips().front()->length(), 2.0) << key << " is a loop of a few seconds";
        }
        for (const auto& clip : event->clips()) {
            EXPECT_EQ(clip->sourceFormat(), (AudioFormat{22050, 1})) << clip->name();
            EXPECT_LE(clip->length(), 5.0) << clip->name();
        }
    }
}

TEST(PackagedSounds, TheMixerExposesTheTwoLevelsOfTheManager) {
    const auto mixer = AudioMixer::Parse(PackagedAssets::ReadAllText("Audio/TalvirAudioMixer.json"));
    EXPECT_EQ(mixer->name(), AudioManager::MixerKey);
    float decibels = 1;
    EXPECT_TRUE(mixer->GetFloat(AudioManager::MusicVolumeParameter, decibels));
    EXPECT_TRUE(mixer->GetFloat(AudioManager::SFXVolumeParameter, decibels));
    ASSERT_EQ(mixer->groups().size(), 2u);
    EXPECT_NE(mixer->groups()[0].group, mixer->groups()[1].group);
}
