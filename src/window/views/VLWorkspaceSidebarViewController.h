/*
 * Offers the fixed workspace rows through the common repository sidebar interface, so a window
 * drives them by selection type as it would another sidebar.
 */
#pragma once

#include "VLAbstractRepositorySidebarViewController.h"

#include <memory>

class QTreeWidget;
class QTreeWidgetItem;

// The window's own sidebar: the fixed items of the workspace, shown where no sidebar area is
// installed. Selecting a ref, remote or submodule needs the full sidebar, so those select nothing.
class VLWorkspaceSidebarViewController : public VLAbstractRepositorySidebarViewController {
    Q_OBJECT
public:
    explicit VLWorkspaceSidebarViewController(QObject* parent = nullptr);
    ~VLWorkspaceSidebarViewController() override;

    VLRepositorySidebarSelectionType selectionType() const override;

    void selectDefaultItem() override;
    void selectWorkingCopy() override;
    void selectHistory() override;
    void selectHeadBranch() override;
    void selectStashes() override;
    void selectReflog() override;
    void selectPullRequests() override;
    void selectRepositorySettings() override;
    void selectBranchWithRefName(const QString& refName) override;
    void selectTagWithRefName(const QString& refName) override;
    void selectRemoteSettingsForRemoteWithName(const QString& remoteName) override;
    void selectRemoteBranchWithRefName(const QString& refName) override;
    void selectSubmoduleSettingsForSubmoduleWithName(const QString& submoduleName) override;

    // Tells an empty selection (an empty list) from one that holds no refs (nullopt), so callers
    // must not treat the two alike.
    std::optional<QList<std::shared_ptr<VLGitRef>>> selectedRefs() const override;
    std::optional<QString> selectedRevision() const override;

    // The menu returned is already open; null means none was shown.
    QMenu* showContextMenuAtPosition(const QPoint& position) override;

    QAbstractItemView* outlineView() const override;
    QModelIndex indexForSelectionType(VLRepositorySidebarSelectionType type) const override;

protected:
    QWidget* loadView() override;

private:
    // Null while the view is not loaded, so callers that must find a row load it first.
    QTreeWidgetItem* itemForSelectionType(VLRepositorySidebarSelectionType type) const;
    void selectItemOfType(VLRepositorySidebarSelectionType type);

    // Lives until the next context menu replaces it, since its menu outlasts the call that opened
    // it.
    std::unique_ptr<VLMenuGenerator> m_contextMenuGenerator;
    // Owned by the widget loadView() returns, not by this class; null until then.
    QTreeWidget* m_outlineView = nullptr;
};
