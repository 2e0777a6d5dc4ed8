/*
 * Turns one snapshot of the settings into menu items, in the order they appear in the menu. The
 * setters must run before the items are made, because makeMenuItems() reads their values once to
 * decide ticks and enabled states. Each item calls back into the menu controller, which must
 * outlive the items.
 */
#include "VLHistoryViewSettingsMenuGenerator.h"

#include "VLHistoryViewSettingsMenuController.h"

VLHistoryViewSettingsMenuGenerator::VLHistoryViewSettingsMenuGenerator(VLHistoryViewSettingsMenuController& target)
    : m_target(target)
{
}

QAction* VLHistoryViewSettingsMenuGenerator::addToggle(const QString& title, const QString& action, bool isOn,
                                                       bool isEnabled, const Action& perform)
{
    QAction* item = addMenuItemWithTitle(title, perform);
    // The controller's select methods compare this name with their own before they act, so the two
    // spellings must match, colon included.
    item->setObjectName(action);
    item->setCheckable(true);
    item->setChecked(isOn);
    item->setEnabled(isEnabled);
    return item;
}

void VLHistoryViewSettingsMenuGenerator::addHeading(const QString& title)
{
    QAction* heading = addMenuItemWithTitle(title);
    heading->setEnabled(false);
}

QKeySequence VLHistoryViewSettingsMenuGenerator::showGraphKeys()
{
    // On macOS Qt by default maps CTRL to Command and META to Control, which makes this
    // Control-Command-G there.
    return QKeySequence(Qt::CTRL | Qt::META | Qt::Key_G);
}

void VLHistoryViewSettingsMenuGenerator::makeMenuItems()
{
    // Capturing this reference by reference binds the lambdas to the controller itself, not to the
    // local name, so they still work after this method returns.
    VLHistoryViewSettingsMenuController& target = m_target;
    const VLHistoryViewSettings& settings = m_viewSettings;
    QAction* graph = addToggle(tr("Show Graph"), QStringLiteral("toggleGraph:"), settings.showsGraph, true,
                               [&target](QAction* sender) { target.toggleGraph(sender); });
    if (m_generatesKeyEquivalents)
        graph->setShortcut(showGraphKeys());
    addToggle(tr("Show First Parent Only"), QStringLiteral("toggleShowsFirstParentOnly:"),
              settings.showsFirstParentOnly, true,
              [&target](QAction* sender) { target.toggleShowsFirstParentOnly(sender); });
    addSeparatorMenuItem();

    // With the graph shown and date order off, Topo Order is ticked but disabled, whatever its
    // stored value. With date order on as well it is unticked and disabled, and the Date item is
    // the way back.
    addHeading(tr("Sort By"));
    // One tick, the order git is given: date order already keeps parents after their children,
    // so "Topo Order" is ticked only without it (and stays on while the graph needs it).
    addToggle(tr("Topo Order"), QStringLiteral("toggleSortByTopoOrder:"),
              (settings.showsGraph || settings.sortsByTopoOrder) && !settings.sortsByDate, !settings.showsGraph,
              [&target](QAction* sender) { target.toggleSortByTopoOrder(sender); });
    addToggle(tr("Date"), QStringLiteral("toggleSortByDate:"), settings.sortsByDate, true,
              [&target](QAction* sender) { target.toggleSortByDate(sender); });
    addSeparatorMenuItem();

    addHeading(tr("Group By"));
    const QList<std::pair<QString, qint64>> groupings{
        {tr("Day"), 1}, {tr("Week"), 2}, {tr("Month"), 3}, {tr("No Groups"), 0}};
    for (const auto& [title, groupingType] : groupings) {
        // Groups need date order. Without it all four items are disabled, though the stored
        // grouping keeps its tick.
        QAction* item = addToggle(title, QStringLiteral("selectGroupingType:"), settings.groupingType == groupingType,
                                  settings.sortsByDate,
                                  [&target](QAction* sender) { target.selectGroupingType(sender); });
        // selectGroupingType() reads this number back: choosing Week stores 2, and the next
        // snapshot ticks the item whose number is 2.
        item->setData(groupingType);
    }
    addSeparatorMenuItem();

    QAction* medium = addToggle(tr("Medium Commit View Size"), QStringLiteral("selectCommitViewSize:"),
                                settings.commitViewSize == 1, true,
                                [&target](QAction* sender) { target.selectCommitViewSize(sender); });
    medium->setData(1);
    // Offered only with the graph, so without it Medium is the one size that can be chosen here.
    QAction* small = addToggle(tr("Small Commit View Size"), QStringLiteral("selectCommitViewSize:"),
                               settings.commitViewSize == 2, settings.showsGraph,
                               [&target](QAction* sender) { target.selectCommitViewSize(sender); });
    small->setData(2);
    addSeparatorMenuItem();

    addToggle(tr("Verify GPG Signatures"), QStringLiteral("toggleVerifiesGPGSignatures:"),
              settings.verifiesGPGSignatures, m_hasGPGProgram,
              [&target](QAction* sender) { target.toggleVerifiesGPGSignatures(sender); });
    addSeparatorMenuItem();

    addToggle(tr("Compare Branches"), QStringLiteral("toggleComparesBranches:"), settings.comparesBranches,
              m_canCompareBranches, [&target](QAction* sender) { target.toggleComparesBranches(sender); });
}
