#pragma once

#include "VLAddRemoteToRepositoryViewController.h"
#include "ZODivRemoteCommands.h"

#include <QPointer>

class QCheckBox;

// "Add SVN Remote": a name, the Subversion repository's URL (tried with git-svn) and its layout:
// the standard trunk, branches and tags, or the folders typed for each.
class VLAddSVNRemoteToRepositoryViewController : public VLAddRemoteToRepositoryViewController {
    Q_OBJECT
public:
    explicit VLAddSVNRemoteToRepositoryViewController(std::shared_ptr<VLGitRepository> repository,
                                                      QObject* parent = nullptr);

    ZODivSVNLayout svnLayout() const;

protected:
    void addFieldsBelowURL(QFormLayout& layout) override;
    bool validatesFields(QString* reason) const override;
    VLGitRemoteSCMType scmType() const override { return VLGitRemoteSCMType::SVN; }

private:
    QPointer<QCheckBox> m_standardLayoutCheckBox;
    QPointer<QLineEdit> m_trunkField;
    QPointer<QLineEdit> m_branchesField;
    QPointer<QLineEdit> m_tagsField;
};
