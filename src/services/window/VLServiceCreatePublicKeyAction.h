#pragma once

#include "VLServiceAccountAction.h"

// Adds a public key (already checked to be one) to the account on its service.
class VLServiceCreatePublicKeyAction : public VLServiceAccountAction {
public:
    VLServiceCreatePublicKeyAction(std::shared_ptr<VLServiceAccount> account, QString name, QString contents);

    const QString& name() const { return m_name; }
    const QString& contents() const { return m_contents; }

    bool writesToService() const override { return true; }

protected:
    void main() override;

private:
    QString m_name;
    QString m_contents;
};
