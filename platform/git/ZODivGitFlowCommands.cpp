/*
 * Builds and runs the git command that reaches the git-flow bridge. gitFlowCommandWithRepository
 * puts together arguments, PATH and editor settings; run adds the caller's variables and starts
 * it. The bridge path is shared by the whole process and may be replaced through
 * setBridgeProgramPath, which affects requests built afterwards.
 */
#include "ZODivGitFlowCommands.h"

#include "GitArguments.h"
#include "HelperProgramLocator.h"
#include "ZODivRepositoryCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QProcessEnvironment>

namespace {

// Guards customBridgePath, which is read and written only with this lock held.
QMutex bridgePathMutex;
QString customBridgePath;

const QString bridgeName = QStringLiteral("git-flow-velto");

} // namespace

namespace ZODivGitFlowCommands {

QString bridgeProgramPath()
{
    QMutexLocker locker(&bridgePathMutex);
    if (!customBridgePath.isEmpty())
        return customBridgePath;
    // Missing, it is still named beside the application, so that git's failure says what it lacks.
    return HelperProgramLocator::pathOfHelperProgram(bridgeName)
        .value_or(QDir(QCoreApplication::applicationDirPath()).filePath(bridgeName));
}

void setBridgeProgramPath(const QString& path)
{
    QMutexLocker locker(&bridgePathMutex);
    // An empty path brings back the default lookup.
    customBridgePath = path;
}

std::optional<GitRunRequest> gitFlowCommandWithRepository(const ZODivRepository& repository,
                                                          const QStringList& arguments, ErrorPtr* error)
{
    GitArguments command{QStringLiteral("-c"), QStringLiteral("core.trustctime=false"), QStringLiteral("-c"),
                         QStringLiteral("gitflow.showcommands=false"), QString::fromLatin1(subcommand)};
    command.add(arguments);
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        repository, command, ZODivRepositoryCommand::Scope::WorkingTree, error);
    if (!request)
        return std::nullopt;
    // The whole PATH the runner would give, behind the bridge's folder.
    QStringList path{QFileInfo(bridgeProgramPath()).absolutePath()};
    path.append(GitRunner::settings().additionalPaths);
    const QString inherited = QProcessEnvironment::systemEnvironment().value(QStringLiteral("PATH"));
    // An empty entry in PATH would mean the current folder, so an empty value is not appended.
    if (!inherited.isEmpty())
        path.append(inherited);
    // GIT_EDITOR is the program "true", which ends at once with success and leaves the text as it
    // was.
    request->environment = {
        {QStringLiteral("PATH"), path.join(QLatin1Char(':'))},
        {QStringLiteral("GIT_MERGE_AUTOEDIT"), QStringLiteral("no")},
        {QStringLiteral("GIT_EDITOR"), QStringLiteral("true")},
    };
    return request;
}

bool run(GitRunRequest request, const QMap<QString, QString>& environment, ErrorPtr* error)
{
    // A variable of the same name replaces the one set before, so a PATH given here would displace
    // the bridge's folder.
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        request.environment.insert(it.key(), it.value());
    return GitRunner::outputOfRun(request, error).has_value();
}

} // namespace ZODivGitFlowCommands
