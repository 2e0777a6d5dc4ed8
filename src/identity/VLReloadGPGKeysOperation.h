#pragma once

#include "VLGPGKeyDescription.h"
#include "VLGitOperation.h"

// Lists the user's secret keys with the given gpg and brings the key records in line: a record
// per listed key (found by fingerprint, name and e-mail kept current), no record for a key gone
// from the listing. No gpg fails with GPG error 4; a failed or cancelled listing changes nothing.
class VLReloadGPGKeysOperation : public VLGitOperation {
public:
    VLReloadGPGKeysOperation(QString gpgPath, std::shared_ptr<ManagedObjectContext> managedObjectContext);

    QString title() const override;
    // Ends a running listing too; nothing of its output is used.
    void cancel() override;
    // The record changes for this listing, unsaved; into the changeset. On the context's queue.
    // Once finished: the listed keys gpg will not sign with; no records are kept of them.
    QList<VLGPGKeyDescription> unusableKeyDescriptions() const { return m_unusableKeyDescriptions; }
    static bool updateKeys(ManagedObjectContext& context, const QList<VLGPGKeyDescription>& descriptions,
                           VLUpdateChangeset& changeset, ErrorPtr* error);

protected:
    void execute() override;

private:
    const QString m_gpgPath;
    std::mutex m_commandMutex;
    std::shared_ptr<class VLGPGCommand> m_command;
    QList<VLGPGKeyDescription> m_unusableKeyDescriptions;
};
