#include "ZODivConfigWriter.h"

#include "Error.h"
#include "GitArguments.h"
#include "GitRunner.h"
#include "ZODivErrorClassifier.h"
#include "ZODivRepositoryCommand.h"

#include <QDir>

namespace {

// What `git config --unset-all` answers for a key that is not set.
constexpr int ConfigKeyNotSetExitStatus = 5;

} // namespace

ZODivConfigWriter::ZODivConfigWriter(ZODivRepository repository)
    : m_repository(std::move(repository))
{
}

bool ZODivConfigWriter::setValueForKey(const QString& value, const QString& key, ErrorPtr* error) const
{
    // Replacing all values keeps a key that was set several times from failing the write.
    return runConfig({QStringLiteral("--replace-all"), QStringLiteral("--"), key, value}, false, error);
}

bool ZODivConfigWriter::setGlobalValueForKey(const QString& value, const QString& key, ErrorPtr* error)
{
    GitRunRequest request;
    // Outside any repository, so that no repository's settings take part.
    request.workingDirectoryPath = QDir::rootPath();
    request.arguments = {QStringLiteral("config"), QStringLiteral("--global"), QStringLiteral("--replace-all"),
                         QStringLiteral("--"), key, value};
    const GitRunResult result = GitRunner::run(request);
    if (result.succeeded())
        return true;
    setError(error, ZODivErrorClassifier::errorForRun(request, result));
    return false;
}

bool ZODivConfigWriter::removeValuesForKey(const QString& key, ErrorPtr* error) const
{
    return runConfig({QStringLiteral("--unset-all"), QStringLiteral("--"), key}, true, error);
}

bool ZODivConfigWriter::runConfig(const QStringList& arguments, bool acceptsMissingKey, ErrorPtr* error) const
{
    // Key and value follow "--", each one argument, so neither is read as an option whatever it holds.
    GitArguments configArguments{QStringLiteral("config"), QStringLiteral("--file"),
                                 QDir(m_repository.gitDirectoryPath()).filePath(QStringLiteral("config"))};
    configArguments.add(arguments);
    const std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        m_repository, configArguments, ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!request)
        return false;
    const GitRunResult result = GitRunner::run(*request);
    if (result.succeeded() || (acceptsMissingKey && result.exitStatus == ConfigKeyNotSetExitStatus))
        return true;
    setError(error, ZODivErrorClassifier::errorForRun(*request, result));
    return false;
}
