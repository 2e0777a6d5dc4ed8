#pragma once

#include "VLAbstractRepositoryViewController.h"

#include <QModelIndex>
#include <functional>
#include <memory>
#include <optional>

class QAbstractItemView;
class QMenu;
class QPoint;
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

// The left column of a repository window as the window reaches it. The sidebar area registers the
// one the app shows; without it (the tests of the areas below) the window lists its workspace items.
class VLAbstractRepositorySidebarViewController : public VLAbstractRepositoryViewController {
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<VLAbstractRepositorySidebarViewController>()>;
    static void setFactory(Factory factory);
    static std::unique_ptr<VLAbstractRepositorySidebarViewController> makeSidebarViewController();

    explicit VLAbstractRepositorySidebarViewController(QObject* parent = nullptr);

    VLRepositorySidebarViewControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(VLRepositorySidebarViewControllerDelegate* delegate) { m_delegate = delegate; }
    virtual VLRepositorySidebarSelectionType selectionType() const = 0;

    virtual void selectDefaultItem() = 0;
    virtual void selectWorkingCopy() = 0;
    virtual void selectHistory() = 0;
    virtual void selectHeadBranch() = 0;
    virtual void selectStashes() = 0;
    virtual void selectReflog() = 0;
    virtual void selectPullRequests() = 0;
    virtual void selectRepositorySettings() = 0;
    virtual void selectBranchWithRefName(const QString& refName) = 0;
    virtual void selectTagWithRefName(const QString& refName) = 0;
    virtual void selectRemoteSettingsForRemoteWithName(const QString& remoteName) = 0;
    virtual void selectRemoteBranchWithRefName(const QString& refName) = 0;
    virtual void selectSubmoduleSettingsForSubmoduleWithName(const QString& submoduleName) = 0;

    // Empty with nothing selected, none with anything but refs selected.
    virtual std::optional<QList<std::shared_ptr<VLGitRef>>> selectedRefs() const = 0;
    // The ref name of the one selected branch, tag or remote branch.
    virtual std::optional<QString> selectedRevision() const = 0;
    // The name of the one selected submodule, for its page; none by default.
    virtual std::optional<QString> selectedSubmoduleName() const { return std::nullopt; }
    // The name of the one selected remote, for its page; none by default.
    virtual std::optional<QString> selectedRemoteName() const { return std::nullopt; }

    // The menu of a row's type, from the area that owns its commands (installed at start): a
    // generator made anew each time the menu opens, whose items go up the window's responder chain
    // and are enabled as it answers.
    using ContextMenuProvider = std::function<std::unique_ptr<VLMenuGenerator>(
        const std::shared_ptr<VLGitRepository>& repository, QWidget* window)>;
    static void setContextMenuProvider(VLRepositorySidebarSelectionType type, ContextMenuProvider provider);
    static const ContextMenuProvider* contextMenuProvider(VLRepositorySidebarSelectionType type);
    // Enables a menu's items as the window's responder chain answers, submenus included.
    static void validateMenuItems(const QList<QAction*>& items, QWidget* window);
    // The menu shown for the row at the position of the outline's viewport, or null.
    virtual QMenu* showContextMenuAtPosition(const QPoint& position) = 0;

    virtual QAbstractItemView* outlineView() const = 0;
    // The first row of the items of that selection type, for clicks in tests.
    virtual QModelIndex indexForSelectionType(VLRepositorySidebarSelectionType type) const = 0;

private:
    VLRepositorySidebarViewControllerDelegate* m_delegate = nullptr;
};
