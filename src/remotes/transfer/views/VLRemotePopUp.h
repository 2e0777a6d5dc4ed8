#pragma once

#include <QComboBox>
#include <QList>
#include <memory>

class VLGitRemote;

// The remote pop-up of the transfer sheets ("remotePopUp"): the remotes by name, in the order given,
// with the chosen one selected, else the first; selectedRemoteChanged follows the user's choice.
class VLRemotePopUp : public QComboBox {
    Q_OBJECT
public:
    VLRemotePopUp(QList<std::shared_ptr<VLGitRemote>> remotes, const std::shared_ptr<VLGitRemote>& chosen,
                  QWidget* parent);

    // None while no remote is listed.
    std::shared_ptr<VLGitRemote> selectedRemote() const;

Q_SIGNALS:
    void selectedRemoteChanged();

private:
    const QList<std::shared_ptr<VLGitRemote>> m_remotes;
};
