/*
 * Decides whether a content item may be shown to the current player by testing its user filters.
 * Item filters are split into groups: those within a group must hold together, and one passing
 * group is enough. A single filter goes through CheckUserFilterValues, which turns errors into a
 * verdict, and EvaluateKey, which reads the player's value over the event bus or from the item and
 * compares it with the filter's. A filter value may be a random range; its draw is remembered in
 * the object per item and property, so later checks meet the same number.
 */
#include "Core/Managers/CRM/CRMUserFilterUtils.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/UserInfoDTO.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/ICurrentLevelHolder.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Runtime/Text.h"
#include "TGDataAccess/Models/JourneyMode/Journey.h"
#include "TGDataAccess/Models/League/LeagueInstance.h"
#include "TGDataAccess/Models/League/LeagueLevel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>

namespace VIDazedize::Managers::CRM {

using Events::CoreEvents;
using Utils::CustomLogger;

namespace {

using VIDazedize::Managers::Bus;

// Makes property names case-insensitive. EvaluateKey compares its key constants with this result,
// so a new constant must be spelled in lower case. The unsigned char parameter matters because
// std::tolower is undefined for negative char values.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::shared_ptr<LocalSession::PersistentUserDataDTO> SavedRecord() {
    return Bus().Request<std::shared_ptr<LocalSession::PersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
}

// For keys that have no sensible value without a record. The throw ends in CheckUserFilterValues,
// where the filter then holds, whereas the session keys use SavedRecord and count a missing record
// as 0 sessions.
std::shared_ptr<LocalSession::PersistentUserDataDTO> RequiredRecord() {
    auto record = SavedRecord();
    if (!record) {
        throw std::runtime_error("The saved user record is missing.");
    }
    return record;
}

// A filter value that its key cannot use. Unlike a property that cannot be read, it makes the filter hold
// for nobody: a value the content got wrong must not show the item to every player.
class FilterValueError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The platform's default number parses: white space around and a sign for every type, then a point and an
// exponent for the floating ones. An absent value is 0.
template <class T>
T ParseNumber(const std::string& text) {
    // An empty range bound lands here as well, so "R(,5)" has the bounds 0 and 5.
    if (text.empty()) {
        return T{};
    }
    // Both parser errors become FilterValueError, which lets CheckUserFilterValues tell a bad
    // filter value from a player value that could not be read.
    try {
        if constexpr (std::is_same_v<T, Platform::Decimal>) {
            return Platform::Decimal::Parse(text);
        } else if constexpr (std::is_integral_v<T>) {
            // Going through a decimal lets a too large whole number be reported instead of
            // wrapping: 3000000000 parses, then fails in ToInt32 as out of range.
            return Platform::Decimal::Parse(text, Platform::NumberStyles::Integer).ToInt32();
        } else {
            return static_cast<T>(Platform::Decimal::Parse(text, Platform::NumberStyles::Float |
                                                                     Platform::NumberStyles::AllowThousands)
                                      .ToDouble());
        }
    } catch (const Platform::FormatException&) {
        throw FilterValueError("not a number");
    } catch (const Platform::OverflowException&) {
        throw FilterValueError("a number out of range");
    }
}

// Unlike ParseNumber, an empty text is an error here, so a boolean filter without a value holds
// for nobody.
bool ParseBool(const std::string& text) {
    const auto word = Platform::Text::Trim(text);
    if (Platform::Text::EqualsIgnoreCase(word, "true")) {
        return true;
    }
    if (Platform::Text::EqualsIgnoreCase(word, "false")) {
        return false;
    }
    throw FilterValueError("not a boolean");
}

// The ordering conditions are settled by the numerical check; what it answers with false, such as
// eq on a Decimal or int, gets a second chance in the default check. T picks the overload, so
// callers with mixed argument types name double explicitly.
template <class T>
bool Compare(FilterCondition condition, const T& current, const T& value) {
    return CRMUserFilterUtils::CheckNumericalUserFilterValues(condition, current, value) ||
           CRMUserFilterUtils::CheckDefaultUserFilterValues(condition, current, value);
}

} // namespace

bool CRMUserFilterUtils::CheckNumericalUserFilterValues(FilterCondition condition, double current,
                                                        double value) {
    switch (condition) {
    case FilterCondition::gt:
        return current > value;
    case FilterCondition::gte:
        return current >= value;
    case FilterCondition::lt:
        return current < value;
    case FilterCondition::lte:
        return current <= value;
    case FilterCondition::eq:
        return current == value;
    default:
        return false;
    }
}

