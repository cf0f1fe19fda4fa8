/*
 * Hands out the close-button plug-in by class name and models the button locally. CallStatic sets
 * the visibility and size that Press and HitTest then go by, and writes each accepted call to the
 * SDK event sink.
 */
#include "Platform/Sdk/BannerCloseButton.h"

#include "Platform/Json/JsonValue.h"
#include "Platform/Sdk/SdkEventSink.h"

namespace Platform {

namespace {

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

// Returns a reference to the shared slot, so callers must hold Lock() while they read or assign
// it.
std::shared_ptr<BannerCloseButton>& LocalForTests() {
    static std::shared_ptr<BannerCloseButton> plugin;
    return plugin;
}

} // namespace

std::shared_ptr<BannerCloseButton> BannerCloseButton::LoadClass(const std::string& className) {
    if (className != LocalClassName) {
        return nullptr;
    }
    std::lock_guard guard(Lock());
    if (LocalForTests()) {
        return LocalForTests();
    }
    return std::make_shared<LocalBannerCloseButton>();
}

void BannerCloseButton::SetLocalForTests(std::shared_ptr<BannerCloseButton> plugin) {
    std::lock_guard guard(Lock());
    LocalForTests() = std::move(plugin);
}

bool LocalBannerCloseButton::CallStatic(const std::string& method, std::optional<int> size) {
    JsonValue data = JsonValue::MakeObject();
    if (method == ShowCloseButton) {
        _visible = true;
        // A show without a size keeps the last one, which hiding leaves in place; before any size
        // was given that is 0.
        _size = size.value_or(_size);
        ++_showCalls;
        data.Append("size", _size);
    } else if (method == HideCloseButton) {
        _visible = false;
        ++_hideCalls;
    } else {
        return false;
    }
    SdkEventSink::Write("BannerCloseButton", method, std::move(data));
    return true;
}

void LocalBannerCloseButton::SetPressReceiver(std::function<void(const std::string&)> receiver) {
    _receiver = std::move(receiver);
}

bool LocalBannerCloseButton::Press() {
    if (!_visible || !_receiver) {
        return false;
    }
    _receiver("pressed");
    return true;
}

// The square ends at the screen's right edge and sits on the banner's top edge, borders included.
// With a 1080 by 1920 screen, a banner of 150 and size 60, it covers x 1020 to 1080 and y 1710 to
// 1770.
bool LocalBannerCloseButton::HitTest(float x, float y, float screenWidth, float screenHeight,
                                     float bannerHeight) const {
    if (!_visible) {
        return false;
    }
    const float size = static_cast<float>(_size);
    const float right = screenWidth;
    const float top = screenHeight - bannerHeight - size;
    return x >= right - size && x <= right && y >= top && y <= top + size;
}

} // namespace Platform
