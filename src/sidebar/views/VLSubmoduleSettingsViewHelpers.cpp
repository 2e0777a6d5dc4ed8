/*
 * Turns submodule enum values into translated titles for the settings pages. Each method keeps a
 * table whose index is the enum's numeric value and leaves the lookup to titleAt, so a table has
 * to follow the order of its enum.
 */
#include "VLSubmoduleSettingsViewHelpers.h"

#include <QCoreApplication>

namespace {

// Gives an empty string for a value outside the table, so an enum value without a title shows as
// blank: with the 8 statuses, 7 gives "Missing Git Directory" and 8 gives nothing.
QString titleAt(const char* const* titles, qsizetype count, qint64 value)
{
    if (value < 0 || value >= count)
        return {};
    // The tables hold source strings that are merely marked for translation. They are translated
    // at each call, under the same context name as in the marks; with a different one the lookup
    // would not find their translations.
    return QCoreApplication::translate("VLSubmoduleSettingsViewHelpers", titles[value]);
}

} // namespace

QString VLSubmoduleSettingsViewHelpers::displayNameForSubmoduleStatus(VLGitSubmoduleStatus status)
{
    static const char* const titles[] = {
        QT_TRANSLATE_NOOP("VLSubmoduleSettingsViewHelpers", "Unknown"),
        QT_TRANSLATE_NOOP("VLSubmoduleSettingsViewHelpers", "Uninitialized"),
        QT_TRANSLATE_NOOP("VLSubmoduleSettingsViewHelpers", "Clean"),
        QT_TRANSLATE_NOOP("VLSubmoduleSettingsViewHelpers", "Updated"),
        QT_TRANSLATE_NOOP("VLSubmoduleSettingsViewHelpers", "Unmerged"),
        QT_TRANSLATE_NOOP("VLSubmoduleSettingsViewHelpers", "Missing Configuration"),
        QT_TRANSLATE_NOOP("VLSubmoduleSettingsViewHelpers", "Missing Working Tree"),
        QT_TRANSLATE_NOOP("VLSubmoduleSettingsViewHelpers", "Missing Git Directory"),
    };
    return titleAt(titles, std::size(titles), qint64(status));
}

// 0 is the unset strategy, titled "Use Default"; the General page passes 2 instead and so names
// "Checkout" as the default.
QString
VLSubmoduleSettingsViewHelpers::displayNameForSubmoduleUpdateStrategy(VLGitSubmoduleUpdateStrategy strategy)
{
    static const char* const titles[] = {
        QT_TRANSLATE_NOOP("VLSubmoduleSettingsViewHelpers", "Use Default"),
        QT_TRANSLATE_NOOP("VLSubmoduleSettingsViewHelpers", "None"),
        QT_TRANSLATE_NOOP("VLSubmoduleSettingsViewHelpers", "Checkout"),
        QT_TRANSLATE_NOOP("VLSubmoduleSettingsViewHelpers", "Rebase"),
        QT_TRANSLATE_NOOP("VLSubmoduleSettingsViewHelpers", "Merge"),
    };
    return titleAt(titles, std::size(titles), qint64(strategy));
}

QString VLSubmoduleSettingsViewHelpers::displayNameForSubmoduleIgnoreMode(VLGitSubmoduleIgnoreMode mode)
{
    static const char* const titles[] = {
        QT_TRANSLATE_NOOP("VLSubmoduleSettingsViewHelpers", "Use Default"),
        QT_TRANSLATE_NOOP("VLSubmoduleSettingsViewHelpers", "None"),
        QT_TRANSLATE_NOOP("VLSubmoduleSettingsViewHelpers", "All Changes"),
        QT_TRANSLATE_NOOP("VLSubmoduleSettingsViewHelpers", "Untracked Files"),
        QT_TRANSLATE_NOOP("VLSubmoduleSettingsViewHelpers", "All File Changes"),
    };
    return titleAt(titles, std::size(titles), qint64(mode));
}

// With four titles here, 4 already gives an empty string, though it is a valid index in the ignore
// and update tables.
QString VLSubmoduleSettingsViewHelpers::displayNameForSubmoduleRecurseSubmodulesOption(
    VLGitSubmoduleRecurseSubmodulesOption option)
{
    static const char* const titles[] = {
        QT_TRANSLATE_NOOP("VLSubmoduleSettingsViewHelpers", "Use Default"),
        QT_TRANSLATE_NOOP("VLSubmoduleSettingsViewHelpers", "Never"),
        QT_TRANSLATE_NOOP("VLSubmoduleSettingsViewHelpers", "Always"),
        QT_TRANSLATE_NOOP("VLSubmoduleSettingsViewHelpers", "On Demand"),
    };
    return titleAt(titles, std::size(titles), qint64(option));
}