bool CRMUserFilterUtils::CheckNumericalUserFilterValues(FilterCondition condition,
                                                        const Platform::Decimal& current,
                                                        const Platform::Decimal& value) {
    switch (condition) {
    case FilterCondition::gt:
        return current > value;
    case FilterCondition::gte:
        return current >= value;
    case FilterCondition::lt:
        return current < value;
    case FilterCondition::lte:
        return current <= value;
    default:
        return false;
    }
}

bool CRMUserFilterUtils::CheckNumericalUserFilterValues(FilterCondition condition, int current, int value) {
    switch (condition) {
    case FilterCondition::gt:
        return current > value;
    case FilterCondition::gte:
        return current >= value;
    case FilterCondition::lt:
        return current < value;
    case FilterCondition::lte:
        return current <= value;
    default:
        return false;
    }
}

// For inlist the value is a comma-separated list, and an entry must equal the current text
// exactly, with no trimming or case folding. With "12,34" and a current "34", the first pass
// compares "12", start moves to 3, and the second pass compares "34" and returns true. In "12, 34"
// the second entry is " 34" and does not match.
bool CRMUserFilterUtils::CheckDefaultUserFilterValues(FilterCondition condition, const std::string& current,
                                                      const std::string& value) {
    if (condition == FilterCondition::inlist) {
        size_t start = 0;
        while (true) {
            const size_t comma = value.find(',', start);
            if (value.substr(start, comma == std::string::npos ? std::string::npos : comma - start) ==
                current) {
                return true;
            }
            if (comma == std::string::npos) {
                return false;
            }
            start = comma + 1;
        }
    }
    // The explicit template argument is required: without it, overload resolution would choose
    // this non-template function again and recurse without end.
    return CheckDefaultUserFilterValues<std::string>(condition, current, value);
}

// An item with no filter list passes before its dates are looked at. With a list, even an empty
// one, the current time must lie between StartDate and EndDate, both ends included.
bool CRMUserFilterUtils::CheckUserFiltersFor(const CRMContentDTO& item) {
    if (!item.UserFilters) {
        return true;
    }
    const auto now = Platform::DateTime::UtcNow();
    if (now < item.StartDate || now > item.EndDate) {
        return false;
    }
    const auto& filters = *item.UserFilters;
    if (filters.empty()) {
        return true;
    }
    // Group -1 marks filters that apply to every other group. For A in group 1, G in -1, B in 2
    // and C in 1, the evaluated sets are A, C, G and B, G, so the item passes on (A and C and G)
    // or (B and G).
    std::vector<const UserFilter*> global;
    std::vector<int> order;
    std::map<int, std::vector<const UserFilter*>> groups;
    for (const auto& filter : filters) {
        if (filter.Group == -1) {
            global.push_back(&filter);
            continue;
        }
        // The map sorts by group number, so this list keeps the order of first appearance, which
        // is the order the groups run in and draw random values.
        if (!groups.contains(filter.Group)) {
            order.push_back(filter.Group);
        }
        groups[filter.Group].push_back(&filter);
    }
    std::vector<std::vector<const UserFilter*>> evaluated;
    for (int group : order) {
        auto members = groups[group];
        members.insert(members.end(), global.begin(), global.end());
        evaluated.push_back(std::move(members));
    }
    // With nothing but global filters there is no group to append them to, so they form one of
    // their own.
    if (evaluated.empty() && !global.empty()) {
        evaluated.push_back(global);
    }
    bool anyPassed = false;
    for (const auto& group : evaluated) {
        if (group.empty()) {
            continue;
        }
        bool passed = true;
        for (const auto* filter : group) {
            if (!CheckUserFilterValues(filter, item)) {
                passed = false;
                // Filters after the first failure are not evaluated, so they draw no random value
                // in this pass.
                break;
            }
        }
        // Every group runs, so each draws the random values it reaches.
        anyPassed = anyPassed || passed;
    }
    return anyPassed;
}

