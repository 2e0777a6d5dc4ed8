#pragma once

#include "VLWorkingCopySubmoduleDiffViewController.h"

#include <QStringList>
#include <memory>
#include <optional>

class VLEmptyViewController;
class VLGitSubmodule;

// A submodule entry of the working copy: its state and commit ("Submodule is “updated” at
// revision 1a2b3c4"), the checked-out and the recorded revision while they differ with the commits
// between them (new ones "> subject", rewound ones "< subject"), or for a staged commit those
// between HEAD's and the staged one, and buttons that
// open the submodule, update it to the recorded commit, or stage or unstage its commit. Follows
// the submodule records, and reads the submodule's branches and tags again when its checkout
// moved, so that a HEAD detached or switched outside Velto is named as it stands.
// Main thread only.
class VLSubmoduleEntryViewController : public VLWorkingCopySubmoduleDiffViewController {
    Q_OBJECT
public:
    explicit VLSubmoduleEntryViewController(QObject* parent = nullptr);
    ~VLSubmoduleEntryViewController() override;

    void setWorkingTreeEntry(const VLGitWorkingTreeEntry& entry) override;
    // The record of the entry's path, none without one.
    std::shared_ptr<VLGitSubmodule> submodule() const;
    QString titleText() const;
    QString descriptionText() const;

    void repositoryDidUpdateSubmodules(const Notification& notification) override;

protected:
    QWidget* loadView() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    bool canOpenSubmodule() const;
    bool canUpdateSubmodule() const;
    void reloadSubmoduleTagsIfNeeded();
    // Empty while the checkout is at the recorded commit and nothing is staged (or either is unknown).
    QString commitsBetweenRevisionsKey() const;
    void reloadCommitsBetweenRevisionsIfNeeded();
    QStringList commitsBetweenRevisionsLines() const;

    std::optional<VLGitWorkingTreeEntry> m_workingTreeEntry;
    // The submodule path and checked-out commit whose tags were last read.
    QString m_tagsReloadKey;
    // The submodule path, recorded and checked-out commit whose commits between were read, and
    // their subjects, newest first, one more than is listed when there are more.
    QString m_commitsReloadKey;
    QStringList m_newCommitSubjects;
    QStringList m_rewoundCommitSubjects;
    std::unique_ptr<VLEmptyViewController> m_placeholder;
};
