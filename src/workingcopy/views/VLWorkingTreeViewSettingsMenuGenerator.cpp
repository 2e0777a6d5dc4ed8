/*
 * Builds checkable items from a snapshot of the view settings. Choosing one goes through a
 * controller made on the spot, so the snapshot here stays as it was until the settings are read
 * again.
 */
#include "VLWorkingTreeViewSettingsMenuGenerator.h"

#include "VLWorkingTreeViewSettingsController.h"

void VLWorkingTreeViewSettingsMenuGenerator::updateWithCurrentViewSettings()
{
    // The snapshot comes first, since the items take their checked and enabled states from it.
    m_viewSettings = VLWorkingTreeViewSettings::currentViewSettings();
    update();
}

QAction* VLWorkingTreeViewSettingsMenuGenerator::addItem(const QString& title, QChar key, bool checked,
                                                         bool enabled, Action action)
{
    QAction* item = addMenuItemWithTitle(title, std::move(action));
    item->setCheckable(true);
    item->setChecked(checked);
    item->setEnabled(enabled);
    // Qt's letter keys have the codes of the upper-case letters: 't' becomes 'T', 0x54, which is
    // Qt::Key_T.
    if (m_generatesKeyEquivalents)
        item->setShortcut(QKeySequence(Qt::CTRL | Qt::META | Qt::Key(key.toUpper().unicode())));
    return item;
}

void VLWorkingTreeViewSettingsMenuGenerator::makeMenuItems()
{
    const VLWorkingTreeViewSettings& settings = m_viewSettings;
    const bool tree = settings.isTreeMode();
    addItem(tr("View As Tree"), QLatin1Char('t'), tree, !tree, [](QAction*) {
        VLWorkingTreeViewSettingsController().setWorkingTreeViewMode(VLWorkingTreeViewMode::Tree);
    })->setObjectName(QStringLiteral("selectWorkingTreeViewMode:"));
    // Both mode items carry the same object name, so the name alone does not tell which mode was
    // chosen.
    addItem(tr("View As List"), QLatin1Char('l'), !tree, tree, [](QAction*) {
        VLWorkingTreeViewSettingsController().setWorkingTreeViewMode(VLWorkingTreeViewMode::List);
    })->setObjectName(QStringLiteral("selectWorkingTreeViewMode:"));
    addSeparatorMenuItem();
    // In list mode this item is unchecked even when the stored setting is on; the setting itself
    // is kept for the tree.
    addItem(tr("Show Non-Modified Items"), QLatin1Char('m'), tree && settings.showsNonModifiedFiles, tree,
            [](QAction*) { VLWorkingTreeViewSettingsController().toggleShowsNonModifiedItems(); })
        ->setObjectName(QStringLiteral("toggleShowNonModifiedItems:"));
    addItem(tr("Show Ignored Items"), QLatin1Char('i'), settings.showsIgnoredFiles, true, [](QAction*) {
        VLWorkingTreeViewSettingsController().toggleShowsIgnoredItems();
    })->setObjectName(QStringLiteral("toggleShowIgnoredItems:"));
    addItem(tr("Show Assume-Unchanged Items"), QLatin1Char('u'), settings.showsAssumeUnchangedFiles, true,
            [](QAction*) { VLWorkingTreeViewSettingsController().toggleShowsAssumeUnchangedItems(); })
        ->setObjectName(QStringLiteral("toggleShowAssumeUnchangedItems:"));
}
