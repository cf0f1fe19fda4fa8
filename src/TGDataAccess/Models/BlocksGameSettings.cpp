/*
 * Holds the JSON_DEFINE lines for the blocks settings, special blocks and board prefill records.
 */
#include "TGDataAccess/Models/BlocksGameSettings.h"

namespace TGDataAccess::Models {

JSON_DEFINE(SpecialBlock)
JSON_DEFINE(BlocksGameSettings)
JSON_DEFINE(PrefilledBoardPiece)
JSON_DEFINE(FigureBlockOverride)
JSON_DEFINE(AdditionalFigureData)
JSON_DEFINE(PrefillData)

} // namespace TGDataAccess::Models
