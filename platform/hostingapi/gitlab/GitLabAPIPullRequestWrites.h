#pragma once

#include "GitLabAPIClient.h"
#include "GitLabAPIMergeRequest.h"
#include "GitLabAPINote.h"

#include <optional>

// The calls that change merge requests and their notes. A project is named by its owner's path and
// its own; a merge request by its number in the project (by its ID on a version 3 server). A
// field left unset is left out of the request, never sent empty.
class GitLabAPIPullRequestWrites {
public:
    using PullRequestCompletion = HostingAPIClient::Completion<GitLabAPIMergeRequest>;
    using NoteCompletion = HostingAPIClient::Completion<GitLabAPINote>;
    using DoneCompletion = HostingAPIClient::Completion<bool>;

    struct MergeRequestFields {
        std::optional<QString> title;
        std::optional<QString> description;
        std::optional<QString> sourceBranch;
        std::optional<QString> targetBranch;
        // The project the merge request goes into, when it is another than the one it is made in.
        std::optional<qint64> targetProjectID;
        // "close" or "reopen".
        std::optional<QString> stateEvent;
    };

    explicit GitLabAPIPullRequestWrites(const GitLabAPIClient& client);

    // Made in the project of the source branch.
    std::shared_ptr<HostingAPIRequest> createMergeRequest(const QString& ownerName,
                                                          const QString& projectName,
                                                          const MergeRequestFields& fields,
                                                          PullRequestCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> updateMergeRequest(const QString& ownerName,
                                                          const QString& projectName, qint64 number,
                                                          const MergeRequestFields& fields,
                                                          PullRequestCompletion completion) const;
    // With a head hash, the service refuses (409) once the source branch's head is another commit;
    // none merges whatever it is.
    std::shared_ptr<HostingAPIRequest> acceptMergeRequest(const QString& ownerName,
                                                          const QString& projectName, qint64 number,
                                                          const QString& headHash,
                                                          DoneCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> createNote(const QString& ownerName, const QString& projectName,
                                                  qint64 number, const QString& body,
                                                  NoteCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> updateNote(const QString& ownerName, const QString& projectName,
                                                  qint64 number, qint64 noteID, const QString& body,
                                                  NoteCompletion completion) const;
    std::shared_ptr<HostingAPIRequest> deleteNote(const QString& ownerName, const QString& projectName,
                                                  qint64 number, qint64 noteID,
                                                  DoneCompletion completion) const;

private:
    GitLabAPIClient m_client;
};
