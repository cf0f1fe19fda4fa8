/*
 * Builds the record of an IP a user came from and supplies the JSON definitions for the IP and
 * location records.
 */
#include "TGDataAccess/Models/UserData/UserHistoricIP.h"

namespace TGDataAccess::Models::UserData {

// Takes four strings of one type, so their order matters; Id is not set here.
UserHistoricIP::UserHistoricIP(std::string userId, std::string ip, std::string country, std::string city)
    : UserId(std::move(userId)), IP(std::move(ip)), Country(std::move(country)), City(std::move(city)) {}

} // namespace TGDataAccess::Models::UserData

namespace TGDataAccess::Models::UserData {

JSON_DEFINE(UserHistoricIP)
JSON_DEFINE(UserSharedIPDto)
JSON_DEFINE(UserSharedIP)
JSON_DEFINE(LocationDate)
JSON_DEFINE(UserSuspiciousCountry)

} // namespace TGDataAccess::Models::UserData
