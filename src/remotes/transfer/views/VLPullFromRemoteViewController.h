#pragma once

#include "VLDialogueViewController.h"
#include "VLGitPullSource.h"

#include <QList>
#include <QPointer>
#include <memory>

class QCheckBox;
class QComboBox;
class VLGitRef;
class VLGitRepository;

// "Pull": a remote branch (or another local branch) into the head branch, merging or rebasing,
// optionally verifying signatures. The options are stored as they are toggled.
class VLPullFromRemoteViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLPullFromRemoteViewController(std::shared_ptr<VLGitRepository> repository,
                                            QObject* parent = nullptr);

    // The head branch's pull sources, its default one first (then a preset ref that is none of
    // them); unavailable ones cannot be chosen.
    const QList<VLGitPullSource>& pullSources() const { return m_pullSources; }
    std::shared_ptr<VLGitRef> selectedRef() const { return m_selectedRef; }
    // Before the view loads; none selects the default source, else the first.
    void setSelectedRef(const std::shared_ptr<VLGitRef>& ref) { m_selectedRef = ref; }
    bool rebase() const;
    bool verifySignatures() const;
    quint64 pullOptions() const;

    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;

private:
    bool pullsFromSVN() const;
    // The stored options, but git-svn's pull always rebases and verifies no signatures.
    void updateOptionStates();

    const std::shared_ptr<VLGitRepository> m_repository;
    QList<VLGitPullSource> m_pullSources;
    std::shared_ptr<VLGitRef> m_selectedRef;
    QPointer<QComboBox> m_sourcePopUp;
    QPointer<QCheckBox> m_rebaseCheckbox;
    QPointer<QCheckBox> m_verifySignaturesCheckbox;
};
