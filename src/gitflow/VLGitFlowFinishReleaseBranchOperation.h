#pragma once

#include "VLGitFlowBranchKind.h"
#include "VLGitFlowOperation.h"

// The release- and hotfix-finish option bits, from the dialogue through the action to the operation.
enum VLGitFlowFinishReleaseOption : quint64 {
    VLGitFlowFinishReleaseOptionSkipTagging = 1, // -n, else -f and the message file
    VLGitFlowFinishReleaseOptionKeepLocal = 2,   // -L, or -k with the remote
    VLGitFlowFinishReleaseOptionKeepRemote = 4,  // -R, or -k with the local
    VLGitFlowFinishReleaseOptionSignTag = 64,    // -s, and -u with the key when one is known
};

// Finishes a release or a hotfix: `flow-velto release|hotfix finish [keep] [-s [-u <key>]]
// (-n | -f <message file>) <name>`, which merges the branch into master and develop and tags it.
// The message file is private to the user and removed after the run.
class VLGitFlowFinishReleaseBranchOperation : public VLGitFlowOperation {
public:
    // Release or Hotfix.
    VLGitFlowFinishReleaseBranchOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                          const std::shared_ptr<VLGitRepository>& repository,
                                          VLGitFlowBranchKind kind, QString name, QString tagMessage,
                                          QString gpgKeyFingerprint, quint64 options);

    // The script's arguments; the signing key is the one given, else the configured one (none:
    // "-s" alone), the message file is given as its path.
    static QStringList argumentsForBranch(VLGitFlowBranchKind kind, const QString& name, quint64 options,
                                          const QString& signingKey, const QString& messageFilePath);

protected:
    void execute() override;

private:
    const VLGitFlowBranchKind m_kind;
    const QString m_name;
    const QString m_tagMessage;
    const QString m_gpgKeyFingerprint;
    const quint64 m_options;
};
