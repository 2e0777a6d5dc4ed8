#pragma once

#include "VLGitWorkingTreeEntry.h"
#include "VLWorkingTreeViewSettings.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QSet>
#include <functional>
#include <memory>
#include <vector>

class VLGitRepository;

// The rows of the working-copy file list: the working tree's entries as a flat list of paths or as
// a folder tree, conflicts first, then staged, unstaged, unchanged, untracked and ignored files,
// each group by path. Column 0 is the staging check box with the status icons, column 1 the icon
// and title. Checking a box asks the staging handler; the box then shows the asked state,
// disabled, until the next reload. Main thread only.
class VLWorkingCopyFileListModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Column { StatusColumn = 0, FileNameColumn = 1 };
    enum Role { LeftStatusRole = Qt::UserRole + 1, RightStatusRole, IdentifierRole };
    // -1 mixed (both staged and unstaged changes), 0 nothing staged, 1 everything staged.
    static int stagingStatusForEntry(const VLGitWorkingTreeEntry& entry);
    static bool isStageable(const VLGitWorkingTreeEntry& entry);
    // The file name in the tree and the path in the list; a submodule adds its revision, a rename
    // both paths.
    static QString displayTitleForEntry(const VLGitWorkingTreeEntry& entry, bool treeMode);
    static QString statusToolTipForEntry(const VLGitWorkingTreeEntry& entry);
    // "file:" or "dir:" and the path: a row keeps it across reloads.
    static QString identifierForEntry(const VLGitWorkingTreeEntry& entry);

    explicit VLWorkingCopyFileListModel(std::shared_ptr<VLGitRepository> repository,
                                        QObject* parent = nullptr);
    ~VLWorkingCopyFileListModel() override;

    using StagingHandler = std::function<void(const QModelIndex& index, bool stage)>;
    void setStagingHandler(StagingHandler handler) { m_stagingHandler = std::move(handler); }
    VLWorkingTreeViewMode viewMode() const { return m_viewMode; }
    void setViewMode(VLWorkingTreeViewMode viewMode) { m_viewMode = viewMode; }
    const QString& filterString() const { return m_filterString; }
    void setFilterString(const QString& filterString) { m_filterString = filterString; }
    // Rebuilds every row from the working tree.
    void reload();
    // The rows show folders.
    bool isTree() const;

    std::optional<VLGitWorkingTreeEntry> entryForIndex(const QModelIndex& index) const;
    QModelIndex indexForIdentifier(const QString& identifier) const;
    // Sets (or clears) the box of the row and disables it until the next reload.
    void markRow(const QModelIndex& index, bool staged);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;

private:
    struct Node {
        VLGitWorkingTreeEntry entry;
        Node* parent = nullptr;
        int row = 0;
        std::vector<std::unique_ptr<Node>> children;
    };
    Node* nodeForIndex(const QModelIndex& index) const;
    void addChildren(Node& parent, const QList<VLGitWorkingTreeEntry>& entries,
                     const QHash<QByteArray, QList<VLGitWorkingTreeEntry>>& childrenByFolder);

    std::shared_ptr<VLGitRepository> m_repository;
    VLWorkingTreeViewMode m_viewMode = VLWorkingTreeViewMode::List;
    QString m_filterString;
    Node m_root;
    QHash<QString, Node*> m_nodesByIdentifier;
    // Rows whose box was clicked: the state asked for, shown until the reload.
    QHash<QString, bool> m_markedRows;
    StagingHandler m_stagingHandler;
};
