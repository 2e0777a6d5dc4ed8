#pragma once

#include "VLAbstractRepositoryViewController.h"

#include <memory>

class QStackedWidget;
class QToolButton;
class VLDiffImageDetailViewController;
class VLFileDiffViewController;
class VLFileViewController;

// Beside a file's history: what the selected commit did to the file (its diff, a picture's as
// pictures), or the file as
// that commit left it, with Blame, Show Commit and Diff Tool (the file against the commit's first
// parent) for that commit.
class VLFileHistoryDetailViewController : public VLAbstractRepositoryViewController {
    Q_OBJECT
public:
    explicit VLFileHistoryDetailViewController(QObject* parent = nullptr);
    ~VLFileHistoryDetailViewController() override;

    // The selected commit's hash, empty for none, and the file's path.
    void setCommitHash(const QString& commitHash) { m_commitHash = commitHash; }
    // The selected commit's first parent; empty for a root commit, which Diff Tool cannot compare.
    void setParentRevision(const QString& parentRevision) { m_parentRevision = parentRevision; }
    const QString& commitHash() const { return m_commitHash; }
    // Where the file's text and blame are read: the commit, or its first parent when the commit
    // deleted the file. Empty: the commit.
    void setFileRevision(const QString& fileRevision) { m_fileRevision = fileRevision; }
    void setFilePath(const QString& filePath) { m_filePath = filePath; }
    bool showsFile() const { return m_showsFile; }
    void setShowsFile(bool showsFile);

    VLFileDiffViewController& diffViewController();
    // The diff of a picture (by its path's type), instead of the text diff.
    VLDiffImageDetailViewController& diffImageViewController();
    VLFileViewController& fileViewController();
    QToolButton* diffButton() const { return m_diffButton; }
    QToolButton* fileButton() const { return m_fileButton; }
    QToolButton* blameButton() const { return m_blameButton; }
    QToolButton* showCommitButton() const { return m_showCommitButton; }
    QToolButton* diffToolButton() const { return m_diffToolButton; }

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    QString textRevision() const { return m_fileRevision.isEmpty() ? m_commitHash : m_fileRevision; }

    QString m_commitHash;
    QString m_parentRevision;
    QString m_fileRevision;
    QString m_filePath;
    bool m_showsFile = false;
    std::unique_ptr<VLFileDiffViewController> m_diffViewController;
    std::unique_ptr<VLDiffImageDetailViewController> m_diffImageViewController;
    std::unique_ptr<VLFileViewController> m_fileViewController;
    QToolButton* m_diffButton = nullptr;
    QToolButton* m_fileButton = nullptr;
    QToolButton* m_blameButton = nullptr;
    QToolButton* m_showCommitButton = nullptr;
    QToolButton* m_diffToolButton = nullptr;
    QStackedWidget* m_stack = nullptr;
};
