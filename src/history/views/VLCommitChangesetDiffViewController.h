#pragma once

#include "VLAbstractRepositoryViewController.h"
#include "VLGitFileRevision.h"

#include <QStringList>
#include <memory>
#include <optional>

class QLabel;
class QStackedWidget;
class VLActionBarView;
class VLDiffImageDetailViewController;
class VLElidingLabel;
class VLFileDiffViewController;

inline constexpr char VLCommitChangesetDiffViewFileRevisionKey[] = "fileRevision";

// The right pane of a commit view: the file's name with its actions (Blame, File History, Diff
// Tool) over the diff of the one file at the commit, a picture's as pictures.
class VLCommitChangesetDiffViewController : public VLAbstractRepositoryViewController {
    Q_OBJECT
public:
    explicit VLCommitChangesetDiffViewController(QObject* parent = nullptr);
    ~VLCommitChangesetDiffViewController() override;

    const std::optional<VLGitFileRevision>& fileRevision() const { return m_fileRevision; }
    void setFileRevision(const std::optional<VLGitFileRevision>& fileRevision)
    {
        m_fileRevision = fileRevision;
    }

    // The commit's first parent, which Diff Tool compares the file with; empty for a root commit
    // and until the commit has come.
    void setParentRevision(const QString& parentRevision);
    // The paths Diff Tool names: the file's, and a renamed file's old one.
    void setComparedFilePaths(const QStringList& filePaths) { m_comparedFilePaths = filePaths; }

    VLFileDiffViewController& diffViewController();
    VLDiffImageDetailViewController& diffImageViewController();
    VLActionBarView* actionBarView();
    QLabel* fileNameLabel();
    // The revision blame and file history start from: a deleted file's commit no longer holds it,
    // so they start from its first parent.
    QString revisionForFileCommands() const;
    void showBlameView();
    void showFileHistory();

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    void updateActionBar();

    std::optional<VLGitFileRevision> m_fileRevision;
    QString m_parentRevision;
    QStringList m_comparedFilePaths;
    std::unique_ptr<VLFileDiffViewController> m_diffViewController;
    std::unique_ptr<VLDiffImageDetailViewController> m_diffImageViewController;
    QStackedWidget* m_contentView = nullptr;
    VLElidingLabel* m_fileNameLabel = nullptr;
    VLActionBarView* m_actionBarView = nullptr;
};
