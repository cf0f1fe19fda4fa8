/*
 * Describes the content items the backend sends and the state the client adds to them. A
 * CRMContentDTO carries the schedule, filters and counts, and its CrmContent body holds separate
 * parts for sales, announcements and live-ops. An alternate state changes the body through
 * OverrideWithStateData. The types list their JSON fields by hand, so a new member takes part in
 * the JSON only once it is added to its list.
 */
#pragma once

#include "Core/UI/DynamicUIDTO.h"
#include "Core/UI/IDynamicContent.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Object.h"
#include "Platform/Runtime/TimeSpan.h"
#include "TGDataAccess/Models/FilterCondition.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VIDazedize::Managers::CRM {

using FilterCondition = TGDataAccess::Models::FilterCondition;

// The numbers are written out, so reordering the names does not change a value.
enum class CrmType : int {
    None = 0,
    Sale = 1,
    Announcement = 2,
    LiveOps = 3,
    SaleBanner = 4,
    NewBannerBadge = 5
};
// Repeats the enumerators, so a new type goes in here as well as in the enum, and in
// IsCrmOfBannerType if it is a banner.
JSON_ENUM(CrmType, None, Sale, Announcement, LiveOps, SaleBanner, NewBannerBadge)

enum class RelativeStartDateElement : int {
    // Negative, which keeps it apart from the other elements, numbered from 0 up.
    ForFEUse = -1,
    Created = 0,
    LastActive = 1,
    LastPushSent = 2,
    DOB = 3
};
JSON_ENUM(RelativeStartDateElement, ForFEUse, Created, LastActive, LastPushSent, DOB)

// One audience condition; -1 puts it in every group.
struct UserFilter {
    std::string Property;
    // The braces give a filter a definite value even when its condition is never set.
    FilterCondition Condition{};
    std::string Value;
    int Group = -1;

    JSON_FIELDS(UserFilter, Property, Condition, Value, Group)
};

// An alternate presentation: its template replaces the item's while its filters pass.
struct CRMStateData {
    // Off unless the data says otherwise, unlike an item's Active, which starts out true.
    bool Enabled = false;
    std::string Name;
    std::string ContentPrefabAddress;
    // None and an empty list are different values here; code that walks the filters has to test
    // for none first.
    std::optional<std::vector<UserFilter>> Filters;

    JSON_FIELDS(CRMStateData, Enabled, Name, ContentPrefabAddress, Filters)
};

struct UserRelativeDateConfiguration {
    // The element below holds Created even when nothing was configured, so it means something only
    // while this flag is true.
    bool HasRelativeStartDate = false;
    // The member has the same name as its type, so the type is written with its namespace; the
    // body pointers in CrmContent do the same.
    CRM::RelativeStartDateElement RelativeStartDateElement = CRM::RelativeStartDateElement::Created;
    Platform::TimeSpan RelativeDateOffset;
    Platform::TimeSpan Duration;

    JSON_FIELDS(UserRelativeDateConfiguration, HasRelativeStartDate, RelativeStartDateElement,
                RelativeDateOffset, Duration)
};

// A live-op body, also the dynamic-content source its template is filled from.
class LiveOpsCrmContent : public UI::IDynamicContent {
public:
    std::string EntityId;
    std::string EntityName;
    // The spelling matches the JSON key listed in JsonFields. Changing the key would stop existing
    // data from filling this member.
    std::string EnityType;

    const UI::OptionalList<UI::UIElementData>& Texts() const override { return _texts; }
    // Takes the list by value and moves it in, so the whole previous list is replaced and nothing
    // is merged. The other setters work the same way.
    void SetTexts(UI::OptionalList<UI::UIElementData> texts) override { _texts = std::move(texts); }
    const UI::OptionalList<UI::UIElementData>& Images() const override { return _images; }
    void SetImages(UI::OptionalList<UI::UIElementData> images) override { _images = std::move(images); }
    const UI::OptionalList<UI::UIButtonData>& Buttons() const override { return _buttons; }
    void SetButtons(UI::OptionalList<UI::UIButtonData> buttons) override { _buttons = std::move(buttons); }
    // One list under three names: SceneObjects in the interface, _gameObjects as the member and
    // "GameObjects" in the JSON.
    const UI::OptionalList<UI::SceneObjectData>& SceneObjects() const override { return _gameObjects; }
    void SetSceneObjects(UI::OptionalList<UI::SceneObjectData> objects) override {
        _gameObjects = std::move(objects);
    }

    // Written out because the keys differ from the member names, as with "Texts" for _texts. Being
    // a member function, it may point at the private lists.
    static auto JsonFields() {
        return std::make_tuple(::Platform::JsonField("EntityId", &LiveOpsCrmContent::EntityId),
                               ::Platform::JsonField("EntityName", &LiveOpsCrmContent::EntityName),
                               ::Platform::JsonField("EnityType", &LiveOpsCrmContent::EnityType),
                               ::Platform::JsonField("Texts", &LiveOpsCrmContent::_texts),
                               ::Platform::JsonField("Buttons", &LiveOpsCrmContent::_buttons),
                               ::Platform::JsonField("GameObjects", &LiveOpsCrmContent::_gameObjects),
                               ::Platform::JsonField("Images", &LiveOpsCrmContent::_images));
    }

private:
    UI::OptionalList<UI::UIElementData> _texts;
    UI::OptionalList<UI::UIElementData> _images;
    UI::OptionalList<UI::UIButtonData> _buttons;
    UI::OptionalList<UI::SceneObjectData> _gameObjects;
};

