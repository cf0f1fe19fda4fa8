#pragma once

#include "TGDataAccess/Models/Crm.h"
#include "TGDataAccess/Models/League/LeagueInstanceUser.h"
#include "TGDataAccess/Models/User.h"

namespace TGDataAccess {

// The maps the library knows, each with its reverse: a CRM content to a template (the template's type stays
// as it was made), and the user record to a leaderboard row (stamped with the time of the map).
class MappingProfile {
public:
    static void Map(const Models::Crm& source, Models::CrmTemplate& destination);
    static void Map(const Models::CrmTemplate& source, Models::Crm& destination);
    static void Map(const Models::User& source, Models::League::LeagueInstanceUser& destination);
    static void Map(const Models::League::LeagueInstanceUser& source, Models::User& destination);
};

class ObjectMapper {
public:
    // A new destination made by its constructor, then filled from the source.
    template <class D, class S>
    D Map(const S& source) const {
        D destination;
        MappingProfile::Map(source, destination);
        return destination;
    }
};

// The process-wide mapper, made on first use; first uses on several threads get the same one.
class AutoMapperConfig {
public:
    static const ObjectMapper& Mapper();
};

} // namespace TGDataAccess
