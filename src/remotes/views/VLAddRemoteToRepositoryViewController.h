#pragma once

#include "VLRemoteConnectionDialogueViewController.h"

// "Add Remote Repository": a name the repository has no remote of, and the URL and connection.
class VLAddRemoteToRepositoryViewController : public VLRemoteConnectionDialogueViewController {
    Q_OBJECT
public:
    explicit VLAddRemoteToRepositoryViewController(std::shared_ptr<VLGitRepository> repository,
                                                   QObject* parent = nullptr);

    QString remoteName() const { return m_remoteName.trimmed(); }

protected:
    void addFieldsAboveURL(QFormLayout& layout) override;
    bool validatesFields(QString* reason) const override;

private:
    QString m_remoteName;
};
