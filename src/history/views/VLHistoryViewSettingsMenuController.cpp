/*
 * Rebuilds a menu from the stored History settings when it is about to open, and writes the user's
 * choices back to those settings. menuNeedsUpdate() hands the generator a snapshot and puts its
 * items after the menu's own; a chosen item then calls one of the toggle or select methods here.
 * The settings are read afresh in each of these calls and not cached, so a change shows at the
 * next opening.
 */
#include "VLHistoryViewSettingsMenuController.h"

#include "VLHistoryViewSettingsController.h"
#include "VLHistoryViewSettingsMenuGenerator.h"

#include <QAction>
#include <QMenu>
#include <QStandardPaths>
#include <QVariant>

namespace {
// Reads through the getter and writes the opposite under the key, so the two arguments must belong
// to the same setting.
void toggleValue(const char* key, bool (VLHistoryViewSettingsController::*value)() const)
{
    VLHistoryViewSettingsController settings;
    settings.setValue(key, !(settings.*value)());
}
} // namespace

VLHistoryViewSettingsMenuController::VLHistoryViewSettingsMenuController(QMenu* menu, bool generatesKeyEquivalents,
                                                                         QObject* parent)
    : QObject(parent)
    , m_menu(menu)
    , m_generatesKeyEquivalents(generatesKeyEquivalents)
{
    if (m_menu)
        connect(m_menu, &QMenu::aboutToShow, this, [this] { menuNeedsUpdate(); });
}

VLHistoryViewSettingsMenuController::~VLHistoryViewSettingsMenuController() = default;

void VLHistoryViewSettingsMenuController::menuNeedsUpdate()
{
    if (!m_menu)
        return;
    // Taken once, at the first rebuild, while the menu holds only its own items. Taken later, the
    // list would also hold generated items, which the generator replaces. The menu's own items
    // must therefore be in place before it first opens.
    if (!m_defaultMenuItems)
        m_defaultMenuItems = m_menu->actions();
    if (!m_menuGenerator)
        m_menuGenerator = std::make_unique<VLHistoryViewSettingsMenuGenerator>(*this);
    m_menuGenerator->setGeneratesKeyEquivalents(m_generatesKeyEquivalents);
    m_menuGenerator->setViewSettings(VLHistoryViewSettingsController().currentViewSettings());
    m_menuGenerator->setCanCompareBranches(m_refs.size() == 1 || m_refs.size() == 2);
    m_menuGenerator->setHasGPGProgram(hasGPGProgram());
    // The menu is cleared before the generator drops its old items, which it owns.
    for (QAction* item : m_menu->actions())
        m_menu->removeAction(item);
    m_menuGenerator->update();
    m_menu->addActions(*m_defaultMenuItems);
    m_menu->addActions(m_menuGenerator->menuItems());
}

void VLHistoryViewSettingsMenuController::toggleGraph(QAction*)
{
    toggleValue(VLUserDefaultsHistoryShowGraph, &VLHistoryViewSettingsController::showsGraph);
}

void VLHistoryViewSettingsMenuController::toggleShowsFirstParentOnly(QAction*)
{
    toggleValue(VLUserDefaultsHistoryShowFirstParentOnly, &VLHistoryViewSettingsController::showsFirstParentOnly);
}

void VLHistoryViewSettingsMenuController::toggleSortByTopoOrder(QAction*)
{
    // Chosen beside date order, topological order replaces it: otherwise git would keep the date order.
    VLHistoryViewSettingsController settings;
    // Topological order is set here, not toggled: it may already be stored as on beneath date
    // order, and a toggle would then switch both orders off.
    if (settings.sortsByDate()) {
        settings.setValue(VLUserDefaultsHistorySortByTopoOrder, true);
        settings.setValue(VLUserDefaultsHistorySortByDate, false);
        return;
    }
    toggleValue(VLUserDefaultsHistorySortByTopoOrder, &VLHistoryViewSettingsController::sortsByTopoOrder);
}

void VLHistoryViewSettingsMenuController::toggleSortByDate(QAction*)
{
    // The stored topological order is left alone, so when date order goes off, an earlier choice
    // of it applies again.
    toggleValue(VLUserDefaultsHistorySortByDate, &VLHistoryViewSettingsController::sortsByDate);
}

void VLHistoryViewSettingsMenuController::toggleVerifiesGPGSignatures(QAction*)
{
    toggleValue(VLUserDefaultsHistoryVerifiesGPGSignatures, &VLHistoryViewSettingsController::verifiesGPGSignatures);
}

void VLHistoryViewSettingsMenuController::toggleComparesBranches(QAction*)
{
    toggleValue(VLUserDefaultsHistoryComparesBranches, &VLHistoryViewSettingsController::comparesBranches);
}

void VLHistoryViewSettingsMenuController::selectCommitViewSize(QAction* sender)
{
    // The item's number is stored unchecked, so the name test keeps an item of another action from
    // writing its data as a size.
    if (!sender || sender->objectName() != QLatin1String("selectCommitViewSize:"))
        return;
    VLHistoryViewSettingsController settings;
    if (settings.showsGraph())
        settings.setValue(VLUserDefaultsHistoryGraphCommitViewSize, sender->data().toLongLong());
    else
        settings.setValue(VLUserDefaultsHistoryNoGraphCommitViewSize, sender->data().toLongLong());
}

void VLHistoryViewSettingsMenuController::selectGroupingType(QAction* sender)
{
    if (!sender || sender->objectName() != QLatin1String("selectGroupingType:"))
        return;
    VLHistoryViewSettingsController().setValue(VLUserDefaultsHistoryGroupingType, sender->data().toLongLong());
}

bool VLHistoryViewSettingsMenuController::hasGPGProgram()
{
    // Looked up at each rebuild, so a program installed while the application runs is found at the
    // next opening.
    return !QStandardPaths::findExecutable(QStringLiteral("gpg")).isEmpty();
}
