/*
 * Converts three submodule settings between enum values and the texts of git's configuration.
 * Ignore mode and update strategy are read by comparing the text with what their own writer
 * returns, so each spelling stands in one place. The recurse option has its own reader, because
 * several texts mean the same value there. The functions are static and keep no state, so they can
 * be called in any order.
 */
#include "ZODivSubmodule.h"

QString ZODivSubmoduleConfig::stringValueForIgnoreMode(ZODivSubmoduleIgnoreMode mode)
{
    switch (mode) {
    case ZODivSubmoduleIgnoreMode::None:
        return QStringLiteral("none");
    case ZODivSubmoduleIgnoreMode::All:
        return QStringLiteral("all");
    case ZODivSubmoduleIgnoreMode::Dirty:
        return QStringLiteral("dirty");
    case ZODivSubmoduleIgnoreMode::Untracked:
        return QStringLiteral("untracked");
    case ZODivSubmoduleIgnoreMode::NotSet:
        // With no default label, a compiler that checks switches over enums can point out an
        // enumerator added later and not handled here.
        break;
    }
    // A number outside the enumerators, cast to the enum, ends here too and gives the same empty
    // text as NotSet.
    return {};
}

QString ZODivSubmoduleConfig::stringValueForUpdateStrategy(ZODivSubmoduleUpdateStrategy strategy)
{
    switch (strategy) {
    case ZODivSubmoduleUpdateStrategy::None:
        return QStringLiteral("none");
    case ZODivSubmoduleUpdateStrategy::Checkout:
        return QStringLiteral("checkout");
    case ZODivSubmoduleUpdateStrategy::Merge:
        return QStringLiteral("merge");
    case ZODivSubmoduleUpdateStrategy::Rebase:
        return QStringLiteral("rebase");
    case ZODivSubmoduleUpdateStrategy::NotSet:
        break;
    }
    return {};
}

QString
ZODivSubmoduleConfig::stringValueForRecurseSubmodulesOption(ZODivSubmoduleRecurseSubmodulesOption option)
{
    // git's fetchRecurseSubmodules is a boolean or "on-demand".
    switch (option) {
    case ZODivSubmoduleRecurseSubmodulesOption::Never:
        return QStringLiteral("false");
    case ZODivSubmoduleRecurseSubmodulesOption::Always:
        return QStringLiteral("true");
    case ZODivSubmoduleRecurseSubmodulesOption::OnDemand:
        return QStringLiteral("on-demand");
    case ZODivSubmoduleRecurseSubmodulesOption::NotSet:
        break;
    }
    return {};
}

ZODivSubmoduleIgnoreMode ZODivSubmoduleConfig::ignoreModeFromString(const QString& text)
{
    // A new mode belongs in this list as well as in the switch above, or its text would be written
    // but read back as NotSet. "ALL" differs from "none", then matches "all" whatever its case.
    for (const auto mode : {ZODivSubmoduleIgnoreMode::None, ZODivSubmoduleIgnoreMode::All,
                            ZODivSubmoduleIgnoreMode::Dirty, ZODivSubmoduleIgnoreMode::Untracked})
        if (text.compare(stringValueForIgnoreMode(mode), Qt::CaseInsensitive) == 0)
            return mode;
    return ZODivSubmoduleIgnoreMode::NotSet;
}

ZODivSubmoduleUpdateStrategy ZODivSubmoduleConfig::updateStrategyFromString(const QString& text)
{
    for (const auto strategy : {ZODivSubmoduleUpdateStrategy::None, ZODivSubmoduleUpdateStrategy::Checkout,
                                ZODivSubmoduleUpdateStrategy::Merge, ZODivSubmoduleUpdateStrategy::Rebase})
        if (text.compare(stringValueForUpdateStrategy(strategy), Qt::CaseInsensitive) == 0)
            return strategy;
    // The text is not trimmed, so " merge" with its leading space ends here.
    return ZODivSubmoduleUpdateStrategy::NotSet;
}

ZODivSubmoduleRecurseSubmodulesOption
ZODivSubmoduleConfig::recurseSubmodulesOptionFromString(const QString& text)
{
    // After this " Yes " is "yes", so the comparisons below need lower-case literals only.
    const QString value = text.trimmed().toLower();
    if (value == QLatin1String("on-demand"))
        return ZODivSubmoduleRecurseSubmodulesOption::OnDemand;
    // The spelling is not kept: "yes" or "1" becomes Always, which is written back as "true".
    if (value == QLatin1String("true") || value == QLatin1String("yes") || value == QLatin1String("on") ||
        value == QLatin1String("1"))
        return ZODivSubmoduleRecurseSubmodulesOption::Always;
    if (value == QLatin1String("false") || value == QLatin1String("no") || value == QLatin1String("off") ||
        value == QLatin1String("0"))
        return ZODivSubmoduleRecurseSubmodulesOption::Never;
    return ZODivSubmoduleRecurseSubmodulesOption::NotSet;
}
