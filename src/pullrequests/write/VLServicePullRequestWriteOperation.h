#pragma once

#include "VLServicePullRequestWriteInfo.h"
#include "VLServicePullRequestWriteTarget.h"
#include "VLServicePullRequestWriter.h"
#include "VLServiceRepositoryOperation.h"
#include "VLUpdateChangeset.h"

#include <optional>

class VLService;
class VLServiceAccount;
class VLServicePullRequest;
class VLServicePullRequestComment;
class VLServicePullRequestCommentInfo;
class VLServiceRepository;

// The frame of the write verbs. Built from records of the main context, it keeps only their IDs;
// before anything is sent it finds them again in its own context and copies what the request
// names. Records gone or an account not usable end it with an error that says so, nothing sent.
// A refused request ends it with the verb's service error and changes nothing; a cancel changes
// nothing either. Once the service accepted, the verb's local effect runs; when the store cannot
// take the answer the verb still succeeds, the store error is logged, and needsReload() asks the
// caller to load what changed instead.
class VLServicePullRequestWriteOperation : public VLServiceRepositoryOperation {
public:
    VLServicePullRequestWriteOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                       VLServicePullRequestWriteVerb verb, const ObjectID& serviceAccountID,
                                       const ObjectID& serviceRepositoryID,
                                       const ObjectID& servicePullRequestID = {},
                                       const ObjectID& servicePullRequestCommentID = {});
    ~VLServicePullRequestWriteOperation() override;

    QString title() const override;
    VLServicePullRequestWriteVerb verb() const { return m_verb; }
    const ObjectID& servicePullRequestID() const { return m_servicePullRequestID; }
    const ObjectID& servicePullRequestCommentID() const { return m_servicePullRequestCommentID; }
    // What the local effect changed; none before it ran.
    std::optional<VLUpdateChangeset> changeset() const;
    // The service accepted the request.
    bool wasAccepted() const;
    bool needsReload() const;

    // Whether the service of that type has the verb.
    static bool serviceTypeWrites(VLServiceType type, VLServicePullRequestWriteVerb verb);
    // The error of a verb that sent nothing, with the reason; the message names the pull request.
    static ErrorPtr nothingSentError(const VLServicePullRequestWriteInfo& info, const QString& reason);
    // The reason for a pull request whose records are gone.
    static QString pullRequestGoneReason();
    // The number an error's texts name the pull request by.
    static qint64 displayNumber(const VLServicePullRequest& pullRequest);

protected:
    // The records the verb works on, found again in the operation's context.
    struct Records {
        std::shared_ptr<VLServiceAccount> account;
        std::shared_ptr<VLServiceRepository> repository;
        std::shared_ptr<VLServiceAccount> owner;
        std::shared_ptr<VLService> service;
        std::shared_ptr<VLServicePullRequest> pullRequest;
        std::shared_ptr<VLServicePullRequestComment> comment;
    };

    void operationWillExecute() override;
    void execute() override;

    // Starts the verb's request; the answer goes to the completion.
    virtual std::shared_ptr<HostingAPIRequest>
    startWriteRequest(const VLServicePullRequestWriter& writer, const VLServicePullRequestWriteTarget& target,
                      VLServicePullRequestWriter::Completion completion) = 0;
    // The verb's change of the store after an accepted request, inside the context; never saves.
    virtual bool applyResult(const VLServicePullRequestWriteResult& result, const Records& records,
                             VLUpdateChangeset& changeset, ErrorPtr* error) = 0;
    // The info of the verb's error texts; the target's by default.
    virtual VLServicePullRequestWriteInfo writeInfo() const;
    const VLServicePullRequestWriteTarget& target() const { return m_target; }
    // The answer could not be stored where it belongs: the caller loads the list again.
    void setNeedsReload();
    // The stored pull request destroyed (one a reload removed meanwhile is no failure).
    static void destroyPullRequest(const Records& records, VLUpdateChangeset& changeset);
    // A comment the service returned, onto its record: text, dates, address, version, author.
    static void applyCommentInfo(VLServicePullRequestComment& comment,
                                 const VLServicePullRequestCommentInfo& info, const Records& records);
    // The stored comment of that identifier, else a new one of the pull request (and under the
    // parent, for a reply); recorded in the changeset as inserted or updated.
    static std::shared_ptr<VLServicePullRequestComment>
    storeCommentInfo(const VLServicePullRequestCommentInfo& info, const Records& records,
                     const std::shared_ptr<VLServicePullRequestComment>& parent,
                     VLUpdateChangeset& changeset);

private:
    // The records again, and the target copied from them; an error that says what is missing.
    ErrorPtr validateWrite();
    Records findRecords(ManagedObjectContext& context, ErrorPtr* error) const;
    void didReceiveAnswer(const HostingAPIResponse<VLServicePullRequestWriteResult>* response);
    bool storeResult(const VLServicePullRequestWriteResult& result, ErrorPtr* error);

    VLServicePullRequestWriteVerb m_verb;
    ObjectID m_servicePullRequestID;
    ObjectID m_servicePullRequestCommentID;
    VLServicePullRequestWriteTarget m_target;
    std::unique_ptr<VLServicePullRequestWriter> m_writer;
    mutable std::mutex m_mutex;
    std::optional<VLServicePullRequestWriteResult> m_result;
    std::optional<VLUpdateChangeset> m_changeset;
    bool m_needsReload = false;
};
