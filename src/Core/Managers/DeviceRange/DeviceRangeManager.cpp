/*
 * Works out the performance tier during Initialize and keeps it in _deviceRange, from which the
 * bus request is answered without measuring again. The settings are fetched over the bus first,
 * because they hold both the switch and the memory thresholds. A failed measurement is logged and
 * start-up still completes; missing settings end it with an error instead.
 */
#include "Core/Managers/DeviceRange/DeviceRangeManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Loop/Application.h"
#include "Platform/Loop/SystemInfo.h"
#include "Platform/Runtime/Exceptions.h"

#include <fmt/format.h>

namespace VIDazedize::Managers::DeviceRange {

using Events::CoreEvents;

void DeviceRangeManager::RegisterEvents() {
    RegisterEventDTOs({}, {EventDTO(std::string(CoreEvents::DeviceRange::Request_GetDeviceRange.Text()),
                                    RequestHandler::Bind(this, &DeviceRangeManager::GetDeviceRange))});
}

void DeviceRangeManager::Initialize() {
    _settings = EventManager::Instance().Request<std::shared_ptr<Settings::DeviceRangeSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetDeviceRangeSettingsBase);
    if (!_settings) {
        Utils::CustomLogger::LogError(this, "DeviceRangeSettings not found!");
        OnInitializeError(1, ManagerErrorTypes::Default);
        return;
    }
    if (_settings->DeviceRangeEnabled) {
        try {
            // Assigned only if the call returns, so an exception leaves the Medium that the field
            // starts with.
            _deviceRange = GetDeviceRangeBasedOnMemory();
        } catch (...) {
            Utils::CustomLogger::LogError(
                this, fmt::format("An exception occurred while getting the device range. Exception: {0}",
                                  Platform::DescribeException(std::current_exception())));
        }
    }
    OnInitializeComplete();
}

DeviceRange DeviceRangeManager::GetDeviceRangeBasedOnMemory() {
    const auto* app = Platform::Application::TryCurrent();
    if (!app || app->platform() != Platform::RuntimePlatform::Android) {
        return DeviceRange::High;
    }
    // Stands in when the method is called before Initialize has fetched the settings.
    const Settings::DeviceRangeSettingsBase defaults;
    const auto& settings = _settings ? *_settings : defaults;
    const int megabytes = Platform::SystemInfo::systemMemorySize();
    // Both comparisons are strict. With thresholds of 2000 and 4000, for example, 1999 is Low,
    // 2000 is Medium and 4000 is High.
    if (megabytes < settings.AndroidLowMemoryThreshold) {
        return DeviceRange::Low;
    }
    if (megabytes < settings.AndroidMediumMemoryThreshold) {
        return DeviceRange::Medium;
    }
    return DeviceRange::High;
}

Platform::Value DeviceRangeManager::GetDeviceRange(const Platform::ArgsPtr& /*args*/) {
    return Platform::Value(_deviceRange);
}

} // namespace VIDazedize::Managers::DeviceRange
