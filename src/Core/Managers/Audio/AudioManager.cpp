#include "Core/Managers/Audio/AudioManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/SoundEvent.h"
#include "Platform/Render/Camera.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace VIDazedize::Managers::Audio {

using Events::CoreEvents;
using LocalSession::PersistentUserDataDTO;
using Settings::Audio::AudioTypeId;
using Utils::CustomLogger;
using Utils::Extensions;

float AudioManager::LevelToDecibels(float level) {
    if (static_cast<double>(level) < 0.02) {
        return -80.0f;
    }
    return static_cast<float>(20.0 * std::log10(static_cast<double>(level)));
}

void AudioManager::RegisterEvents() {
    RegisterEventDTOs({ListenerEventDTO(std::string(CoreEvents::Audio::Trigger_AudioPlay.Text()),
                                        EventListener::Bind(this, &AudioManager::OnPlayAudio)),
                       ListenerEventDTO(std::string(CoreEvents::Audio::Trigger_StopMusic.Text()),
                                        EventListener::Bind(this, &AudioManager::OnStopMusic)),
                       ListenerEventDTO(std::string(CoreEvents::Audio::Trigger_SetAudioVolume.Text()),
                                        EventListener::Bind(this, &AudioManager::OnAudioVolume)),
                       ListenerEventDTO(std::string(CoreEvents::Audio::Trigger_SaveVolumeSettings.Text()),
                                        EventListener::Bind(this, &AudioManager::OnSaveVolumeSettings))},
                      {EventDTO(std::string(CoreEvents::Audio::Request_AudioVolume.Text()),
                                RequestHandler::Bind(this, &AudioManager::OnRequestAudioVolume))});
}

void AudioManager::Initialize() {
    InitializeAsync(std::static_pointer_cast<AudioManager>(shared_from_this())).Forget();
}

Platform::Task<> AudioManager::InitializeAsync(std::shared_ptr<AudioManager> self) {
    std::exception_ptr failure;
    try {
        const auto camera = Platform::Camera::main();
        if (!camera) {
            CustomLogger::LogError(self.get(), "No main camera found");
            self->OnInitializeError(0, ManagerErrorTypes::Default);
            co_return;
        }
        const auto anchor = Platform::SceneObject::Create(AnchorName, &camera->transform());
        anchor->transform().SetLocalPosition(Platform::Vector3::zero());
        self->_audioTransform =
            std::static_pointer_cast<Platform::Transform>(anchor->transform().SharedFromThis());

        auto& bus = EventManager::Instance();
        const auto record = bus.Request<std::shared_ptr<PersistentUserDataDTO>>(
            CoreEvents::PersistentUserData::Request_GetPUDObject);
        auto load = bus.AsyncRequest(CoreEvents::Assets::Request_LoadAssetByKeyAsync,
                                     Platform::Args::Of(std::string(MixerKey)));
        const Platform::Value mixer = co_await load;
        if (self->IsDisposed()) {
            co_return;
        }
        std::shared_ptr<Platform::AudioMixer> loaded;
        self->_audioMixer = mixer.TryGet(loaded) ? loaded : nullptr;
        if (!record) {
            throw Platform::NullReferenceException("The saved record is missing.");
        }
        self->SetAudioVolume(VolumeType::Music, record->AMV);
        self->SetAudioVolume(VolumeType::SFX, record->ASXV);
        self->OnInitializeComplete();
    } catch (const Platform::OperationCanceledException&) {
        // The load was given up (a restart or a shutdown): not a failure of this manager.
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        self->OnInitializeException("AudioManager", failure);
    }
}

void AudioManager::SetAudioVolume(VolumeType type, float level) {
    // A level that is not a number (a damaged saved record) counts as silence.
    level = std::isnan(level) ? 0.0f : std::clamp(level, 0.0f, 1.0f);
    const char* parameter = nullptr;
    switch (type) {
    case VolumeType::Music:
        _musicVolume = level;
        parameter = MusicVolumeParameter;
        break;
    case VolumeType::SFX:
        _sfxVolume = level;
        parameter = SFXVolumeParameter;
        break;
    default:
        return;
    }
    if (!_audioMixer) {
        throw Platform::NullReferenceException("The audio mixer is missing.");
    }
    _audioMixer->SetFloat(parameter, LevelToDecibels(level));
}

