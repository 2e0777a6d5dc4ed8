/*
 * Creates, lists and deletes authorization records by handing calls to a GitHubAPIClient. Each
 * method builds its call with GitHubAPIClient::call, pairs it with a function that turns the
 * answer into a result, and passes the completion on. The client is held by reference, so it must
 * outlive this object and the calls made through it.
 */
#include "GitHubAPIAuthorizationRequests.h"

#include <QJsonArray>

namespace {

// Shared by the three calls; deletion appends the ID, so record 42 is at authorizations/42.
const QStringList AuthorizationsPath{QStringLiteral("authorizations")};

} // namespace

std::shared_ptr<HostingAPIRequest>
GitHubAPIAuthorizationRequests::createAuthorization(const GitHubAPIAuthorizationRequest& wanted,
                                                    AuthorizationCompletion completion) const
{
    KDRESTAPICall create = GitHubAPIClient::call(KDRESTAPIMethod::Post, AuthorizationsPath);
    QJsonObject body{{QStringLiteral("scopes"), QJsonArray::fromStringList(wanted.scopes)},
                     {QStringLiteral("note"), wanted.note},
                     {QStringLiteral("fingerprint"), wanted.fingerprint}};
    // The key is left out altogether when there is no usable address, instead of being sent as an
    // empty text.
    if (wanted.noteURL.isValid() && !wanted.noteURL.isEmpty())
        body.insert(QStringLiteral("note_url"), wanted.noteURL.toString());
    create.JSON = QJsonDocument(body);
    return m_client.start<GitHubAPIAuthorization>(
        std::move(create),
        [](const QJsonDocument& answer) { return GitHubAPIAuthorization::fromJSON(answer.object()); },
        std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
GitHubAPIAuthorizationRequests::fetchAllAuthorizations(const GitHubAPIClient::PageOptions& options,
                                                       AuthorizationsCompletion completion) const
{
    return m_client.start<QList<GitHubAPIAuthorization>>(
        GitHubAPIClient::call(KDRESTAPIMethod::Get, AuthorizationsPath, GitHubAPIClient::pageQuery(options)),
        [](const QJsonDocument& answer) -> std::optional<QList<GitHubAPIAuthorization>> {
            // An answer that is no array fails as a whole, while an entry without an ID is merely
            // dropped: [{"id":5},{}] gives one record. A list shorter than the page size therefore
            // does not prove that the page was the last.
            if (!answer.isArray())
                return std::nullopt;
            QList<GitHubAPIAuthorization> authorizations;
            for (const QJsonValue& entry : answer.array())
                if (auto authorization = GitHubAPIAuthorization::fromJSON(entry.toObject()))
                    authorizations.append(std::move(*authorization));
            return authorizations;
        },
        std::move(completion));
}

// The reader ignores the document and reports true, since there is no content to judge; it never
// yields false itself.
std::shared_ptr<HostingAPIRequest>
GitHubAPIAuthorizationRequests::deleteAuthorizationWithID(qint64 identifier,
                                                          DeletionCompletion completion) const
{
    // The answer is "204 No Content".
    return m_client.start<bool>(
        GitHubAPIClient::call(KDRESTAPIMethod::Delete,
                              AuthorizationsPath + QStringList{QString::number(identifier)}),
        [](const QJsonDocument&) { return std::optional<bool>(true); }, std::move(completion));
}
