#pragma once

#include "VLDiffItem.h"
#include "VLGitWorkingTreeEntry.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class VLDiffItemControllerDelegate;
class VLGitWorkingTreeManager;
class VLGitRepository;

enum class VLDiffMode : qint64 {
    WorkingTreeToIndex = 1, // unstaged changes
    IndexToBase = 2,        // staged changes
};

// The rows of one working-copy file's diff. A reload reuses the rows of chunks whose text did not
// change (and with them their line selection) and reports exactly which rows went and came; a
// new file or mode replaces all rows. Only the latest load's result is taken. Main thread.
class VLDiffItemController : public std::enable_shared_from_this<VLDiffItemController> {
public:
    explicit VLDiffItemController(const std::shared_ptr<VLGitRepository>& repository);

    void setDelegate(VLDiffItemControllerDelegate* delegate) { m_delegate = delegate; }
    const std::optional<VLGitWorkingTreeEntry>& workingTreeEntry() const { return m_workingTreeEntry; }
    // Another path, or the same path tracked, untracked or staged otherwise, makes the next load
    // replace every row.
    void setWorkingTreeEntry(const std::optional<VLGitWorkingTreeEntry>& entry);
    VLDiffMode diffMode() const { return m_diffMode; }
    void setDiffMode(VLDiffMode diffMode);
    quint64 diffContextLines() const { return m_diffContextLines; }
    void setDiffContextLines(quint64 contextLines) { m_diffContextLines = contextLines; }
    bool ignoresWhitespaceChanges() const { return m_ignoresWhitespaceChanges; }
    void setIgnoresWhitespaceChanges(bool ignores) { m_ignoresWhitespaceChanges = ignores; }
    // Reads a diff past the size limit; another path turns it off again.
    bool showsLargeDiffs() const { return m_showsLargeDiffs; }
    void setShowsLargeDiffs(bool shows);

    const QList<std::shared_ptr<VLDiffItem>>& items() const { return m_items; }
    const std::optional<ZODivDiff>& diff() const { return m_diff; }
    // The last load failed: the rows are of the load before, and staging must not act on them.
    const ErrorPtr& error() const { return m_error; }
    bool isLoading() const { return !m_currentContextIdentifier.isEmpty(); }

    void reload();

private:
    void didLoadDiff(const std::optional<ZODivDiff>& diff, const ErrorPtr& error,
                     const QString& contextIdentifier);
    std::shared_ptr<VLDiffItem> itemWithType(VLDiffItemType type, qsizetype chunkIndex);

    std::shared_ptr<VLGitRepository> m_repository;
    std::shared_ptr<VLGitWorkingTreeManager> m_manager;
    VLDiffItemControllerDelegate* m_delegate = nullptr;
    std::optional<VLGitWorkingTreeEntry> m_workingTreeEntry;
    VLDiffMode m_diffMode = VLDiffMode(0);
    quint64 m_diffContextLines = 0;
    bool m_ignoresWhitespaceChanges = false;
    bool m_showsLargeDiffs = false;
    bool m_needsReload = false;
    std::optional<ZODivDiff> m_diff;
    ErrorPtr m_error;
    QList<std::shared_ptr<VLDiffItem>> m_items;
    QHash<QString, std::shared_ptr<VLDiffItem>> m_cachedItems;
    QString m_currentContextIdentifier;
};
