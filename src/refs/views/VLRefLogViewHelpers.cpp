/*
 * Turns the command name of a reflog entry into a class and that class into a coloured badge.
 * badgeItemForCommandName() relies on commandClassForCommandName() for the choice, so a new
 * command word needs adding only to one of the lists there. Neither method keeps state between
 * calls beyond those constant lists.
 */
#include "VLRefLogViewHelpers.h"

#include "VLBadgeItem.h"
#include "VLGeneralViewStyles.h"
#include "VLViewStyles.h"

#include <QStringList>

VLRefLogViewHelpers::CommandClass VLRefLogViewHelpers::commandClassForCommandName(const QString& commandName)
{
    static const QStringList merges{QStringLiteral("pull"), QStringLiteral("merge"),
                                    QStringLiteral("rebase")};
    static const QStringList moves{QStringLiteral("checkout"), QStringLiteral("reset")};
    static const QStringList commits{QStringLiteral("commit"), QStringLiteral("cherry-pick"),
                                     QStringLiteral("revert")};
    if (merges.contains(commandName))
        return CommandClass::Merge;
    if (moves.contains(commandName))
        return CommandClass::Move;
    // The match is on the whole string: "commit" gives Commit, while "commit (amend)" is in no
    // list and ends as Other.
    if (commits.contains(commandName))
        return CommandClass::Commit;
    return CommandClass::Other;
}

std::shared_ptr<VLBadgeItem> VLRefLogViewHelpers::badgeItemForCommandName(const QString& commandName)
{
    auto item = std::make_shared<VLBadgeItem>(commandName);
    const VLGeneralViewStyles& styles = VLViewStyles::styles<VLGeneralViewStyles>();
    switch (commandClassForCommandName(commandName)) {
    case CommandClass::Merge:
        item->backgroundColor = styles.redBadgeBackgroundColor;
        item->borderColor = styles.redBadgeBorderColor;
        break;
    case CommandClass::Move:
        item->backgroundColor = styles.grayBadgeBackgroundColor;
        item->borderColor = styles.grayBadgeBorderColor;
        break;
    case CommandClass::Commit:
        item->backgroundColor = styles.yellowBadgeBackgroundColor;
        item->borderColor = styles.yellowBadgeBorderColor;
        break;
    case CommandClass::Other:
        // Leaves before the selected colours are set, so a plain badge keeps every colour it was
        // constructed with.
        return item;
    }
    item->selectedBackgroundColor = styles.selectedBadgeBackgroundColor;
    // Copies the border chosen in the switch, so it has to come after it.
    item->selectedBorderColor = item->borderColor;
    return item;
}
