#pragma once

#include "Error.h"
#include "VLGitMergeConflictInfo.h"
#include "VLMergeView.h"
#include "VLMergeViewSelectionController.h"
#include "VLWorkingCopyConflictViewController.h"

#include <QMenu>
#include <QPointer>

class QLabel;

// The conflict of one unmerged file in the merge view: MY VERSION and THEIR VERSION from their
// commits, loaded in the background (a newer load wins; a failed one says so), the file's current
// content choosing and hinting a side, and the user's choice turned into a resolution: with my or
// their version, as the file now stands, or in the merge tool. Resolving with a side or as it
// stands is the working copy's undo step "Resolve Entries". The choice survives reloads of the
// same file. Main thread only.
class VLMergeConflictViewController : public VLWorkingCopyConflictViewController {
    Q_OBJECT
public:
    // What a resolution runs: none, the merge tool, or a resolve command.
    enum class ResolveMode { None, MergeTool, Action };
    using VLWorkingCopyConflictViewController::VLWorkingCopyConflictViewController;
    ~VLMergeConflictViewController() override;

    void setWorkingTreeEntry(const VLGitWorkingTreeEntry& entry) override;
    VLMergeView* mergeView() const { return m_mergeView; }
    // The menus of the two boxes: open, open with, export and compare that version.
    QMenu* versionMenu(int version) const { return version == 0 ? m_myMenu : m_theirMenu; }
    ResolveMode resolveMode() const { return m_resolveMode; }

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void userDefaultsDidChangeKey(const QString& key, const QVariantMap& change) override;
    // The versions are titled by their commits' branches and tags.
    void repositoryDidUpdateBranches(const Notification& notification) override;
    void repositoryDidUpdateTags(const Notification& notification) override;

private:
    void load();
    // The resolve button names the merge tool chosen, wherever it was chosen.
    void showConfiguredMergeTool();
    void showInfo(const VLGitMergeConflictInfo& info);
    void showError(const ErrorPtr& error);
    void resetMergeView();
    void startResolving(const VLMergeViewIndexSet& indexes);
    void setResolveMode(ResolveMode mode);
    void openMergeTool();
    void resolveWithMode(qint64 mode);
    void fillVersionMenu(QMenu& menu, int version);
    // The version written to a private folder, refused when opening it could run something.
    void openVersion(int version, bool choosesApplication);
    void exportVersion(int version);
    static VLMergeViewSourceItem sourceItem(const std::optional<VLGitCommit>& commit,
                                            const QString& titleFormat, const QString& bareTitle);

    std::optional<VLGitWorkingTreeEntry> m_entry;
    std::optional<VLGitMergeConflictInfo> m_info;
    quint64 m_loadNumber = 0;
    ResolveMode m_resolveMode = ResolveMode::None;
    // What the choice was last derived from, and the choice itself, kept over reloads.
    VLGitMergeResultState m_resultState = VLGitMergeResultState::None;
    VLMergeViewIndexSet m_chosen;
    VLMergeViewIndexSet m_hinted;
    QPointer<VLMergeView> m_mergeView;
    QPointer<QLabel> m_messageLabel;
    QPointer<QMenu> m_myMenu;
    QPointer<QMenu> m_theirMenu;
};
