#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Platform {

// The native banner close-button plug-in, reached by its class name as the engine reaches a native class:
// two static operations, "showCloseButton" (a size) and "hideCloseButton", and a message back to the
// application when the button is pressed. The local plug-in draws a small square button over the banner's
// top right corner while shown. Main thread only.
class BannerCloseButton {
public:
    static constexpr const char* ShowCloseButton = "showCloseButton";
    static constexpr const char* HideCloseButton = "hideCloseButton";

    virtual ~BannerCloseButton() = default;

    // Calls a static operation; false for an unknown one.
    virtual bool CallStatic(const std::string& method, std::optional<int> size = std::nullopt) = 0;
    // Where the plug-in delivers a press (its text argument is ignored by the game).
    virtual void SetPressReceiver(std::function<void(const std::string&)> receiver) = 0;

    // The plug-in class of that name; none when no such class exists (the manager logs it and goes on).
    static std::shared_ptr<BannerCloseButton> LoadClass(const std::string& className);
    // The class name the local plug-in answers to.
    static constexpr const char* LocalClassName = "com.zib.ads.BannerCloseButton";
    // Replaces what LoadClass gives for the local class name (tests); none: a new local plug-in each time.
    static void SetLocalForTests(std::shared_ptr<BannerCloseButton> plugin);
};

class LocalBannerCloseButton : public BannerCloseButton {
public:
    bool CallStatic(const std::string& method, std::optional<int> size = std::nullopt) override;
    void SetPressReceiver(std::function<void(const std::string&)> receiver) override;

    bool Visible() const noexcept { return _visible; }
    int Size() const noexcept { return _size; }
    int ShowCalls() const noexcept { return _showCalls; }
    int HideCalls() const noexcept { return _hideCalls; }
    // A touch on the button: delivered only while it is shown.
    bool Press();
    // Whether a touch at (x, y), in pixels from the top left of a screen of that size with a banner of that
    // height at its bottom centre, lands on the button.
    bool HitTest(float x, float y, float screenWidth, float screenHeight, float bannerHeight) const;

private:
    std::function<void(const std::string&)> _receiver;
    bool _visible = false;
    int _size = 0;
    int _showCalls = 0;
    int _hideCalls = 0;
};

} // namespace Platform
