/*
 * Builds the calls that list, add and delete the user's SSH keys and starts them on the client's
 * transport. A local builder gives each call its method, path and Accept header, and a lambda
 * beside each call turns the JSON answer into the result handed to the completion.
 */
#include "GitHubAPIPublicKeyRequests.h"

#include <QJsonArray>

namespace {

KDRESTAPICall call(KDRESTAPIMethod method, QStringList path)
{
    KDRESTAPICall call;
    call.method = method;
    call.path = std::move(path);
    call.headers = {{"Accept", "application/vnd.github+json"}};
    return call;
}

// Deletion appends the ID with +, which makes a new list and leaves this shared one unchanged: ID
// 7 gives user, keys, 7.
const QStringList KeysPath{QStringLiteral("user"), QStringLiteral("keys")};

} // namespace

std::shared_ptr<HostingAPIRequest>
GitHubAPIPublicKeyRequests::fetchAllPublicKeys(const GitHubAPIClient::PageOptions& options,
                                               PublicKeysCompletion completion) const
{
    KDRESTAPICall list = call(KDRESTAPIMethod::Get, KeysPath);
    list.query = {{QStringLiteral("page"), QString::number(options.page)},
                  {QStringLiteral("per_page"), QString::number(options.itemsPerPage)}};
    return m_client.transport().start<QList<GitHubAPIPublicKey>>(
        std::move(list),
        [](const QJsonDocument& answer) -> std::optional<QList<GitHubAPIPublicKey>> {
            // An answer of another shape gives no value, while an empty array gives an empty list
            // of keys.
            if (!answer.isArray())
                return std::nullopt;
            QList<GitHubAPIPublicKey> keys;
            // Entries without a usable ID or key are skipped, so a full page of 100 with one such
            // entry yields 99; a short list does not prove the last page.
            for (const QJsonValue& entry : answer.array())
                if (auto key = GitHubAPIPublicKey::fromJSON(entry.toObject()))
                    keys.append(std::move(*key));
            return keys;
        },
        std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
GitHubAPIPublicKeyRequests::createPublicKey(const QString& title, const QString& key,
                                            PublicKeyCompletion completion) const
{
    KDRESTAPICall create = call(KDRESTAPIMethod::Post, KeysPath);
    create.JSON = QJsonDocument(QJsonObject{{QStringLiteral("title"), title}, {QStringLiteral("key"), key}});
    return m_client.transport().start<GitHubAPIPublicKey>(
        std::move(create),
        [](const QJsonDocument& answer) { return GitHubAPIPublicKey::fromJSON(answer.object()); },
        std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
GitHubAPIPublicKeyRequests::deletePublicKeyWithID(qint64 identifier, DeletionCompletion completion) const
{
    // The answer is "204 No Content".
    return m_client.transport().start<bool>(
        call(KDRESTAPIMethod::Delete, KeysPath + QStringList{QString::number(identifier)}),
        [](const QJsonDocument&) { return std::optional<bool>(true); }, std::move(completion));
}
