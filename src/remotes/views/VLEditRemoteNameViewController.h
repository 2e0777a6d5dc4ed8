#pragma once

#include "VLDialogueViewController.h"

#include <QPointer>
#include <memory>

class QLineEdit;
class VLGitRemote;
class VLGitRepository;

// "Rename Remote": the new name, preset to the current one. Submitting is possible once the name
// differs and git takes it for a remote no other remote has; otherwise the reason is shown.
class VLEditRemoteNameViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    VLEditRemoteNameViewController(std::shared_ptr<VLGitRepository> repository,
                                   std::shared_ptr<VLGitRemote> remote, QObject* parent = nullptr);

    const std::shared_ptr<VLGitRemote>& remote() const { return m_remote; }
    // Trimmed.
    QString theNewName() const;

    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;

private:
    void validateName();

    const std::shared_ptr<VLGitRepository> m_repository;
    const std::shared_ptr<VLGitRemote> m_remote;
    const QString m_oldName;
    QPointer<QLineEdit> m_nameField;
    bool m_isNameValid = false;
};
