#pragma once

#include "ObjectID.h"
#include "VLGitAction.h"
#include "VLServiceRepositoryCreationInfo.h"

#include <QUrl>

class VLServiceAccount;

inline constexpr char VLPublishRepositoryErrorDomain[] = "com.kadrano.Velto3.PublishRepository";

// Publishes the repository: creates it on the account's service, adds it as the named remote and
// pushes every branch and tag to it (only those: another remote's tracking refs stay home). A
// repository without commits is created and added, and the push is left out. What a later step
// fails leaves the earlier ones standing.
class PublishRepositoryAction : public VLGitAction {
public:
    PublishRepositoryAction(const std::shared_ptr<VLGitRepository>& repository,
                            VLServiceRepositoryCreationInfo creationInfo, QString remoteName,
                            std::shared_ptr<VLServiceAccount> serviceAccount);

    // The branches' and the tags' refspecs, one push each, each only when it has refs to push.
    static QStringList pushRefSpecs();
    // A clone URL a service gave that git may be handed: http(s) or ssh with a host, or the
    // scp-like form; never an option, a control character or another transport.
    static bool isAcceptableCloneURL(const QString& url);
    // After the action: whether there was nothing to push.
    bool skippedPush() const { return m_skippedPush; }

protected:
    void main() override;

private:
    void serviceRepositoryWasCreated(const ObjectID& repositoryID);
    void remoteWasAdded();
    void pushNext(qsizetype index);
    QString whatAddingTheRemoteLeft() const;
    // A failure of the step is followed by whatWasLeft: what the earlier steps left standing.
    std::function<void(const ErrorPtr&)> step(std::function<void()> next, QString whatWasLeft = {});

    const VLServiceRepositoryCreationInfo m_creationInfo;
    const QString m_remoteName;
    const std::shared_ptr<VLServiceAccount> m_serviceAccount;
    bool m_skippedPush = false;
};