// The plain variant for a state: the filters must hold together, Group is ignored and the item's
// dates are not checked. An empty list passes.
bool CRMUserFilterUtils::CheckUserFiltersFor(const std::optional<std::vector<UserFilter>>& filters,
                                             const CRMContentDTO& item) {
    if (!filters) {
        CustomLogger::Log(this, "[CRM] state has no filters");
        return true;
    }
    for (const auto& filter : *filters) {
        if (!CheckUserFilterValues(&filter, item)) {
            return false;
        }
    }
    return true;
}

// Keeps the list's order and shares the item pointers; null entries are dropped.
std::vector<std::shared_ptr<CRMContentDTO>> CRMUserFilterUtils::ValidateCRMList(const CRMContentList& list) {
    std::vector<std::shared_ptr<CRMContentDTO>> kept;
    for (const auto& item : list) {
        if (item && CheckUserFiltersFor(*item)) {
            kept.push_back(item);
        }
    }
    return kept;
}

// Turns the outcome of a check into a verdict: a filter that is null or names no property holds, a
// value its key cannot use fails, and other errors hold.
bool CRMUserFilterUtils::CheckUserFilterValues(const UserFilter* filter, const CRMContentDTO& item) {
    if (!filter || filter->Property.empty()) {
        return true;
    }
    const std::string key = Lower(filter->Property);
    // FilterValueError must be caught before std::exception, which is one of its bases. In the
    // other order a bad value would take the second handler and hold for everybody.
    try {
        return EvaluateKey(key, *filter, item);
    } catch (const FilterValueError& e) {
        // Only a known key converts its value, so the name logged is one of the table's.
        CustomLogger::LogError(this, fmt::format("[CRM] filter {0} of {1} has a value that is {2} ({3} "
                                                 "characters); the filter holds for nobody",
                                                 key, item.Id, e.what(), filter->Value.size()));
        return false;
    } catch (const std::exception& e) {
        CustomLogger::LogError(this, fmt::format("[CRM] filter {0} of {1} could not be checked: {2}",
                                                 filter->Property, item.Id, Platform::DescribeException(e)));
        return true;
    }
}

