#include "ZODivWorkingTreeManager.h"

#include "Error.h"
#include "GitArguments.h"
#include "ZODivRepositoryCommand.h"

ZODivWorkingTreeManager::ZODivWorkingTreeManager(ZODivRepository repository)
    : m_repository(std::move(repository))
{
}

ZODivWorkingTreeManager
ZODivWorkingTreeManager::workingTreeManagerWithRepository(const ZODivRepository& repository)
{
    return ZODivWorkingTreeManager(repository);
}

bool ZODivWorkingTreeManager::setAssumeUnchangedFlagForFilePaths(const QStringList& filePaths,
                                                                 ErrorPtr* error) const
{
    return updateAssumeUnchangedFlag(QStringLiteral("--assume-unchanged"), filePaths, error);
}

bool ZODivWorkingTreeManager::unsetAssumeUnchangedFlagForFilePaths(const QStringList& filePaths,
                                                                   ErrorPtr* error) const
{
    return updateAssumeUnchangedFlag(QStringLiteral("--no-assume-unchanged"), filePaths, error);
}

bool ZODivWorkingTreeManager::updateAssumeUnchangedFlag(const QString& option, const QStringList& filePaths,
                                                        ErrorPtr* error) const
{
    // Paths go through standard input: any number of them, and none is ever read as an option.
    GitArguments arguments{QStringLiteral("update-index"), option, QStringLiteral("-z"),
                           QStringLiteral("--stdin")};
    arguments.setStandardInput(GitArguments::nulSeparated(filePaths));
    const std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        m_repository, arguments, ZODivRepositoryCommand::Scope::WorkingTree, error);
    if (!request)
        return false;
    if (filePaths.isEmpty())
        return true;
    return GitRunner::outputOfRun(*request, error).has_value();
}

std::optional<QStringList> ZODivWorkingTreeManager::assumeUnchangedFilePaths(ErrorPtr* error) const
{
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        m_repository, {QStringLiteral("ls-files"), QStringLiteral("-z"), QStringLiteral("-v")},
        ZODivRepositoryCommand::Scope::WorkingTree, error);
    if (!request)
        return std::nullopt;
    request->isBackgroundRead = true;
    const std::optional<QByteArray> output = GitRunner::outputOfRun(*request, error);
    if (!output)
        return std::nullopt;
    return assumeUnchangedFilePathsFromListOutput(*output);
}

QStringList ZODivWorkingTreeManager::assumeUnchangedFilePathsFromListOutput(const QByteArray& output)
{
    QStringList paths;
    for (const QByteArray& entry : output.split('\0')) {
        // "<tag> SP <path>"; a lower-case tag marks an assume-unchanged entry.
        if (entry.size() > 2 && entry[1] == ' ' && entry[0] >= 'a' && entry[0] <= 'z')
            paths.append(QString::fromUtf8(entry.mid(2)));
    }
    return paths;
}
