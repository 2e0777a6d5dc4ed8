#pragma once

#include "VLDialogueViewController.h"

#include <QStringList>
#include <memory>

class QComboBox;
class VLGitHistoryManager;
class VLGitRepository;

// Asks for two revisions for the diff tool to compare, the first the left side. Both fields offer
// the repository's refs and take typed revisions; Compare is enabled only once both name commits.
class VLCompareRevisionsViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLCompareRevisionsViewController(std::shared_ptr<VLGitRepository> repository,
                                              QObject* parent = nullptr);
    ~VLCompareRevisionsViewController() override;

    // The refs' names, most relevant first.
    const QStringList& revisions() const { return m_revisions; }
    QString startingRevision() const { return m_startingRevision; }
    void setStartingRevision(const QString& revision);
    QString endingRevision() const { return m_endingRevision; }
    void setEndingRevision(const QString& revision);
    // True while a typed revision is being checked.
    bool isVerifying() const { return m_pendingChecks > 0; }
    bool validatesSubmitButton() const override;

    QComboBox* startingRevisionField();
    QComboBox* endingRevisionField();

protected:
    QWidget* loadContentView() override;
    void viewDidLoad() override;

private:
    void loadRevisions();
    void verifyRevision(const QString& revision);

    const std::shared_ptr<VLGitRepository> m_repository;
    std::shared_ptr<VLGitHistoryManager> m_historyManager;
    QStringList m_revisions;
    QString m_startingRevision;
    QString m_endingRevision;
    // The revisions that named a commit when last checked.
    QStringList m_verifiedRevisions;
    QStringList m_checkedRevisions;
    int m_pendingChecks = 0;
    QComboBox* m_startingRevisionField = nullptr;
    QComboBox* m_endingRevisionField = nullptr;
};