void AudioManager::SaveVolumeSettings() {
    auto& bus = EventManager::Instance();
    const auto record = bus.Request<std::shared_ptr<PersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
    if (!record) {
        CustomLogger::LogError(this, "The levels cannot be saved: the saved record is missing.");
        return;
    }
    record->AMV = _musicVolume;
    record->ASXV = _sfxVolume;
    bus.Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
}

Platform::Value AudioManager::GetAudioVolume(VolumeType type) const {
    switch (type) {
    case VolumeType::Music:
        return Platform::Value(_musicVolume);
    case VolumeType::SFX:
        return Platform::Value(_sfxVolume);
    default:
        return Platform::Value(0);
    }
}

void AudioManager::StopMusic() {
    if (!_currentMusic) {
        return;
    }
    if (const auto anchor = _audioTransform.lock()) {
        _currentMusic->Stop(*anchor, true);
    }
}

Platform::Task<> AudioManager::AudioPlay(std::shared_ptr<AudioManager> self, AudioTypeId id) {
    try {
        std::shared_ptr<Platform::SoundEvent> event;
        if (const auto cached = self->_audioCache.find(id); cached != self->_audioCache.end()) {
            event = cached->second;
        } else {
            auto load = LoadAsset(self, id);
            event = co_await load;
            if (self->IsDisposed()) {
                co_return;
            }
        }
        if (id == AudioTypeId::Music_Game || id == AudioTypeId::Music_Lobby) {
            self->_currentMusic = event;
        }
        if (event) {
            if (const auto anchor = self->_audioTransform.lock()) {
                event->Play(*anchor);
            }
        }
    } catch (const Platform::OperationCanceledException&) {
        // The load was given up: nothing to play.
    } catch (const std::exception& e) {
        CustomLogger::LogException(self.get(), e);
    }
}

Platform::Task<std::shared_ptr<Platform::SoundEvent>>
AudioManager::LoadAsset(std::shared_ptr<AudioManager> self, AudioTypeId id) {
    const std::string key = Settings::Audio::ToString(id);
    auto& bus = EventManager::Instance();
    if (!bus.Request<bool>(CoreEvents::Assets::Request_IsAssetAvailable, key)) {
        CustomLogger::LogError(self.get(), "Cannot play audio '" + key + "' as it doesn't exist");
        co_return nullptr;
    }
    auto load = bus.AsyncRequest(CoreEvents::Assets::Request_LoadAssetByKeyAsync, Platform::Args::Of(key));
    const Platform::Value loaded = co_await load;
    std::shared_ptr<Platform::SoundEvent> event;
    if (!loaded.TryGet(event)) {
        event = nullptr;
    }
    // An empty result is kept too: that id stays silent without another load.
    self->_audioCache[id] = event;
    co_return event;
}

void AudioManager::OnPlayAudio(const Platform::ArgsPtr& args) {
    AudioTypeId id{};
    try {
        id = Extensions::GetNextArgAndDispose<AudioTypeId>(args);
    } catch (const std::exception& e) {
        CustomLogger::LogException(this, e);
        return;
    }
    AudioPlay(std::static_pointer_cast<AudioManager>(shared_from_this()), id).Forget();
}

void AudioManager::OnStopMusic(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    StopMusic();
}

void AudioManager::OnAudioVolume(const Platform::ArgsPtr& args) {
    const auto type = Extensions::GetNextArg<VolumeType>(args);
    const auto level = Extensions::GetNextArgAndDispose<float>(args);
    SetAudioVolume(type, level);
}

void AudioManager::OnSaveVolumeSettings(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    SaveVolumeSettings();
}

Platform::Value AudioManager::OnRequestAudioVolume(const Platform::ArgsPtr& args) {
    return GetAudioVolume(Extensions::GetNextArgAndDispose<VolumeType>(args));
}

} // namespace VIDazedize::Managers::Audio
