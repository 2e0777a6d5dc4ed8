#pragma once

#include "VLGPGSignature.h"
#include "VLGitManager.h"
#include "VLGitTagInfo.h"

#include <QList>
#include <QStringList>

// The tag commands of one repository, run on its queue. Tags are named by snapshot: a deletion
// takes only a tag that still names the object it did, a restore brings back that very object.
// Handlers run on the worker thread that ended the command, after its notifications.
class VLGitTagManager : public VLGitManager {
public:
    explicit VLGitTagManager(const std::shared_ptr<VLGitRepository>& repository);
    static std::shared_ptr<VLGitTagManager>
    managerWithRepository(const std::shared_ptr<VLGitRepository>& repository);

    // Refreshes the tag records; posts the tags-did-update notification with what changed
    // (without a changeset after a failure), then calls the handler on the worker thread.
    void reloadWithCompletionHandler(CompletionHandler completionHandler);

    // Each command below exists twice: synchronously (waits for the operation and answers its
    // outcome, the error in the out-parameter) and asynchronously.
    using CreateTagCompletionHandler =
        std::function<void(const std::optional<VLGitTagInfo>& createdTagInfo, const ErrorPtr& error)>;
    // The start is a full ref name or a commit hash. Annotated when there is a message; signing needs
    // a message and a key. Posts the repository-did-change notification.
    void createTagWithName(const QString& name, const QString& startRevision, const QString& message, bool signs,
                           const QString& gpgKeyFingerprint, CreateTagCompletionHandler completionHandler);
    std::optional<VLGitTagInfo> createTagWithName(const QString& name, const QString& startRevision,
                                                  const QString& message, bool signs,
                                                  const QString& gpgKeyFingerprint, ErrorPtr* error);
    // All or none. Posts the repository-did-change notification.
    void deleteTags(const QList<VLGitTagInfo>& tagInfos, CompletionHandler completionHandler);
    bool deleteTags(const QList<VLGitTagInfo>& tagInfos, ErrorPtr* error);
    // Each tag it can; the error is the first failure, the handler also gets the names of those that
    // came back. Posts the repository-did-change notification.
    using RestoreTagsCompletionHandler =
        std::function<void(const QStringList& restoredTagNames, const ErrorPtr& error)>;
    void restoreTags(const QList<VLGitTagInfo>& tagInfos, RestoreTagsCompletionHandler completionHandler);
    bool restoreTags(const QList<VLGitTagInfo>& tagInfos, ErrorPtr* error);

    using VerifyCompletionHandler =
        std::function<void(const std::optional<VLGPGSignature>& signature, const ErrorPtr& error)>;
    void verifyGPGSignatureForTagWithName(const QString& refName, VerifyCompletionHandler completionHandler);
    std::optional<VLGPGSignature> verifyGPGSignatureForTagWithName(const QString& refName, ErrorPtr* error);
};
