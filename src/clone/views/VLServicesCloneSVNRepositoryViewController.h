#pragma once

#include "VLServicesCloneDialogueViewController.h"

class QCheckBox;
class QLineEdit;

// "Clone SVN Remote Repository": a Subversion repository of a hosting-service account, cloned with
// git-svn in the standard layout (on at start) or the trunk folder and the branch and tag folders
// typed, separated by commas.
class VLServicesCloneSVNRepositoryViewController : public VLServicesCloneDialogueViewController {
    Q_OBJECT
public:
    explicit VLServicesCloneSVNRepositoryViewController(
        std::shared_ptr<VLServiceRepository> serviceRepository, QObject* parent = nullptr);

    // The folder names of a field's text.

    QVariantMap options() const override;
    bool isSVN() const override { return true; }

protected:
    void addOptionRows(QFormLayout& form) override;
    QString optionsRefusal() const override;

private:
    QPointer<QCheckBox> m_standardLayoutCheckBox;
    QPointer<QLineEdit> m_trunkField;
    QPointer<QLineEdit> m_branchesField;
    QPointer<QLineEdit> m_tagsField;
};
