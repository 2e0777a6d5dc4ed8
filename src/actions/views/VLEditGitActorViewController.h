#pragma once

#include "VLDialogueViewController.h"

#include <QPointer>
#include <memory>

class QLineEdit;
class VLGitRepository;

// The dialogue that edits a repository's committer identity, filled with the repository's own
// user. It can be submitted only while both name and e-mail hold more than white space.
class VLEditGitActorViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLEditGitActorViewController(const std::shared_ptr<VLGitRepository>& repository,
                                          QObject* parent = nullptr);

    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    // The entered values, trimmed.
    QString userName() const;
    QString userEmail() const;

    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;

private:
    const std::shared_ptr<VLGitRepository> m_repository;
    QString m_userName;
    QString m_userEmail;
    QPointer<QLineEdit> m_userNameField;
    QPointer<QLineEdit> m_userEmailField;
};
