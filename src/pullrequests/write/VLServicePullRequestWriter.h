#pragma once

#include "HostingAPIClient.h"
#include "VLServiceEnumerations.h"
#include "VLServicePullRequestWriteErrors.h"
#include "VLServicePullRequestWriteInfo.h"

#include <memory>

class VLServiceAccountCredentials;
class VLServiceAPIErrorMapper;
class VLServicePullRequestAdapter;
class VLServicePullRequestCommentInfo;
struct VLServicePullRequestCreationInfo;
struct VLServicePullRequestMergeOptions;
struct VLServicePullRequestUpdateInfo;
struct VLServicePullRequestWriteTarget;

// What an accepted write answered: the pull request or the comment as the service now has it, or
// neither for a call whose answer carries nothing to keep.
struct VLServicePullRequestWriteResult {
    std::shared_ptr<const VLServicePullRequestAdapter> pullRequest;
    std::shared_ptr<VLServicePullRequestCommentInfo> comment;
};

// One service's write requests, through its client; each service's writer is a
// VLServicePullRequestWriterFor its write calls. The completion is called once, on the client's
// thread, with the answer, or with none after a cancel; an error is the client's own.
class VLServicePullRequestWriter {
public:
    using Completion = HostingAPIClient::Completion<VLServicePullRequestWriteResult>;

    // None for a service without pull requests.
    static std::unique_ptr<VLServicePullRequestWriter>
    writerForServiceType(VLServiceType type, const VLServiceAccountCredentials& credentials);
    virtual ~VLServicePullRequestWriter() = default;

    // Whether the service knows the verb at all (replies are kept by some services only).
    virtual bool writes(VLServicePullRequestWriteVerb verb) const = 0;
    virtual VLServiceAPIErrorMapper errorMapper() const = 0;
    virtual VLServicePullRequestWriteErrors::ValidationStyle validationStyle() const = 0;

    virtual std::shared_ptr<HostingAPIRequest> createPullRequest(const VLServicePullRequestCreationInfo& info,
                                                                 Completion completion) const = 0;
    virtual std::shared_ptr<HostingAPIRequest>
    mergePullRequest(const VLServicePullRequestWriteTarget& target,
                     const VLServicePullRequestMergeOptions* options, Completion completion) const = 0;
    virtual std::shared_ptr<HostingAPIRequest> closePullRequest(const VLServicePullRequestWriteTarget& target,
                                                                Completion completion) const = 0;
    virtual std::shared_ptr<HostingAPIRequest> editPullRequest(const VLServicePullRequestWriteTarget& target,
                                                               const VLServicePullRequestUpdateInfo& info,
                                                               Completion completion) const = 0;
    virtual std::shared_ptr<HostingAPIRequest> createComment(const VLServicePullRequestWriteTarget& target,
                                                             const QString& body,
                                                             Completion completion) const = 0;
    // Only where writes() says yes; none elsewhere.
    virtual std::shared_ptr<HostingAPIRequest> replyToComment(const VLServicePullRequestWriteTarget& target,
                                                              const QString& body,
                                                              Completion completion) const = 0;
    virtual std::shared_ptr<HostingAPIRequest> editComment(const VLServicePullRequestWriteTarget& target,
                                                           const QString& body,
                                                           Completion completion) const = 0;
    virtual std::shared_ptr<HostingAPIRequest> deleteComment(const VLServicePullRequestWriteTarget& target,
                                                             Completion completion) const = 0;

protected:
    // The head commit the merge is to take, where the service refuses one that moved since: the
    // head last loaded when it is a full hash, else none, and the service merges whatever it is.
    static QString mergedHeadCommitHash(const VLServicePullRequestWriteTarget& target);
    // The client's answer of one kind as a write result; nothing is converted of an error.
    template <class Result, class Convert>
    static HostingAPIClient::Completion<Result> forwarding(Completion completion, Convert convert)
    {
        return [completion = std::move(completion), convert](const HostingAPIResponse<Result>* response) {
            if (!response) {
                completion(nullptr);
                return;
            }
            HostingAPIResponse<VLServicePullRequestWriteResult> answer;
            answer.statusCode = response->statusCode;
            answer.error = response->error;
            if (!answer.error)
                answer.result = convert(response->result);
            completion(&answer);
        };
    }
    static VLServicePullRequestWriteResult nothing(bool) { return {}; }
};
