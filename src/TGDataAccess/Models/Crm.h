#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/TimeSpan.h"
#include "Platform/Runtime/Version.h"
#include "TGDataAccess/Models/ActionButton.h"
#include "TGDataAccess/Models/BaseModel.h"
#include "TGDataAccess/Models/PropertyConditionFilter.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::Models {

// 5 is spelled so; the client names it NewBannerBadge.
enum class CrmType : int {
    None = 0,
    Sale = 1,
    Announcement = 2,
    LiveOps = 3,
    SaleBanner = 4,
    BannerBagde = 5,
};
JSON_ENUM(CrmType, None, Sale, Announcement, LiveOps, SaleBanner, BannerBagde)

enum class RelativeStartDateElement : int {
    ForFEUse = -1,
    Created = 0,
    LastActive = 1,
    LastPushSent = 2,
    DOB = 3,
};
JSON_ENUM(RelativeStartDateElement, ForFEUse, Created, LastActive, LastPushSent, DOB)

enum class CrmLifespan : int {
    None = 0,
    Pre = 1,
    Live = 2,
    Post = 3,
};
JSON_ENUM(CrmLifespan, None, Pre, Live, Post)

enum class CrmTemplateType : int {
    None = 0,
    PreBanner = 1,
    LiveBanner = 2,
    PrePopup = 3,
    LivePopup = 4,
    UserJackpotRoyale = 1000,
};
JSON_ENUM(CrmTemplateType, None, PreBanner, LiveBanner, PrePopup, LivePopup, UserJackpotRoyale)

// A text, or an image whose ContentData is the image key.
struct TextElement {
    std::string ElementId;
    std::string ContentData;

    JSON_RECORD(TextElement, ElementId, ContentData)
};

struct UISceneObject {
    std::string ElementId;
    bool Active = false;

    JSON_RECORD(UISceneObject, ElementId, Active)
};

struct SaleCrmContentItem {
    // Deprecated.
    std::string ContentId;
    std::string TopUpOfferId;
    std::string TopUpOfferGroupCode;
    std::optional<std::vector<::TGDataAccess::Models::TextElement>> Texts;
    std::optional<std::vector<::TGDataAccess::Models::TextElement>> Images;
    std::optional<std::vector<::TGDataAccess::Models::ActionButton>> Buttons;
    std::optional<std::vector<::TGDataAccess::Models::UISceneObject>> GameObjects;

    JSON_RECORD(SaleCrmContentItem, ContentId, TopUpOfferId, TopUpOfferGroupCode, Texts, Images, Buttons,
                GameObjects)
};

struct SaleCrmContent {
    std::optional<std::vector<::TGDataAccess::Models::SaleCrmContentItem>> ContentItems;

    JSON_RECORD(SaleCrmContent, ContentItems)
};

struct AnnouncementCrmContent {
    std::string EntityId;
    std::string Title;
    std::optional<std::vector<::TGDataAccess::Models::TextElement>> Texts;
    std::optional<std::vector<::TGDataAccess::Models::TextElement>> Images;
    std::optional<std::vector<::TGDataAccess::Models::ActionButton>> Buttons;
    std::optional<std::vector<::TGDataAccess::Models::UISceneObject>> GameObjects;

    JSON_RECORD(AnnouncementCrmContent, EntityId, Title, Texts, Images, Buttons, GameObjects)
};

struct LiveOpsCrmContent {
    std::string EntityId;
    std::string EntityName;
    std::string EnityType;
    std::optional<std::vector<::TGDataAccess::Models::TextElement>> Texts;
    std::optional<std::vector<::TGDataAccess::Models::TextElement>> Images;
    std::optional<std::vector<::TGDataAccess::Models::ActionButton>> Buttons;
    std::optional<std::vector<::TGDataAccess::Models::UISceneObject>> GameObjects;

    JSON_RECORD(LiveOpsCrmContent, EntityId, EntityName, EnityType, Texts, Images, Buttons, GameObjects)
};

// The body of a CRM content; the members marked deprecated are carried unchanged.
struct CrmContent {
    // Deprecated.
    std::string Message;
    // Deprecated.
    bool HasCloseButton = false;
    // Deprecated.
    bool IgnorePopupService = false;
    std::string Title;
    // Deprecated.
    std::string CustomImageAddress;
    std::string ContentID;
    std::string PrefabAddress;
    std::string PopupType;
    std::string GroupID;
    int DelayMs = 0;
    int DataRefreshDelaySeconds = 0;
    int Priority = 50;
    ::Platform::TimeSpan RemoveDuration;
    std::shared_ptr<::TGDataAccess::Models::SaleCrmContent> SaleCrmContent;
    std::shared_ptr<::TGDataAccess::Models::AnnouncementCrmContent> AnnouncementCrmContent;
    std::shared_ptr<::TGDataAccess::Models::LiveOpsCrmContent> LiveOpsCrmContent;

    JSON_RECORD(CrmContent, Message, HasCloseButton, IgnorePopupService, Title, CustomImageAddress, ContentID,
                PrefabAddress, PopupType, GroupID, DelayMs, DataRefreshDelaySeconds, Priority, RemoveDuration,
                SaleCrmContent, AnnouncementCrmContent, LiveOpsCrmContent)
};

struct CRMStateData {
    bool Enabled = false;
    std::string Name;
    std::string ContentPrefabAddress;
    std::optional<std::vector<::TGDataAccess::Models::PropertyConditionFilter>> Filters;

