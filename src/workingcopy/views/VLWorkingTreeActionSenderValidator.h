#pragma once

#include "VLGitActionSenderValidator.h"
#include "VLGitWorkingTreeEntry.h"

#include <QList>
#include <optional>

// Enables the items of the commands on working-tree entries: each item is judged by its command's
// own validator over the entries the item carries, else over the entries its owner set (the file
// list's affected rows; none for the window's menus). Main thread only.
class VLWorkingTreeActionSenderValidator : public VLGitActionSenderValidator {
public:
    using VLGitActionSenderValidator::VLGitActionSenderValidator;

    const std::optional<QList<VLGitWorkingTreeEntry>>& workingTreeEntries() const { return m_workingTreeEntries; }
    void setWorkingTreeEntries(const std::optional<QList<VLGitWorkingTreeEntry>>& entries)
    {
        m_workingTreeEntries = entries;
    }
    std::optional<QList<VLGitWorkingTreeEntry>> workingTreeEntriesForItem(const QAction* item) const;

protected:
    void registerActions() override;

private:
    void registerActions(const QStringList& actions, const std::function<bool(QAction*)>& validation);
    void registerOpenActions();
    void registerStagingActions();
    void registerEntryActions();
    void registerConflictActions();
    void registerStashAndPatchActions();
    void registerIgnoreActions();
    void registerLFSActions();
    void registerFileViewActions();
    void registerCompareActions();
    // The entries hold exactly one entry.
    std::optional<VLGitWorkingTreeEntry> singleEntryForItem(const QAction* item) const;
    template <class Validator>
    bool entriesValidate(const QAction* item) const;
    template <class Validator>
    bool singleEntryValidates(const QAction* item) const;
    bool validateOpenItemsInExternalApplication(const QAction* item) const;
    bool validateOpenItemsWithApplication(const QAction* item) const;
    bool validateOpenItemInExternalApplication(const QAction* item) const;
    bool validateRenameItem(const QAction* item) const;
    bool validateAddIgnoreAllItemsWithTypePatterns(const QAction* item) const;
    bool validateLFSItems(const QAction* item, bool needsSingleEntry, bool needsExtension) const;
    bool validateShowFileHistory(const QAction* item) const;
    bool validateSavePartialStash(const QAction* item) const;

    std::optional<QList<VLGitWorkingTreeEntry>> m_workingTreeEntries;
};
