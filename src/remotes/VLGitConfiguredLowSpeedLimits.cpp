/*
 * Rewrites the low-speed variables already present in a command's environment with the values `git
 * config` resolves for the remote's URL. Each limit gets its own blocking lookup, and a lookup
 * that fails or gives no integer leaves the variable as the caller set it.
 */
#include "VLGitConfiguredLowSpeedLimits.h"

#include "GitArguments.h"
#include "GitRunner.h"
#include "VLGitURLHelpers.h"
#include "ZODivRepositoryCommand.h"

void VLGitConfiguredLowSpeedLimits::applyTo(QMap<QString, QString>& environment, const QString& url,
                                            const QString& folderPath)
{
    // curl's limits; ssh's connection gives up in the SSH wrapper.
    if (!VLGitURLHelpers::isHTTPProtocol(VLGitURLHelpers::URLWithGitURLString(url)))
        return;
    const std::pair<const char*, const char*> limits[] = {
        {"http.lowSpeedLimit", "GIT_HTTP_LOW_SPEED_LIMIT"},
        {"http.lowSpeedTime", "GIT_HTTP_LOW_SPEED_TIME"},
    };
    for (const auto& [key, variable] : limits) {
        const QString name = QString::fromLatin1(variable);
        // A limit the caller left unset stays unset, so no lookup is spent on it.
        if (!environment.contains(name))
            continue;
        // --type=int makes git expand unit suffixes: a configured 1k arrives as 1024, which
        // toLongLong can parse.
        GitArguments arguments{QStringLiteral("config"), QStringLiteral("--type=int"),
                               QStringLiteral("--get-urlmatch"), QStringLiteral("--")};
        arguments.add(QString::fromLatin1(key)).add(url);
        GitRunRequest lookup = ZODivRepositoryCommand::requestOutsideRepositories(arguments);
        if (!folderPath.isEmpty())
            lookup.workingDirectoryPath = folderPath;
        lookup.isBackgroundRead = true;
        const GitRunResult result = GitRunner::run(lookup);
        bool isNumber = false;
        const qlonglong value = QString::fromUtf8(result.standardOutput).trimmed().toLongLong(&isNumber);
        if (result.succeeded() && isNumber)
            environment.insert(name, QString::number(value));
    }
}
