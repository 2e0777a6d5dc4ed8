#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class VLHistoryViewSettingsMenuGenerator;

// Keeps a menu of the History view settings: it rebuilds the items from the stored settings each
// time the menu opens, after the items the menu was made with, and turns each choice into a change
// of the settings, which every History list follows. One serves the list's settings button,
// another the main menu's History submenu, which alone shows a key equivalent.
class VLHistoryViewSettingsMenuController : public QObject {
    Q_OBJECT
public:
    VLHistoryViewSettingsMenuController(QMenu* menu, bool generatesKeyEquivalents, QObject* parent = nullptr);
    ~VLHistoryViewSettingsMenuController() override;

    // The refs the list shows (empty: all refs); branch comparison needs one or two.
    void setRefs(const QStringList& refs) { m_refs = refs; }
    // Rebuilds the menu; called each time it is about to open.
    void menuNeedsUpdate();

    void toggleGraph(QAction* sender);
    void toggleShowsFirstParentOnly(QAction* sender);
    void toggleSortByTopoOrder(QAction* sender);
    void toggleSortByDate(QAction* sender);
    void toggleVerifiesGPGSignatures(QAction* sender);
    void toggleComparesBranches(QAction* sender);
    // Only for an item of that action, by the number it represents (1 medium, 2 small): the size of
    // the graph rows while the graph is shown, else of the rows without graph.
    void selectCommitViewSize(QAction* sender);
    // Only for an item of that action: 0 no groups, 1 day, 2 week, 3 month.
    void selectGroupingType(QAction* sender);

    // A GPG program is on PATH.
    static bool hasGPGProgram();

private:
    QPointer<QMenu> m_menu;
    const bool m_generatesKeyEquivalents;
    QStringList m_refs;
    std::unique_ptr<VLHistoryViewSettingsMenuGenerator> m_menuGenerator;
    std::optional<QList<QAction*>> m_defaultMenuItems;
};
