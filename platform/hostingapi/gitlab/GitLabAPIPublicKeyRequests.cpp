#include "GitLabAPIPublicKeyRequests.h"

#include <QJsonArray>

namespace {

KDRESTAPICall call(KDRESTAPIMethod method, QStringList path)
{
    KDRESTAPICall call;
    call.method = method;
    call.path = std::move(path);
    return call;
}

const QStringList KeysPath{QStringLiteral("user"), QStringLiteral("keys")};

} // namespace

std::shared_ptr<HostingAPIRequest>
GitLabAPIPublicKeyRequests::fetchAllPublicKeys(const GitLabAPIClient::PageOptions& options,
                                               PublicKeysCompletion completion) const
{
    KDRESTAPICall list = call(KDRESTAPIMethod::Get, KeysPath);
    list.query = {{QStringLiteral("page"), QString::number(options.page)},
                  {QStringLiteral("per_page"), QString::number(options.itemsPerPage)}};
    return m_client.transport().start<QList<GitLabAPIPublicKey>>(
        std::move(list),
        [](const QJsonDocument& answer) -> std::optional<QList<GitLabAPIPublicKey>> {
            if (!answer.isArray())
                return std::nullopt;
            QList<GitLabAPIPublicKey> keys;
            for (const QJsonValue& entry : answer.array())
                if (auto key = GitLabAPIPublicKey::fromJSON(entry.toObject()))
                    keys.append(std::move(*key));
            return keys;
        },
        std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
GitLabAPIPublicKeyRequests::createPublicKey(const QString& title, const QString& key,
                                            PublicKeyCompletion completion) const
{
    KDRESTAPICall create = call(KDRESTAPIMethod::Post, KeysPath);
    create.JSON = QJsonDocument(QJsonObject{{QStringLiteral("title"), title}, {QStringLiteral("key"), key}});
    return m_client.transport().start<GitLabAPIPublicKey>(
        std::move(create),
        [](const QJsonDocument& answer) { return GitLabAPIPublicKey::fromJSON(answer.object()); },
        std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
GitLabAPIPublicKeyRequests::deletePublicKeyWithID(qint64 identifier, DeletionCompletion completion) const
{
    // The answer is "204 No Content".
    return m_client.transport().start<bool>(
        call(KDRESTAPIMethod::Delete, KeysPath + QStringList{QString::number(identifier)}),
        [](const QJsonDocument&) { return std::optional<bool>(true); }, std::move(completion));
}
