#include "GitLabAPIProjectCreation.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString visibilityName(GitLabAPIProject::Visibility visibility)
{
    switch (visibility) {
    case GitLabAPIProject::Visibility::Public:
        return QStringLiteral("public");
    case GitLabAPIProject::Visibility::Internal:
        return QStringLiteral("internal");
    case GitLabAPIProject::Visibility::Private:
    case GitLabAPIProject::Visibility::Unknown:
        break;
    }
    return QStringLiteral("private");
}

} // namespace

std::shared_ptr<HostingAPIRequest>
GitLabAPIProjectCreation::createProject(const GitLabAPIClient& client, const Parameters& parameters,
                                        HostingAPIClient::Completion<GitLabAPIProject> completion)
{
    KDRESTAPICall call = GitLabAPIClient::call(KDRESTAPIMethod::Post, {QStringLiteral("projects")});
    QJsonObject body{
        {QStringLiteral("name"), parameters.name},
        {QStringLiteral("path"), parameters.path},
        {QStringLiteral("visibility"), visibilityName(parameters.visibility)},
        {QStringLiteral("public"), parameters.visibility == GitLabAPIProject::Visibility::Public}};
    if (!parameters.userDescription.isEmpty())
        body.insert(QStringLiteral("description"), parameters.userDescription);
    if (parameters.namespaceID)
        body.insert(QStringLiteral("namespace_id"), parameters.namespaceID);
    call.JSON = QJsonDocument(body);
    return client.startReadingText<GitLabAPIProject>(
        std::move(call), [](QByteArrayView answer) { return GitLabAPIProject::fromJSON(answer); },
        std::move(completion));
}
