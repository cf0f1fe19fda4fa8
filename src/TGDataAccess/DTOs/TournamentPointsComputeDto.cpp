/*
 * Defines the JSON side of the two tournament records.
 */
#include "TGDataAccess/DTOs/TournamentPointsComputeDto.h"

namespace TGDataAccess::DTOs {

JSON_DEFINE(TournamentFilterProperties)
JSON_DEFINE(TournamentPointsComputeDto)

} // namespace TGDataAccess::DTOs
