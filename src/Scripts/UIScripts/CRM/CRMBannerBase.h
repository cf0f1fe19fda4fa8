#pragma once

#include "Core/UI/DynamicUIContent.h"

#include <memory>
#include <string>

namespace Platform::UI {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace Platform::UI

namespace ZiBPlatform::UI::Utils {
class TimerCounter;
} // namespace ZiBPlatform::UI::Utils

namespace ZiBPlatform::UI::CRM {

enum class CRMBannerType : int { NOT_SET = 0, SMALL = 1, BIG = 2, FULLSIZE = 3 };

// The base of every CRM banner and medallion template: fills itself from its content, reports its display
// and counts down to the content's end. Once the deal has ended it says so and takes no more touches; the
// container removes it later. Owned by its scene object; main thread only.
class CRMBannerBase : public VIDazedize::UI::DynamicUIContent {
public:
    static constexpr const char* DealEndedText = "Deal Ended!";

    // --- set on the template
    std::shared_ptr<Platform::UI::Text> _timerText;
    std::shared_ptr<Platform::UI::CanvasGroup> _canvasGroup;
    // The banner's own button, whose taps the deal's end turns off; may be absent.
    std::shared_ptr<Platform::UI::Button> _button;
    CRMBannerType _bannerType = CRMBannerType::NOT_SET;

    // The content's id; empty without content.
    std::string ContentID() const;
    // The content's priority; 0 without content.
    int Priority() const;
    CRMBannerType BannerType() const noexcept { return _bannerType; }
    bool IsDealEndedSet() const noexcept { return _dealEnded; }
    bool HasContent() const noexcept { return _content != nullptr; }
    const std::shared_ptr<VIDazedize::Managers::CRM::CRMContentDTO>& Content() const noexcept {
        return _content;
    }

    virtual void Init(std::shared_ptr<VIDazedize::Managers::CRM::CRMContentDTO> content);
    virtual void SetDealEnded();
    virtual void HideTimer();
    // Kept for the live-op kinds; a plain banner's time comes from its counter.
    virtual void SetTime() {}

    std::string TypeName() const override { return "VIDazedize.UI.CRM.CRMBannerBase"; }

protected:
    std::shared_ptr<Utils::TimerCounter> GetTimerCounter();

private:
    std::shared_ptr<Utils::TimerCounter> _timerCounter;
    bool _dealEnded = false;
};

class CRMSalesBanner : public CRMBannerBase {
public:
    std::string TypeName() const override { return "VIDazedize.UI.CRM.CRMSalesBanner"; }
};

class CRMSalesMedallion : public CRMBannerBase {
public:
    // Set on the template; no operation reads it.
    std::shared_ptr<Platform::UI::Image> _progressFill;

    std::string TypeName() const override { return "VIDazedize.UI.CRM.CRMSalesMedallion"; }
};

} // namespace ZiBPlatform::UI::CRM