bool CRMUserFilterUtils::EvaluateKey(const std::string& key, const UserFilter& filter,
                                     const CRMContentDTO& item) {
    const auto condition = filter.Condition;
    // A lambda, so the value is converted, and a random one drawn, just when a key that needs it
    // is reached.
    const auto intValue = [&] { return ConvertValueToInt(item.Id, filter.Property, filter.Value); };
    if (key == UserSessions) {
        const auto record = SavedRecord();
        const double current = record ? static_cast<double>(record->SessionCount) : 0.0;
        return Compare<double>(condition, current, intValue());
    }
    if (key == UserBalance) {
        const auto balance = Bus().Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance,
                                                              Currencies::CurrencyType::PlayMoneyCoins);
        return Compare(condition, balance, ConvertValueToDecimal(item.Id, filter.Property, filter.Value));
    }
    if (key == UserLevel) {
        const auto info = Bus().Request<std::shared_ptr<Authentication::UserInfoDTO>>(
            CoreEvents::Authentication::Request_GetUserInfo);
        if (!info || !info->xp) {
            throw std::runtime_error("The user info is missing.");
        }
        return Compare(condition, info->xp->ExperienceLevel, intValue());
    }
    if (key == GameLevel) {
        const auto record = RequiredRecord();
        // The record's own type need not offer a current level, so the interface is looked up at
        // run time.
        const auto* holder = dynamic_cast<const LocalSession::ICurrentLevelHolder*>(record.get());
        if (!holder) {
            throw std::runtime_error("The saved record has no current level.");
        }
        return Compare(condition, holder->GetCurrentLevel(), intValue());
    }
    if (key == TargetUser || key == ExcludedUser) {
        const auto userId = Bus().Request<std::string>(CoreEvents::Authentication::Request_LoggedUserID);
        const bool holds = CheckDefaultUserFilterValues(condition, userId, filter.Value);
        // Exclusion is the negated match: with inlist and "7,9", user 7 matches and the filter
        // fails, while user 8 passes.
        return key == TargetUser ? holds : !holds;
    }
    if (key == CRMShownCountTodayFE) {
        // The display counts are read from the item, so they must be filled in before the check;
        // an absent one counts as 0.
        return Compare<double>(condition, item.FEPopupsShownTodayAmount.value_or(0), intValue());
    }
    if (key == CRMTotalDisplayCountForTypeFE) {
        return Compare<double>(condition, static_cast<double>(item.FETotalDisplayCountForType.value_or(0)),
                               intValue());
    }
    if (key == CRMTotalDisplayCountForIDFE) {
        return Compare<double>(condition, static_cast<double>(item.FETotalDisplayCount.value_or(0)),
                               intValue());
    }
    if (key == DisplayCooldownInMinutesFE) {
        const auto now = Platform::DateTime::UtcNow();
        const auto end = item.DisplayEndDate();
        // Before the display end the filter holds without reading its value. Afterwards the
        // minutes since that end are compared: with gte 20, ten minutes fail and thirty pass.
        if (now < end) {
            return true;
        }
        return Compare(condition, (now - end).TotalMinutes(),
                       ConvertValueToDouble(item.Id, filter.Property, filter.Value));
    }
    if (key == DisplayCooldownInSessionsFE) {
        const auto record = SavedRecord();
        const double sessions = record ? static_cast<double>(record->SessionCount) : 0.0;
        const std::string groupId = item.Content ? item.Content->GroupID : std::string();
        const double last =
            Bus().Request<double>(CoreEvents::CRM::Request_LastShownSessionForCRM, groupId, item.Id);
        // Compares the sessions since the last display: last shown in session 12 and now in 15
        // gives 3, which satisfies gte 3.
        return Compare<double>(condition, sessions - last, intValue());
    }
    if (key == MinutesInSessionFE) {
        const auto time = Bus().Request<Platform::TimeSpan>(CoreEvents::Session::Request_TimeInSession);
        // The session time keeps its fraction, so 4.5 minutes already satisfies gt 4.
        return Compare<double>(condition, time.TotalMinutes(), intValue());
    }
    if (key == NonRewardAdsEnabled) {
        const auto record = RequiredRecord();
        // The stored flag is negated, so a record with it set compares as false.
        return CheckDefaultUserFilterValues<bool>(condition, !record->BNRAFU, ParseBool(filter.Value));
    }
    if (key == UserHasFinishedLeagueFE) {
        bool finished = false;
        try {
            // The value names the league level, not a boolean. Since it is parsed inside this try,
            // an unreadable level counts as not finished instead of reaching the FilterValueError
            // handler.
            const auto level =
                static_cast<TGDataAccess::Models::League::LeagueLevel>(ParseNumber<int>(filter.Value));
            const auto league = Bus().Request<std::shared_ptr<TGDataAccess::Models::League::LeagueInstance>>(
                CoreEvents::LiveopLeague::Request_LiveOpLeague, level);
            const auto userId = Bus().Request<std::string>(CoreEvents::Authentication::Request_LoggedUserID);
            if (league && league->LeagueDefinition) {
                const auto player = league->GetLeagueInstancePlayer(userId);
                finished = player && player->Gp == league->LeagueDefinition->GetMaxNumberOfGames();
            }
        } catch (const std::exception&) {
            finished = false;
        }
        return CheckDefaultUserFilterValues<bool>(condition, finished, true);
    }
    if (key == UserHasFinishedJourneyFE) {
        bool finished = false;
        try {
            const auto journey = Bus().Request<std::shared_ptr<TGDataAccess::Models::JourneyMode::Journey>>(
                CoreEvents::Journey::Request_JourneyFromID, filter.Value);
            if (journey) {
                const int level =
                    Bus().Request<int>(CoreEvents::Journey::Request_CurrentJourneyLevel, journey->Id);
                // With 5 levels, a current level of 5 is finished and 4 is not. The cast keeps the
                // comparison signed; against the unsigned size a negative level would turn into a
                // huge number.
                finished = level >= static_cast<int>(journey->Levels.size());
            }
        } catch (const std::exception&) {
            finished = false;
        }
        return CheckDefaultUserFilterValues<bool>(condition, finished, true);
    }
    // A key that matches none of the names holds, and its value is not converted.
    return true;
}

