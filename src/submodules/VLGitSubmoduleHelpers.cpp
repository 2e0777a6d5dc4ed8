/*
 * Translates submodule settings and statuses between two numberings by table, and turns settings
 * into words. The tables start at 1, since 0 means no value on both sides, while the word lists
 * start at 0 and hold a text for it. The conversions and the words must agree: the word lists are
 * indexed by the system's numbers, so a Git layer number has to be converted first.
 */
#include "VLGitSubmoduleHelpers.h"

namespace {

// Entry n of a table maps n (1 to size) to its value; everything else maps to 0.
template <typename To, typename From, size_t Size> To mapped(From value, const int (&table)[Size])
{
    // Widened before the range check, so that a negative or oversized number is rejected rather
    // than used as an index. With the status table, 6 reads entry 5 and gives 7, 7 gives 6, and 8
    // gives 0.
    const qint64 n = qint64(value);
    return n >= 1 && n <= qint64(Size) ? To(table[n - 1]) : To(0);
}

// Git layer → system, by the Git layer's number.
constexpr int StatusTable[] = {2, 1, 3, 4, 5, 7, 6};
// Their own inverse: 3 and 4 swap.
constexpr int SwappedLastTwoTable[] = {1, 2, 4, 3};
// Both sides number these alike; the table still turns a number outside 1 to 3 into 0.
constexpr int RecurseTable[] = {1, 2, 3};

constexpr char NoValue[] = "<no value>";

} // namespace

VLGitSubmoduleStatus VLGitSubmoduleHelpers::statusFromGitStatus(ZODivSubmoduleStatus status)
{
    return mapped<VLGitSubmoduleStatus>(status, StatusTable);
}

VLGitSubmoduleIgnoreMode VLGitSubmoduleHelpers::ignoreModeFromGitIgnoreMode(ZODivSubmoduleIgnoreMode mode)
{
    // One table serves both directions: 3 becomes 4 here and 4 becomes 3 on the way back. Changing
    // an entry so that the table is no longer its own inverse would break the round trip.
    return mapped<VLGitSubmoduleIgnoreMode>(mode, SwappedLastTwoTable);
}

ZODivSubmoduleIgnoreMode VLGitSubmoduleHelpers::gitIgnoreModeFromIgnoreMode(VLGitSubmoduleIgnoreMode mode)
{
    return mapped<ZODivSubmoduleIgnoreMode>(mode, SwappedLastTwoTable);
}

VLGitSubmoduleUpdateStrategy
VLGitSubmoduleHelpers::updateStrategyFromGitUpdateStrategy(ZODivSubmoduleUpdateStrategy strategy)
{
    return mapped<VLGitSubmoduleUpdateStrategy>(strategy, SwappedLastTwoTable);
}

ZODivSubmoduleUpdateStrategy
VLGitSubmoduleHelpers::gitUpdateStrategyFromUpdateStrategy(VLGitSubmoduleUpdateStrategy strategy)
{
    return mapped<ZODivSubmoduleUpdateStrategy>(strategy, SwappedLastTwoTable);
}

VLGitSubmoduleRecurseSubmodulesOption
VLGitSubmoduleHelpers::recurseSubmodulesOptionFromGitRecurseSubmodulesOption(
    ZODivSubmoduleRecurseSubmodulesOption option)
{
    return mapped<VLGitSubmoduleRecurseSubmodulesOption>(option, RecurseTable);
}

ZODivSubmoduleRecurseSubmodulesOption
VLGitSubmoduleHelpers::gitRecurseSubmodulesOptionFromRecurseSubmodulesOption(
    VLGitSubmoduleRecurseSubmodulesOption option)
{
    return mapped<ZODivSubmoduleRecurseSubmodulesOption>(option, RecurseTable);
}

QString VLGitSubmoduleHelpers::stringValueForConfigType(VLGitSubmoduleConfigType type)
{
    return type == VLGitSubmoduleConfigType::Gitmodules ? QStringLiteral(".gitmodules")
                                                        : QStringLiteral(".git/config");
}

QString VLGitSubmoduleHelpers::stringValueForUpdateStrategy(VLGitSubmoduleUpdateStrategy strategy)
{
    // In the system's order: 3 is "rebase" and 4 is "merge". The Git layer's 3 converts to 4 and
    // so reads "merge". A new strategy needs its word here, the bound below raised and an entry in
    // the conversion table.
    static const char* const texts[] = {NoValue, "none", "checkout", "rebase", "merge"};
    const qint64 n = qint64(strategy);
    return n >= 0 && n < 5 ? QString::fromLatin1(texts[n]) : QString();
}

QString VLGitSubmoduleHelpers::stringValueForIgnoreMode(VLGitSubmoduleIgnoreMode mode)
{
    // The position is the system's number, so the Git layer's 3 is "dirty" here, not "untracked".
    static const char* const texts[] = {NoValue, "none", "all", "untracked", "dirty"};
    const qint64 n = qint64(mode);
    return n >= 0 && n < 5 ? QString::fromLatin1(texts[n]) : QString();
}

QString
VLGitSubmoduleHelpers::stringValueForRecurseSubmodulesOption(VLGitSubmoduleRecurseSubmodulesOption option)
{
    // One word fewer than the other two lists, hence the bound of 4 below.
    static const char* const texts[] = {NoValue, "never", "always", "on-demand"};
    const qint64 n = qint64(option);
    return n >= 0 && n < 4 ? QString::fromLatin1(texts[n]) : QString();
}
