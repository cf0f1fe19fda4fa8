/*
 * Builds CRM contents from templates and templates from contents, in two ways. The constructors
 * copy a hand-written list of members, while the static and member factories leave the choice of
 * members to the AutoMapper configuration. The tournament constructor goes further and gives the
 * copy the dates, titles and button events of one phase. Filters and body are held through shared
 * pointers, so copying them in a constructor copies the pointer and not the data.
 */
#include "TGDataAccess/Models/Crm.h"

#include "TGDataAccess/AutoMapperConfig.h"
#include "TGDataAccess/Models/Tournament.h"

namespace TGDataAccess::Models {

// Members not listed keep their in-class defaults: Active is true, UserFilters is an empty list
// and not null, and Content is null. The values are stored unchecked.
Crm::Crm(CrmType type, int displayCount, int displayFrequency, int displayCooldown, int priority,
         ::Platform::DateTime startDate, ::Platform::DateTime endDate)
    : Type(type), DisplayCount(displayCount), DisplayFrequency(displayFrequency),
      DisplayCooldown(displayCooldown), Priority(priority), StartDate(startDate), EndDate(endDate) {}

// Handles the Pre and Live phases. With None or Post neither branch runs, so the copied members
// stand but both dates keep their default values and the body is not pointed at the tournament.
Crm::Crm(const CrmTemplate& crmTemplate, const Tournament& tournament, CrmLifespan lifespan) {
    // Read once so that Created, LastUpdated and the start of a Pre content hold exactly the same
    // instant.
    const auto now = ::Platform::DateTime::UtcNow();
    Created = now;
    LastUpdated = now;
    Active = true;
    // Replaces the pointer, so UserFilters below also loses its default empty list and becomes
    // null if the template's is null.
    ActionFilters = crmTemplate.ActionFilters;
    UserFilters = crmTemplate.UserFilters;
    Type = crmTemplate.Type;
    DisplayCount = crmTemplate.DisplayCount;
    GlobalDisplayCount = crmTemplate.GlobalDisplayCount;
    DisplayFrequency = crmTemplate.DisplayFrequency;
    DisplayCooldown = crmTemplate.DisplayCooldown;
    Priority = crmTemplate.Priority;
    ClaimAllowance = crmTemplate.ClaimAllowance;
    Content = crmTemplate.Content;
    MinVersion = crmTemplate.MinVersion;
    // Selects between two families of names. "HighScore" gives the title HighScoreTournament and,
    // before the start, the event HighScoreTournamentPREPopup; any other value gives
    // CrownTournament and TournamentPREPopup, with no "Crown" in the event.
    const bool highScore = tournament.PointsType == "HighScore";
    if (lifespan == CrmLifespan::Pre) {
        // The Pre window ends where the Live one begins. Built at 10:00 for a tournament running
        // from 12:00 to 18:00, Pre covers 10:00 to 12:00 and Live covers 12:00 to 18:00.
        StartDate = now;
        EndDate = tournament.StartDate;
        // Both pointers may be null. A template with another kind of body still gets its dates,
        // but its body is left as it is.
        if (Content && Content->AnnouncementCrmContent) {
            auto& announcement = *Content->AnnouncementCrmContent;
            announcement.EntityId = tournament.Id;
            announcement.Title = highScore ? "HighScoreTournament" : "CrownTournament";
            if (announcement.Buttons) {
                // Every button gets the same event, replacing whatever argument the template gave
                // it. The reference is needed for the change to stay in the list.
                for (auto& button : *announcement.Buttons) {
                    button.EventArgs = highScore ? "HighScoreTournamentPREPopup" : "TournamentPREPopup";
                }
            }
        }
    } else if (lifespan == CrmLifespan::Live) {
        StartDate = tournament.StartDate;
        EndDate = tournament.EndDate;
        // Live looks only at the live-ops body, so an announcement body is not retitled in this
        // phase.
        if (Content && Content->LiveOpsCrmContent) {
            auto& liveOps = *Content->LiveOpsCrmContent;
            liveOps.EntityId = tournament.Id;
            liveOps.EntityName = highScore ? "HighScoreTournament" : "CrownTournament";
            if (liveOps.Buttons) {
                for (auto& button : *liveOps.Buttons) {
                    button.EventArgs = highScore ? "HighScoreTournamentPopup" : "TournamentPopup";
                }
            }
        }
    }
}

// Copies member by member, dates and creation time included, so the template keeps the content's
// times and not the current one. A member added to Crm must be added here too, or it silently
// keeps its default.
CrmTemplate::CrmTemplate(const Crm& crm, CrmTemplateType templateType) {
    TemplateType = templateType;
    Created = crm.Created;
    LastUpdated = crm.LastUpdated;
    Active = crm.Active;
    ActionFilters = crm.ActionFilters;
    UserFilters = crm.UserFilters;
    Type = crm.Type;
    DisplayCount = crm.DisplayCount;
    GlobalDisplayCount = crm.GlobalDisplayCount;
    DisplayFrequency = crm.DisplayFrequency;
    DisplayCooldown = crm.DisplayCooldown;
    Priority = crm.Priority;
    ClaimAllowance = crm.ClaimAllowance;
    Content = crm.Content;
    CRMAlternateStates = crm.CRMAlternateStates;
    MinVersion = crm.MinVersion;
    StartDate = crm.StartDate;
    EndDate = crm.EndDate;
}

std::shared_ptr<Crm> Crm::CrmFromTemplate(const CrmTemplate& crmTemplate) {
    // AutoMapperConfig decides which members carry over, so changes to the constructors' lists do
    // not affect this path.
    return std::make_shared<Crm>(AutoMapperConfig::Mapper().Map<Crm>(crmTemplate));
}

std::shared_ptr<CrmTemplate> CrmTemplate::GetFromCRM(const Crm& crm, CrmTemplateType templateType) {
    auto result = std::make_shared<CrmTemplate>(AutoMapperConfig::Mapper().Map<CrmTemplate>(crm));
    // Set after the mapping because a plain Crm has no template type to map from.
    result->TemplateType = templateType;
    return result;
}

// Uses the same Crm mapping as CrmFromTemplate, starting from this object.
std::shared_ptr<Crm> CrmTemplate::CreateCrm() const {
    return std::make_shared<Crm>(AutoMapperConfig::Mapper().Map<Crm>(*this));
}

} // namespace TGDataAccess::Models

namespace TGDataAccess::Models {

JSON_DEFINE(TextElement)
JSON_DEFINE(UISceneObject)
JSON_DEFINE(SaleCrmContentItem)
JSON_DEFINE(SaleCrmContent)
JSON_DEFINE(AnnouncementCrmContent)
JSON_DEFINE(LiveOpsCrmContent)
JSON_DEFINE(CrmContent)
JSON_DEFINE(CRMStateData)
JSON_DEFINE(UserRelativeDateConfiguration)
JSON_DEFINE(Crm)
JSON_DEFINE(CrmTemplate)
JSON_DEFINE(CrmUserHistory)
JSON_DEFINE(CrmUserClaimHistory)

} // namespace TGDataAccess::Models
