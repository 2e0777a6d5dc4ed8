#pragma once

#include "VLAbstractRepositoryViewController.h"

#include <functional>
#include <memory>
#include <optional>

class QMenu;
class QPoint;
class QTreeWidget;
class QTreeWidgetItem;
class VLGitRef;
class VLMenuGenerator;
class VLRepositorySidebarViewControllerDelegate;

// What is selected in a repository's sidebar, with the given numbers.
enum class VLRepositorySidebarSelectionType : qint64 {
    Unknown = 0,
    None = 1,
    WorkingCopy = 2,
    History = 3,
    Stashes = 4,
    Reflog = 5,
    PullRequests = 6,
    RepositorySettings = 7,
    LocalBranch = 8,
    Tag = 9,
    Remote = 10,
    RemoteBranch = 11,
    RefsFolder = 12,
    Submodule = 13,
    SeveralRefs = 20,
    SeveralItems = 21,
};

// The left column of a repository window: the fixed items of the workspace. Refs, remotes and
// submodules join with the sidebar area; until then selecting one of them changes nothing.
class VLRepositorySidebarViewController : public VLAbstractRepositoryViewController {
    Q_OBJECT
public:
    explicit VLRepositorySidebarViewController(QObject* parent = nullptr);
    ~VLRepositorySidebarViewController() override;

    void setDelegate(VLRepositorySidebarViewControllerDelegate* delegate) { m_delegate = delegate; }
    VLRepositorySidebarSelectionType selectionType() const;

    void selectDefaultItem();
    void selectWorkingCopy();
    void selectHistory();
    void selectHeadBranch();
    void selectStashes();
    void selectReflog();
    void selectPullRequests();
    void selectRepositorySettings();
    // Pending(sidebar): refs, remotes and submodules are not listed yet, so these select nothing.
    void selectBranchWithRefName(const QString& refName);
    void selectTagWithRefName(const QString& refName);
    void selectRemoteSettingsForRemoteWithName(const QString& remoteName);
    void selectRemoteBranchWithRefName(const QString& refName);
    void selectSubmoduleSettingsForSubmoduleWithName(const QString& submoduleName);

    // Empty with nothing selected, none with anything but refs selected.
    std::optional<QList<std::shared_ptr<VLGitRef>>> selectedRefs() const;
    // The ref name of the one selected branch, tag or remote branch.
    std::optional<QString> selectedRevision() const;

    // The menu of a row's type, from the area that owns its commands (installed at start): a
    // generator made anew each time the menu opens, whose items go up the window's responder chain
    // and are enabled as it answers.
    using ContextMenuProvider = std::function<std::unique_ptr<VLMenuGenerator>(
        const std::shared_ptr<VLGitRepository>& repository, QWidget* window)>;
    static void setContextMenuProvider(VLRepositorySidebarSelectionType type, ContextMenuProvider provider);
    // The menu shown for the row at the position of the outline's viewport, or null.
    QMenu* showContextMenuAtPosition(const QPoint& position);

    QTreeWidget* outlineView() const { return m_outlineView; }
    // The row of a fixed item, for clicks in tests.
    QTreeWidgetItem* itemForSelectionType(VLRepositorySidebarSelectionType type) const;

protected:
    QWidget* loadView() override;

private:
    void selectItemOfType(VLRepositorySidebarSelectionType type);

    VLRepositorySidebarViewControllerDelegate* m_delegate = nullptr;
    std::unique_ptr<VLMenuGenerator> m_contextMenuGenerator;
    QTreeWidget* m_outlineView = nullptr;
};
