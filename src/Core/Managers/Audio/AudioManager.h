#pragma once

#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/Audio/VolumeType.h"
#include "Core/Managers/BaseManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/TalvirUtils/SerializedDictionary.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/Task.h"

#include <memory>

namespace Platform {
class AudioMixer;
class SoundEvent;
class Transform;
} // namespace Platform

namespace VIDazedize::Managers::Audio {

// Plays the game's sounds and music. A sound is asked for by its AudioTypeId on the bus; its sound event is
// loaded through the assets manager under the id's name on first use, kept, and played on the anchor
// "AudioTransform" under the main camera. The music and sound-effect levels (0 to 1) drive the mixer's two
// decibel parameters; they are stored in the saved record only on the save key.
//
// Main thread only. Plays are not awaited by their callers; a load still running when the manager is
// disposed plays nothing.
class AudioManager : public BaseManager {
public:
    static constexpr const char* MixerKey = "TalvirAudioMixer";
    static constexpr const char* MusicVolumeParameter = "MusicVolume";
    static constexpr const char* SFXVolumeParameter = "SFXVolume";
    static constexpr const char* AnchorName = "AudioTransform";

    int ErrorCode() const override { return ManagerErrorCodes::AudioManager; }

    // The mixer value of a level: -80 dB below 0.02 (compared in double precision, so the float nearest
    // 0.02 is below it), else 20 log10(level).
    static float LevelToDecibels(float level);

    // The anchor the sounds play on; null before start-up or once its object is gone.
    std::shared_ptr<Platform::Transform> AudioTransform() const { return _audioTransform.lock(); }

protected:
    void RegisterEvents() override;
    void Initialize() override;

private:
    static Platform::Task<> InitializeAsync(std::shared_ptr<AudioManager> self);
    static Platform::Task<> AudioPlay(std::shared_ptr<AudioManager> self, Settings::Audio::AudioTypeId id);
    static Platform::Task<std::shared_ptr<Platform::SoundEvent>> LoadAsset(std::shared_ptr<AudioManager> self,
                                                                           Settings::Audio::AudioTypeId id);

    void SetAudioVolume(VolumeType type, float level);
    void SaveVolumeSettings();
    Platform::Value GetAudioVolume(VolumeType type) const;
    void StopMusic();

    void OnPlayAudio(const Platform::ArgsPtr& args);
    void OnStopMusic(const Platform::ArgsPtr& args);
    void OnAudioVolume(const Platform::ArgsPtr& args);
    void OnSaveVolumeSettings(const Platform::ArgsPtr& args);
    Platform::Value OnRequestAudioVolume(const Platform::ArgsPtr& args);

    Utils::SerializedDictionary<Settings::Audio::AudioTypeId, std::shared_ptr<Platform::SoundEvent>>
        _audioCache;
    std::weak_ptr<Platform::Transform> _audioTransform;
    float _musicVolume = 0;
    float _sfxVolume = 0;
    std::shared_ptr<Platform::AudioMixer> _audioMixer;
    std::shared_ptr<Platform::SoundEvent> _currentMusic;
};

} // namespace VIDazedize::Managers::Audio