// Adds no data of its own, but as a separate type it can sit beside a live-op body in CrmContent.
class AnnouncementCrmContent : public LiveOpsCrmContent {
public:
    // The base's member pointers also work on a derived object, so one field list serves both and
    // a field added there appears here too.
    static auto JsonFields() { return LiveOpsCrmContent::JsonFields(); }
};

struct SaleCrmContent {
    // None when the data has no list, which is not the same as a list with no items.
    std::optional<std::vector<UI::DynamicUIDTO::UITopupContentData>> ContentItems;

    JSON_FIELDS(SaleCrmContent, ContentItems)
};

// The body of a content item.
class CrmContent {
public:
    std::string Title;
    std::string ContentID;
    std::string GroupID;
    std::string PrefabAddress;
    int DelayMs = 0;
    int DataRefreshDelaySeconds = 0;
    // Each of the three parts is null when absent. Nothing here ties them to the item's Type, so
    // test the pointer before using it.
    std::shared_ptr<CRM::SaleCrmContent> SaleCrmContent;
    std::shared_ptr<CRM::AnnouncementCrmContent> AnnouncementCrmContent;
    std::shared_ptr<CRM::LiveOpsCrmContent> LiveOpsCrmContent;
    // Overwritten with the state's name by OverrideWithStateData. Since the name outlives the
    // state, it does not prove that the state's template is still in place.
    std::string CRMState;

    // Applies a state's template and name; none puts the base template back (the name stays).
    void OverrideWithStateData(const CRMStateData* state);

    JSON_FIELDS(CrmContent, Title, ContentID, GroupID, PrefabAddress, DelayMs, DataRefreshDelaySeconds,
                SaleCrmContent, AnnouncementCrmContent, LiveOpsCrmContent, CRMState)

private:
    // The template before any state applied; never in the JSON.
    std::string _basePrefabAddress;
};

// One content item, as the backend sends it, with the display counts the client fills in.
class CRMContentDTO : public Platform::Object {
public:
    std::string Id;
    std::string BroadcastId;
    std::string MinVersion;
    // May be null; DeepCopy then leaves the copy without a body too.
    std::shared_ptr<CrmContent> Content;
    std::optional<std::vector<UserFilter>> UserFilters;
    std::optional<std::vector<CRMStateData>> CRMAlternateStates;
    std::optional<std::vector<std::string>> ActionFilters;
    CrmType Type = CrmType::None;
    int DisplayCount = 0;
    int GlobalDisplayCount = 0;
    int DisplayFrequency = 1;
    int DisplayCooldown = 0;
    int Priority = 0;
    bool PushThisOverCurrentElement = false;
    Platform::DateTime StartDate;
    Platform::DateTime EndDate;
    // Wins over EndDate in DisplayEndDate even when it is the later of the two: with EndDate on
    // day 10 and this on day 12, the answer is day 12. EndDate itself is left as sent.
    std::optional<Platform::DateTime> FEOverridenEndDate;
    // None until set, here and in the three counts below, so a count not yet known can be told
    // from a real 0.
    std::optional<double> FELastSessionCountShown;
    std::optional<std::int64_t> FETotalDisplayCount;
    std::optional<int> FEPopupsShownTodayAmount;
    std::optional<std::int64_t> FETotalDisplayCountForType;
    Platform::TimeSpan RemoveDuration;
    // An item that does not mention it counts as active.
    bool Active = true;
    bool IsLocal = false;
    // Null when the item has no such configuration. DeepCopy gives the copy its own.
    std::shared_ptr<CRM::UserRelativeDateConfiguration> UserRelativeDateConfiguration;

    // The personal end date when the tracking set one, else EndDate.
    Platform::DateTime DisplayEndDate() const { return FEOverridenEndDate ? *FEOverridenEndDate : EndDate; }
    // A copy whose body and lists are the item's own (the body is copied too).
    std::shared_ptr<CRMContentDTO> DeepCopy() const;

    // The FE members are listed as well, so values filled in by the client are written out with
    // the item.
    JSON_FIELDS(CRMContentDTO, Id, BroadcastId, MinVersion, Content, UserFilters, CRMAlternateStates,
                ActionFilters, Type, DisplayCount, GlobalDisplayCount, DisplayFrequency, DisplayCooldown,
                Priority, PushThisOverCurrentElement, StartDate, EndDate, FEOverridenEndDate,
                FELastSessionCountShown, FETotalDisplayCount, FEPopupsShownTodayAmount,
                FETotalDisplayCountForType, RemoveDuration, Active, IsLocal, UserRelativeDateConfiguration)
};

using CRMContentList = std::vector<std::shared_ptr<CRMContentDTO>>;

class CRMUtils {
public:
    // Sale itself is not a banner; only SaleBanner and NewBannerBadge are. A type not named here
    // counts as no banner.
    static bool IsCrmOfBannerType(CrmType type) {
        return type == CrmType::SaleBanner || type == CrmType::NewBannerBadge;
    }
};

} // namespace VIDazedize::Managers::CRM
