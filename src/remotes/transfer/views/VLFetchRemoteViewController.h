#pragma once

#include "VLDialogueViewController.h"

#include <QList>
#include <QPointer>
#include <memory>
#include <utility>

class QCheckBox;
class VLGitRemote;
class VLGitRepository;
class VLRemotePopUp;

// "Fetch": one remote, or all of them, with the prune, tags and submodule options. Each option's
// check box edits its user-defaults key at once, so the next dialogue and the quick fetch start
// from the last choice.
class VLFetchRemoteViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLFetchRemoteViewController(std::shared_ptr<VLGitRepository> repository,
                                         QObject* parent = nullptr);

    const QList<std::shared_ptr<VLGitRemote>>& remotes() const { return m_remotes; }
    std::shared_ptr<VLGitRemote> selectedRemote() const { return m_selectedRemote; }
    // Before the view loads; none selects the first remote.
    void setSelectedRemote(const std::shared_ptr<VLGitRemote>& remote) { m_selectedRemote = remote; }

    bool fetchesAllRemotes() const;
    bool prunesObsoleteRemoteBranches() const;
    bool fetchesAllTags() const;
    bool recursesSubmodules() const;
    quint64 fetchOptions() const;

    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;

private:
    QCheckBox* addOptionCheckbox(QWidget* parent, const QString& title, const char* key, const char* name);
    void updateOptionStates();

    const std::shared_ptr<VLGitRepository> m_repository;
    QList<std::shared_ptr<VLGitRemote>> m_remotes;
    std::shared_ptr<VLGitRemote> m_selectedRemote;
    QPointer<VLRemotePopUp> m_remotePopUp;
    QPointer<QCheckBox> m_fetchAllRemotesCheckbox;
    // The options git svn fetch has no use for, each with its user-defaults key.
    QList<std::pair<QPointer<QCheckBox>, const char*>> m_gitFetchOptionCheckboxes;
};
