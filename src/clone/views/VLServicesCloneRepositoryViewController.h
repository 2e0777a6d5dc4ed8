#pragma once

#include "VLServicesCloneDialogueViewController.h"

class QCheckBox;

// "Clone Service Repository": a Git repository of a hosting-service account, with its submodules
// (on at start) and, when asked for, its LFS files (asked for at start where the user's global
// settings have Git LFS's filter, as git's own clone downloads them there).
class VLServicesCloneRepositoryViewController : public VLServicesCloneDialogueViewController {
    Q_OBJECT
public:
    explicit VLServicesCloneRepositoryViewController(std::shared_ptr<VLServiceRepository> serviceRepository,
                                                     QObject* parent = nullptr);

    bool initializesSubmodules() const;
    bool usesLFSClone() const;
    void setUsesLFSClone(bool uses);

    QVariantMap options() const override;
    bool isSVN() const override { return false; }

protected:
    void addOptionRows(QFormLayout& form) override;

private:
    bool m_usesLFSClone;
    QPointer<QCheckBox> m_submodulesCheckBox;
    QPointer<QCheckBox> m_LFSCheckBox;
};
