#pragma once

#include "VLWorkingTreeEntriesMenuGenerator.h"

class VLOpenFileWithApplicationMenuGenerator;

// The context menu of working-tree entries: 27 items in eight groups, from opening and revealing
// over staging, conflicts, discarding and stashing to history views, ignore rules, LFS and
// comparison. Titles follow the number of entries and their names; the owner's validation
// enables the items. The submenus' generators are made anew at every build.
class VLWorkingTreeMenuGenerator : public VLWorkingTreeEntriesMenuGenerator {
    Q_OBJECT
public:
    bool isQuickLookPanelVisible() const { return m_quickLookPanelVisible; }
    void setQuickLookPanelVisible(bool visible) { m_quickLookPanelVisible = visible; }
    // The "Open With" items hand their item to these.
    void setOpenWithApplicationAction(Action action) { m_openWithApplicationAction = std::move(action); }
    void setOpenWithOtherApplicationAction(Action action) { m_openWithOtherApplicationAction = std::move(action); }
    VLOpenFileWithApplicationMenuGenerator* appMenuGenerator() const { return m_appMenuGenerator; }
    // Shows the quick stash in place of the stash item (Alt held), or the other way round.
    void showAlternates(bool showsAlternates);

    static QString quickLookTitle(qsizetype count, const QString& fileName, bool isPanelVisible);
    static QString countedTitle(const QString& verb, qsizetype count, const QString& fileName);
    static QString stashTitle(qsizetype count, const QString& fileName, bool isQuick);

protected:
    void makeMenuItems() override;

private:
    void addOpenMenuItems();
    void addFileManagerMenuItems();
    void addStagingMenuItems();
    void addConflictMenuItems();
    void addDiscardMenuItems();
    void addHistoryMenuItems();
    void addPatternMenuItems();

    bool m_quickLookPanelVisible = false;
    Action m_openWithApplicationAction;
    Action m_openWithOtherApplicationAction;
    VLOpenFileWithApplicationMenuGenerator* m_appMenuGenerator = nullptr;
};
