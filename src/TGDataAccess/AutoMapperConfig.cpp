/*
 * Copies fields between stored models and their counterparts; ObjectMapper picks the Map overload
 * at compile time, so an unsupported pair does not build.
 */
#include "TGDataAccess/AutoMapperConfig.h"

namespace TGDataAccess {

void MappingProfile::Map(const Models::Crm& source, Models::CrmTemplate& destination) {
    // Assigns only the Crm base part, so fields that CrmTemplate adds keep their values.
    static_cast<Models::Crm&>(destination) = source;
}

void MappingProfile::Map(const Models::CrmTemplate& source, Models::Crm& destination) {
    destination = static_cast<const Models::Crm&>(source);
}

void MappingProfile::Map(const Models::User& source, Models::League::LeagueInstanceUser& destination) {
    destination.Id = source.Id;
    destination.Un = source.UserName;
    destination.A = source.Avatar;
    destination.Af = source.AvatarFrame;
    destination.Gpt = source.Type;
    // Both stamps are taken anew on every map, by separate clock reads that may differ slightly.
    destination.Jdt = ::Platform::DateTime::UtcNow();
    destination.LSUdt = ::Platform::DateTime::UtcNow();
}

// The two time stamps have no place in the user, and user fields not listed here keep what the
// destination held.
void MappingProfile::Map(const Models::League::LeagueInstanceUser& source, Models::User& destination) {
    destination.Id = source.Id;
    destination.UserName = source.Un;
    destination.Avatar = source.A;
    destination.AvatarFrame = source.Af;
    destination.Type = source.Gpt;
}

const ObjectMapper& AutoMapperConfig::Mapper() {
    static const ObjectMapper Lazy;
    return Lazy;
}

} // namespace TGDataAccess
