/*
 * Builds a user record whose fields hold telling values, so that a test which saves the record and
 * reads it back can see when something was lost or altered. FilledRecord makes a new record and
 * hands it to FillUserRecord, which uses Currency for the balances. The chain offers are allocated
 * afresh on every call, so two filled records share none of them.
 */
#pragma once

#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"

#include <memory>

namespace CoreTests {

inline VIDazedize::Managers::Currencies::CurrencyBase
Currency(VIDazedize::Managers::Currencies::CurrencyType type, const char* balance) {
    using namespace VIDazedize::Managers::Currencies;
    // The balance arrives as text, so no binary floating point stands between the test's digits
    // and the decimal.
    CurrencyBase currency;
    currency.CurrencyType = type;
    currency.SetBalance(Platform::Decimal::Parse(balance));
    return currency;
}

// Every field of the framework record away from its default, nested records included.
inline void FillUserRecord(VIDazedize::Managers::LocalSession::PersistentUserDataDTO& r) {
    using namespace Platform;
    using TGDataAccess::Models::League::LeagueLevel;
    using VIDazedize::Managers::Currencies::CurrencyType;
    using VIDazedize::Managers::LocalSession::CrmChainOffersData;
    using VIDazedize::Managers::LocalSession::JourneySaveData;
    using VIDazedize::Managers::LocalSession::PachinkoSaveData;
    using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
    using VIDazedize::Managers::Notification::NotificationsDTO;
    // A tick is 100 ns: 1234567 of them add 0.1234567 s, which fills all seven digits of a
    // round-trip date's fraction.
    r.CRDate = DateTime(2024, 3, 4, 5, 6, 7, DateTimeKind::Utc).AddTicks(1234567);
    r.LastSessionId = "0f8fad5b-d9cb-469f-a165-70867728950e";
    // The one date of local kind here. A read gives it back as the same instant in UTC, so a
    // comparison after loading has to allow for that.
    r.LastSessionDate = DateTime(2025, 6, 3, 12, 0, 0, DateTimeKind::Local);
    // Above 4294967296, so a path through 32 bits would show: it would leave 705032704.
    r.SessionCount = 5000000000LL;
    r.FirstSessionToday = true;
    r.Notifications.Status = NotificationsDTO::NotificationStatus::Accepted;
    r.Notifications.ND = true;
    r.Notifications.LCL = 42;
    r.Notifications.LCS = 7;
    r.Notifications.LCD = DateTime(2025, 1, 2, 3, 4, 5, DateTimeKind::Utc);
    r.CrmChainOffers = {std::make_shared<CrmChainOffersData>(CrmChainOffersData{"chain-a", 2}),
                        std::make_shared<CrmChainOffersData>(CrmChainOffersData{"chain-b", 0})};
    r.Currencies = {Currency(CurrencyType::PlayMoneyCoins, "1234.5600"),
                    Currency(CurrencyType::TicketsMajor, "3")};
    r.DLALCD = DateTime(2025, 6, 1, 0, 0, 0, DateTimeKind::Utc);
    r.DLLCD = DateTime(2025, 6, 2, 0, 0, 0, DateTimeKind::Utc);
    r.DLCD = 6;
    r.BWCAL = 37;
    r.LCNRL = 45;
    r.LSFPU = 3;
    r.BNRAFU = true;
    r.RAAD = DateTime(2025, 7, 1, 0, 0, 0, DateTimeKind::Utc);
    r.TRADW = 12;
    r.D0RADW = 4;
    r.AMV = 0.1f;
    r.ASXV = 0.75f;
    r.HE = false;
    r.GameHasBeenRated = true;
    r.TPPWC = {0, 3};
    r.CL = LeagueLevel::LiveOpsTravelChallenge;
    r.IFWL = false;
    r.MAET = DateTime(2025, 6, 3, 11, 30, 0, DateTimeKind::Utc);
    r.IPSC = 3;
    r.RMTC = 2;
    r.PFS = true;
    // The quotation marks stand in the key as well as in the value, so both a JSON member name and
    // a JSON text need escaping.
    r.JSD["journey-\"1\""] = JourneySaveData{"journey-\"1\"", 4, true, true, {"m1", "m2"}};
    PachinkoSaveData machine;
    // Number keys, one of them negative, have to become JSON member names and numbers again.
    machine.PP = {{-1, 2}, {3, 9}};
    r.PMD["m1"] = machine;
    r.CAT = {1, 5};
    r.PSV = "2.1";
    r.PSO = 2;
    r.PNCPI = {"remove_ads", "bundle.pack", "Émoji✓"};
    r.CPTI = {"GPA.1234-5678", "GPA.TEST-2"};
    r.ALI = {"5f0c2d9e-0000-4000-8000-000000000001"};
    r.SPTI = {"GPA.1234-5678", "GPA.TEST-3"};
    r.OFU = {{"GPA.TEST-3", "NoForcedAdsXDays", "7",
              Platform::DateTime(2025, 6, 2, 8, 30, 0, Platform::DateTimeKind::Utc)}};
}

inline VIDazedize::Managers::LocalSession::PersistentUserDataDTO FilledRecord() {
    VIDazedize::Managers::LocalSession::PersistentUserDataDTO r;
    FillUserRecord(r);
    return r;
}

} // namespace CoreTests
