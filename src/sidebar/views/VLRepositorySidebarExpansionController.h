#pragma once

#include <QList>
#include <QSet>
#include <QString>

class QModelIndex;
class QTreeView;
class UserDefaults;
class VLRepositorySidebarItem;
class VLRepositorySidebarItemsController;
class VLRepositorySidebarOutlineModel;

// Which rows of the sidebar's outline are open: kept per repository in the user defaults as the
// rows' identifiers, written only once the repository's tree has loaded; an empty list opens the
// default groups again. Main thread only.
class VLRepositorySidebarExpansionController {
public:
    VLRepositorySidebarExpansionController(QTreeView& outlineView, VLRepositorySidebarOutlineModel& model,
                                           UserDefaults& userDefaults);

    // The user-defaults key under which the expanded rows of a repository are kept.
    static QString expandedItemsKeyForRepositoryUUID(const QString& uuid);

    // Another repository: nothing is written until its tree has loaded.
    void reset();
    void startSavingForRepositoryUUID(const QString& uuid);
    // Opens the rows saved for the repository that the items still have.
    void restoreExpandedItems(const QString& uuid, const VLRepositorySidebarItemsController& items);
    // Opens the default groups when nothing was saved.
    void expandDefaultItemsUnlessRestored(const VLRepositorySidebarItemsController& items);
    // Opens inserted rows that can hold rows, even while empty, and theirs.
    void expandInsertedItems(const QList<QModelIndex>& indexes);
    void expandParentsOfItem(const VLRepositorySidebarItem& item);
    void itemExpansionDidChange(const QModelIndex& index, bool expanded);

private:
    void saveExpandedItems();

    QTreeView& m_outlineView;
    VLRepositorySidebarOutlineModel& m_model;
    UserDefaults& m_userDefaults;
    bool m_hasAutoSavedExpandedItems = false;
    // Expanded rows are written under this name once the repository's tree has loaded.
    QString m_autosaveName;
    QSet<QString> m_expandedIdentifiers;
};
