/*
 * Declares the check that lets a CRM item through or holds it back. ValidateCRMList takes a whole
 * content list, the CheckUserFiltersFor overloads take one item or a set of filters, and
 * CheckUserFilterValues takes a single filter. The static comparison helpers work only on the
 * values handed to them. The converters also take the item id and the filter name, the pair under
 * which a random draw is kept in the instance, so repeated checks of an item should go through the
 * same object.
 */
#pragma once

#include "Core/Managers/CRM/CRMContentDTO.h"
#include "Platform/Runtime/Decimal.h"

#include <string>
#include <vector>

namespace VIDazedize::Managers::CRM {

// A random filter value drawn once for an item and property, then kept.
struct CRMUserFilterRandomMapping {
    // CRMID and Filter together identify the draw; the same filter on another item is a separate
    // mapping.
    std::string CRMID;
    std::string Filter;
    int IntValue = 0;
    double DoubleValue = 0;
    Platform::Decimal DecimalValue;
};

// Decides whether an item is meant for this player: its date window and its filter groups, the
// properties read live over the bus. Random ranges ("R(1,5)") come from the injectable random source.
class CRMUserFilterUtils {
public:
    // The keys are all lower case, so a plain string comparison with a mixed-case spelling does
    // not match.
    static constexpr const char* UserSessions = "usersessionsfe";
    static constexpr const char* UserBalance = "balancefe";
    static constexpr const char* UserLevel = "userxplevelfe";
    static constexpr const char* GameLevel = "gamelevelfe";
    static constexpr const char* ExcludedUser = "excludeduserfe";
    static constexpr const char* TargetUser = "targetuserfe";
    static constexpr const char* CRMShownCountTodayFE = "crmdisplaycounttodayfe";
    static constexpr const char* CRMTotalDisplayCountForTypeFE = "crmtotaldisplaycountfortypefe";
    static constexpr const char* CRMTotalDisplayCountForIDFE = "crmtotaldisplaycountforidfe";
    static constexpr const char* DisplayCooldownInMinutesFE = "displaycooldowninminutesfe";
    static constexpr const char* DisplayCooldownInSessionsFE = "displaycooldowninsessionsfe";
    static constexpr const char* NonRewardAdsEnabled = "nonrewardedadsenabledfe";
    static constexpr const char* UserHasFinishedLeagueFE = "userhasfinishedleaguefe";
    static constexpr const char* UserHasFinishedJourneyFE = "userhasfinishedjourneyfe";
    static constexpr const char* MinutesInSessionFE = "minutesinsessionfe";

    bool CheckUserFiltersFor(const CRMContentDTO& item);
    bool CheckUserFiltersFor(const std::optional<std::vector<UserFilter>>& filters,
                             const CRMContentDTO& item);
    std::vector<std::shared_ptr<CRMContentDTO>> ValidateCRMList(const CRMContentList& list);
    bool CheckUserFilterValues(const UserFilter* filter, const CRMContentDTO& item);

    // Both numbers must have the same type: an int paired with a double fits no overload best and
    // does not compile.
    static bool CheckNumericalUserFilterValues(FilterCondition condition, double current, double value);
    static bool CheckNumericalUserFilterValues(FilterCondition condition, const Platform::Decimal& current,
                                               const Platform::Decimal& value);
    static bool CheckNumericalUserFilterValues(FilterCondition condition, int current, int value);
    static bool CheckDefaultUserFilterValues(FilterCondition condition, const std::string& current,
                                             const std::string& value);
    // T needs only operator==, as ne is its negation: 3 against 3 gives true for eq and false for
    // ne. Two std::string arguments pick the plain overload above.
    template <class T>
    static bool CheckDefaultUserFilterValues(FilterCondition condition, const T& current, const T& value) {
        if (condition == FilterCondition::eq) {
            return current == value;
        }
        if (condition == FilterCondition::ne) {
            return !(current == value);
        }
        // Ordering has no meaning for a general T, so a condition other than eq and ne does not
        // match.
        return false;
    }

    int ConvertValueToInt(const std::string& crmID, const std::string& filter, const std::string& value);
    double ConvertValueToDouble(const std::string& crmID, const std::string& filter,
                                const std::string& value);
    Platform::Decimal ConvertValueToDecimal(const std::string& crmID, const std::string& filter,
                                            const std::string& value);
    static bool GetRandomRangeValues(const std::string& value, std::vector<std::string>& parts);
    // The mapping comes back as a borrowed pointer. One that points into the kept vector goes
    // stale when another mapping is appended, so use it before the next conversion.
    bool DoesRandomValueExist(const std::string& crmID, const std::string& filter,
                              const CRMUserFilterRandomMapping*& mapping) const;

    // A view of the live vector, not a copy; it shows later draws too.
    const std::vector<CRMUserFilterRandomMapping>& RandomMappings() const noexcept {
        return _randomFilterValueMapping;
    }

private:
    // Takes the filter by reference while CheckUserFilterValues takes a pointer, so null has to be
    // dealt with before this call.
    bool EvaluateKey(const std::string& key, const UserFilter& filter, const CRMContentDTO& item);

    // Held per instance: two objects can hold different draws for the same item and filter.
    std::vector<CRMUserFilterRandomMapping> _randomFilterValueMapping;
};

} // namespace VIDazedize::Managers::CRM
