#pragma once

#include "Core/Managers/Currency/CurrencyBase.h"
#include "Core/Managers/LocalSession/CrmChainOffersData.h"
#include "Core/Managers/LocalSession/JourneySaveData.h"
#include "Core/Managers/LocalSession/OwedFeatureUnlock.h"
#include "Core/Managers/LocalSession/PachinkoSaveData.h"
#include "Core/Managers/Notification/NotificationsDTO.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Object.h"
#include "TGDataAccess/Models/League/LeagueLevel.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace VIDazedize::Managers::LocalSession {

// Everything the device remembers about the player between runs. One shared instance, handed out by
// reference; features change its fields in place and then ask for a save. Each field is stored under its
// own name, so the names are the file's keys and must not change.
class PersistentUserDataDTO : public Platform::Object {
public:
    Platform::DateTime CRDate = Platform::DateTime::MinValue; // creation on this device, UTC; minimum: unset
    std::string LastSessionId;                                // empty until the first session
    Platform::DateTime LastSessionDate = Platform::DateTime::MinValue;
    std::int64_t SessionCount = 0;
    bool FirstSessionToday = false;
    Notification::NotificationsDTO Notifications;
    std::vector<std::shared_ptr<CrmChainOffersData>> CrmChainOffers; // shared: handed out by reference
    std::vector<::VIDazedize::Managers::Currencies::CurrencyBase> Currencies;
    Platform::DateTime DLALCD = Platform::DateTime::MinValue; // daily-login ad reward last claimed
    Platform::DateTime DLLCD = Platform::DateTime::MinValue;  // daily-login reward last claimed
    int DLCD = 1;                                             // day of the daily-login streak
    int BWCAL = 0;                                            // level of the last bonus-wheel claim
    int LCNRL = -1;                                         // level of the next level chest; -1 not computed
    int LSFPU = 0;                                          // won-level streak for power-up rewards
    bool BNRAFU = false;                                    // non-rewarded ads blocked
    Platform::DateTime RAAD = Platform::DateTime::MaxValue; // end of a timed ad block; maximum: no end
    int TRADW = 0;                                          // rewarded ads watched
    int D0RADW = 0;                                         // rewarded ads watched on day 0
    float AMV = 0.5f;                                       // music volume
    float ASXV = 0.5f;                                      // sound-effects volume
    bool HE = true;                                         // haptics enabled
    bool GameHasBeenRated = false;
    std::vector<int> TPPWC; // themes whose passport prize was claimed
    ::TGDataAccess::Models::League::LeagueLevel CL = ::TGDataAccess::Models::League::LeagueLevel::Starter;
    bool IFWL = true;                                       // the next weekly league is the first
    Platform::DateTime MAET = Platform::DateTime::MinValue; // end of the league score multiplier
    int IPSC = 0;                                           // stage of the interstitial-ad introduction
    int RMTC = 1;                                           // replay-mode rank
    bool PFS = false;                                       // pachinko tutorial seen
    std::map<std::string, JourneySaveData> JSD;             // by journey id
    std::map<std::string, PachinkoSaveData> PMD;            // by machine id
    std::vector<int> CAT;                                   // tutorial kinds completed
    std::string PSV;                                        // power-up sales offers version last seen
    int PSO = -1;                                           // current power-up sales offer; -1 none
    std::set<std::string> PNCPI;                            // non-consumable product ids
    // Store transactions whose purchase was credited: saved with the balances it raised, so one the store
    // delivers again is finished there without a second credit.
    std::set<std::string> CPTI;
    // Store transactions this install sent to the bank for validation, each recorded before it was sent:
    // the bank's "already processed" is believed only for these.
    std::set<std::string> SPTI;
    // Features of credited purchases not yet saved by their owner (the ad removal's is BNRAFU and RAAD).
    std::vector<OwedFeatureUnlock> OFU;
    // Leagues (instance ids) whose end award was paid: saved with the ladder move and the prizes, so a league
    // a crash left in its file is cleared without a second award.
    std::set<std::string> ALI;

    // Whether the player is still within day `day` counted from creation: at most 24 x day + 24 hours since
    // CRDate by the current UTC time. False for a negative day and while CRDate is unset.
    bool IsDayX(int day) const;

    JSON_FIELDS(PersistentUserDataDTO, CRDate, LastSessionId, LastSessionDate, SessionCount,
                FirstSessionToday, Notifications, CrmChainOffers, Currencies, DLALCD, DLLCD, DLCD, BWCAL,
                LCNRL, LSFPU, BNRAFU, RAAD, TRADW, D0RADW, AMV, ASXV, HE, GameHasBeenRated, TPPWC, CL, IFWL,
                MAET, IPSC, RMTC, PFS, JSD, PMD, CAT, PSV, PSO, PNCPI, CPTI, ALI, SPTI, OFU)
};

} // namespace VIDazedize::Managers::LocalSession
