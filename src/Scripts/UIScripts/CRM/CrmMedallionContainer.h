#pragma once

#include "Core/Managers/CRM/CRMContentDTO.h"
#include "Core/Managers/EventManager/EventComponent.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
} // namespace Platform

namespace VIDazedize::Managers::CRM {
class CRMUserFilterUtils;
} // namespace VIDazedize::Managers::CRM

namespace ZiBPlatform::UI::CRM {

class CRMBannerBase;

// The lobby's CRM banners: the banner-type contents whose filters pass, each made from its template into
// the small or the large area, ordered by priority, its deal marked ended at its end date and the banner
// removed once its remove time has passed. Owned by its scene object; main thread only.
class CrmMedallionContainer : public VIDazedize::Managers::EventComponent {
public:
    static constexpr double CheckIntervalSeconds = 0.5;

    // --- set in the layout
    std::shared_ptr<Platform::SceneObject> _largeContainer;
    std::shared_ptr<Platform::SceneObject> _smallContainer;

    CrmMedallionContainer();
    ~CrmMedallionContainer() override;

    // A content update with this list (null logs and does nothing).
    void UpdateContent(const std::shared_ptr<VIDazedize::Managers::CRM::CRMContentList>& list);
    // One pass of the time check.
    void CheckTimes();
    // Orders a container's banners by priority, highest first, after its other children.
    static void SortContainer(const std::shared_ptr<Platform::SceneObject>& container);

    const VIDazedize::Managers::CRM::CRMContentList& CompleteList() const noexcept { return _completeList; }
    const std::vector<std::shared_ptr<CRMBannerBase>>& BannerInstances() const noexcept {
        return _bannerInstances;
    }
    std::shared_ptr<CRMBannerBase> BannerFor(const std::string& contentID) const;

    std::string TypeName() const override { return "VIDazedize.UI.CRM.CrmMedallionContainer"; }

protected:
    void RegisterEventDTOs() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static Platform::Task<> TimeCheckRoutine(std::weak_ptr<CrmMedallionContainer> weakSelf,
                                             Platform::CancellationToken token);
    static Platform::Task<> CreateBanner(std::weak_ptr<CrmMedallionContainer> weakSelf,
                                         std::shared_ptr<VIDazedize::Managers::CRM::CRMContentDTO> content);
    void StartBannerCreation(const std::shared_ptr<VIDazedize::Managers::CRM::CRMContentDTO>& content);
    void OnCRMDataReceived(const Platform::ArgsPtr& args);
    void OnCRMDataRenewed(const Platform::ArgsPtr& args);
    void RequestContent();
    void DropDeadCacheEntries();
    void DestroyBanner(const std::shared_ptr<CRMBannerBase>& banner);
    void SortBothIfMarked();
    std::weak_ptr<CrmMedallionContainer> Weak();

    std::optional<Platform::CancellationTokenSource> _timerRoutine;
    // Never emptied: a content record gets one creation attempt in the container's life.
    std::vector<std::shared_ptr<VIDazedize::Managers::CRM::CRMContentDTO>> _instantiatingList;
    VIDazedize::Managers::CRM::CRMContentList _completeList;
    std::map<std::string, std::weak_ptr<CRMBannerBase>> _bannerCache;
    std::vector<std::shared_ptr<CRMBannerBase>> _bannerInstances;
    std::unique_ptr<VIDazedize::Managers::CRM::CRMUserFilterUtils> _userFilters;
    bool _dataInitialised = false;
    bool _reSort = false;
};

} // namespace ZiBPlatform::UI::CRM