// Recognises a range such as "R(3,7)": the brackets are at 1 and 5, so the inner text is "3,7" and
// the parts are "3" and "7". A false result sends the caller to plain number parsing, where
// "R(5)", having one part, is rejected as not a number. Parts beyond the second are returned, but
// the converters read the first two.
bool CRMUserFilterUtils::GetRandomRangeValues(const std::string& value, std::vector<std::string>& parts) {
    parts.clear();
    if (value.empty() || value.front() != 'R') {
        return false;
    }
    const size_t open = value.find('(');
    const size_t close = value.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) {
        return false;
    }
    const std::string inner = value.substr(open + 1, close - open - 1);
    size_t start = 0;
    while (true) {
        const size_t comma = inner.find(',', start);
        parts.push_back(inner.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return parts.size() >= 2;
}

// The property is matched as written in the filter, not in lower case. The pointer refers into the
// vector and is valid until the next push_back, so callers read it at once.
bool CRMUserFilterUtils::DoesRandomValueExist(const std::string& crmID, const std::string& filter,
                                              const CRMUserFilterRandomMapping*& mapping) const {
    for (const auto& record : _randomFilterValueMapping) {
        if (record.CRMID == crmID && record.Filter == filter) {
            mapping = &record;
            return true;
        }
    }
    mapping = nullptr;
    return false;
}

// A range is drawn once per item and property, and later calls return the stored number. Without
// that the threshold would move between checks and the item could come and go. Each converter
// fills and reads its own field, so a property must stay with one converter.
int CRMUserFilterUtils::ConvertValueToInt(const std::string& crmID, const std::string& filter,
                                          const std::string& value) {
    std::vector<std::string> parts;
    if (!GetRandomRangeValues(value, parts)) {
        return ParseNumber<int>(value);
    }
    const CRMUserFilterRandomMapping* mapping = nullptr;
    if (DoesRandomValueExist(crmID, filter, mapping)) {
        return mapping->IntValue;
    }
    // Both bounds are parsed before anything is stored, so a bad bound throws without leaving a
    // record behind.
    const int drawn =
        Platform::RandomSource::Current()->Range(ParseNumber<int>(parts[0]), ParseNumber<int>(parts[1]));
    CustomLogger::Log(this, fmt::format("[CRM] new random value generated {0}", drawn));
    CRMUserFilterRandomMapping record;
    record.CRMID = crmID;
    record.Filter = filter;
    record.IntValue = drawn;
    _randomFilterValueMapping.push_back(std::move(record));
    return drawn;
}

double CRMUserFilterUtils::ConvertValueToDouble(const std::string& crmID, const std::string& filter,
                                                const std::string& value) {
    std::vector<std::string> parts;
    if (!GetRandomRangeValues(value, parts)) {
        return ParseNumber<double>(value);
    }
    const CRMUserFilterRandomMapping* mapping = nullptr;
    if (DoesRandomValueExist(crmID, filter, mapping)) {
        return mapping->DoubleValue;
    }
    // The bounds pass through float, which holds about seven significant digits: 16777217 becomes
    // 16777216. A plain value above is parsed without that loss.
    const double drawn =
        Platform::RandomSource::Current()->Range(ParseNumber<float>(parts[0]), ParseNumber<float>(parts[1]));
    CustomLogger::Log(this, fmt::format("[CRM] new random value generated {0}", drawn));
    CRMUserFilterRandomMapping record;
    record.CRMID = crmID;
    record.Filter = filter;
    record.DoubleValue = drawn;
    _randomFilterValueMapping.push_back(std::move(record));
    return drawn;
}

// A plain value stays a decimal from text to comparison, so a balance filter is not rounded
// through binary floating point; a range is drawn from float bounds and then converted.
Platform::Decimal CRMUserFilterUtils::ConvertValueToDecimal(const std::string& crmID,
                                                            const std::string& filter,
                                                            const std::string& value) {
    std::vector<std::string> parts;
    if (!GetRandomRangeValues(value, parts)) {
        return ParseNumber<Platform::Decimal>(value);
    }
    const CRMUserFilterRandomMapping* mapping = nullptr;
    if (DoesRandomValueExist(crmID, filter, mapping)) {
        return mapping->DecimalValue;
    }
    const Platform::Decimal drawn(
        Platform::RandomSource::Current()->Range(ParseNumber<float>(parts[0]), ParseNumber<float>(parts[1])));
    CustomLogger::Log(this, fmt::format("[CRM] new random value generated {0}", drawn.ToString()));
    CRMUserFilterRandomMapping record;
    record.CRMID = crmID;
    record.Filter = filter;
    record.DecimalValue = drawn;
    _randomFilterValueMapping.push_back(std::move(record));
    return drawn;
}

} // namespace VIDazedize::Managers::CRM