    JSON_RECORD(CRMStateData, Enabled, Name, ContentPrefabAddress, Filters)
};

struct UserRelativeDateConfiguration {
    bool HasRelativeStartDate = false;
    ::TGDataAccess::Models::RelativeStartDateElement RelativeStartDateElement{};
    ::Platform::TimeSpan RelativeDateOffset;
    ::Platform::TimeSpan Duration;

    JSON_RECORD(UserRelativeDateConfiguration, HasRelativeStartDate, RelativeStartDateElement,
                RelativeDateOffset, Duration)
};

struct CrmTemplate;
struct Tournament;

// A CRM content as the backend keeps it.
struct Crm : ::TGDataAccess::Models::BaseModel {
    std::string Id;
    std::shared_ptr<::TGDataAccess::Models::CrmContent> Content;
    // The lists are shared by the copies and the templates made from a content, as the body is.
    std::shared_ptr<std::vector<::TGDataAccess::Models::PropertyConditionFilter>> UserFilters =
        std::make_shared<std::vector<::TGDataAccess::Models::PropertyConditionFilter>>();
    std::shared_ptr<std::vector<::TGDataAccess::Models::CRMStateData>> CRMAlternateStates;
    std::shared_ptr<std::vector<std::string>> ActionFilters;
    ::TGDataAccess::Models::CrmType Type = ::TGDataAccess::Models::CrmType::None;
    int DisplayCount = 0;
    int GlobalDisplayCount = 0;
    int DisplayFrequency = 1;
    int DisplayCooldown = 0;
    int Priority = 0;
    int ClaimAllowance = 0;
    std::string ClaimCode;
    ::Platform::DateTime StartDate;
    ::Platform::DateTime EndDate;
    bool Active = true;
    std::shared_ptr<::TGDataAccess::Models::UserRelativeDateConfiguration> UserRelativeDateConfiguration;
    std::optional<::Platform::Version> MinVersion;
    std::optional<::Platform::Version> MaxVersion;
    std::string UserId;
    std::string BroadcastId;

    Crm() = default;
    Crm(::TGDataAccess::Models::CrmType type, int displayCount, int displayFrequency, int displayCooldown,
        int priority, ::Platform::DateTime startDate, ::Platform::DateTime endDate);
    // The content of a tournament's phase: the template's audience, counts and body (the body object is the
    // template's own, so the phase's changes show there too), dated and pointed at the tournament.
    Crm(const CrmTemplate& crmTemplate, const Tournament& tournament,
        ::TGDataAccess::Models::CrmLifespan lifespan);
    Crm(const Crm&) = default;
    Crm& operator=(const Crm&) = default;
    virtual ~Crm() = default;

    // A member-wise copy: lists and the body are shared.
    std::shared_ptr<Crm> ShallowCopy() const { return std::make_shared<Crm>(*this); }
    // A new content mapped from the template, member by member.
    static std::shared_ptr<Crm> CrmFromTemplate(const CrmTemplate& crmTemplate);

    JSON_RECORD_DERIVED(Crm, ::TGDataAccess::Models::BaseModel, Id, Content, UserFilters, CRMAlternateStates,
                        ActionFilters, Type, DisplayCount, GlobalDisplayCount, DisplayFrequency,
                        DisplayCooldown, Priority, ClaimAllowance, ClaimCode, StartDate, EndDate, Active,
                        UserRelativeDateConfiguration, MinVersion, MaxVersion, UserId, BroadcastId)
};

// A reusable CRM content.
struct CrmTemplate : ::TGDataAccess::Models::Crm {
    ::TGDataAccess::Models::CrmTemplateType TemplateType = ::TGDataAccess::Models::CrmTemplateType::None;

    CrmTemplate() = default;
    // A template copied from the content; its identity, claim code, personal window, top version, user and
    // broadcast stay behind. Lists and the body are shared.
    CrmTemplate(const Crm& crm, ::TGDataAccess::Models::CrmTemplateType templateType);

    // A template mapped from the content, with the given type.
    static std::shared_ptr<CrmTemplate> GetFromCRM(const Crm& crm, CrmTemplateType templateType);
    // A new content mapped from this template.
    std::shared_ptr<Crm> CreateCrm() const;

    JSON_RECORD_DERIVED(CrmTemplate, ::TGDataAccess::Models::Crm, TemplateType)
};

} // namespace TGDataAccess::Models

namespace TGDataAccess::Models {

// One user's displays of one content.
struct CrmUserHistory : ::TGDataAccess::Models::BaseModel {
    std::string Id;
    std::string UserId;
    std::string CrmId;
    int DisplayCount = 0;
    ::Platform::DateTime LastDisplayDate;

    JSON_RECORD_DERIVED(CrmUserHistory, ::TGDataAccess::Models::BaseModel, Id, UserId, CrmId, DisplayCount,
                        LastDisplayDate)
};

// One user's claim of a content's offer.
struct CrmUserClaimHistory : ::TGDataAccess::Models::BaseModel {
    std::string Id;
    std::string UserId;
    std::string CrmId;
    ::Platform::DateTime Date;
    std::string TopUpOfferId;
    std::string TopUpOfferGroupCode;

    JSON_RECORD_DERIVED(CrmUserClaimHistory, ::TGDataAccess::Models::BaseModel, Id, UserId, CrmId, Date,
                        TopUpOfferId, TopUpOfferGroupCode)
};

} // namespace TGDataAccess::Models
