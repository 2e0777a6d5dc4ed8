/*
 * Writes git settings by running `git config` with one argument list per call, either on a
 * repository's local file or on the user's global file. The instance methods choose the options
 * and operands and pass them to runConfig; the static ones pass theirs to runGlobalConfig, which
 * needs no repository. Both runners answer true or fill in the error, and they take one extra exit
 * status that counts as success. Section removal reads the sections' entries first, and section
 * replacement keeps that read so that it can write the old entries back when an add fails.
 */
#include "ZODivConfigWriter.h"

#include "Error.h"
#include "GitArguments.h"
#include "GitRunner.h"
#include "ZODivConfig.h"
#include "ZODivErrorClassifier.h"
#include "ZODivRepositoryCommand.h"

#include <algorithm>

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
    return runConfig({QStringLiteral("--replace-all"), QStringLiteral("--"), key, value}, 0, error);
}

bool ZODivConfigWriter::setGlobalValueForKey(const QString& value, const QString& key, ErrorPtr* error)
{
    return runGlobalConfig({QStringLiteral("--replace-all"), QStringLiteral("--"), key, value}, 0, error);
}

bool ZODivConfigWriter::removeGlobalValuesForKey(const QString& key, ErrorPtr* error)
{
    // Status 5 is accepted here, so removing a key that was never set answers true and leaves the
    // error alone.
    return runGlobalConfig({QStringLiteral("--unset-all"), QStringLiteral("--"), key},
                           ConfigKeyNotSetExitStatus, error);
}

bool ZODivConfigWriter::runGlobalConfig(const QStringList& arguments, int acceptedExitStatus, ErrorPtr* error)
{
    GitArguments configArguments{QStringLiteral("config"), QStringLiteral("--global")};
    configArguments.add(arguments);
    const GitRunRequest request = ZODivRepositoryCommand::requestOutsideRepositories(configArguments);
    const GitRunResult result = GitRunner::run(request);
    // An accepted status of 0 means that no status beyond a plain success counts. The exit status
    // is compared only for a run that started and was not cancelled, as otherwise it is no answer
    // from git.
    if (result.succeeded() || (acceptedExitStatus != 0 && result.started && !result.cancelled &&
                               result.exitStatus == acceptedExitStatus))
        return true;
    setError(error, ZODivErrorClassifier::errorForRun(request, result));
    return false;
}

bool ZODivConfigWriter::addValueForKey(const QString& value, const QString& key, ErrorPtr* error) const
{
    return runConfig({QStringLiteral("--add"), QStringLiteral("--"), key, value}, 0, error);
}

bool ZODivConfigWriter::removeValuesForKey(const QString& key, ErrorPtr* error) const
{
    return runConfig({QStringLiteral("--unset-all"), QStringLiteral("--"), key}, ConfigKeyNotSetExitStatus,
                     error);
}

bool ZODivConfigWriter::replaceValueForKey(const QString& oldValue, const QString& newValue,
                                           const QString& key, ErrorPtr* error) const
{
    // git takes the operands as key, new value, value to match, so the new value stands before the
    // old one. Without "--fixed-value" the last operand would be a regular expression, and the "+"
    // and "*" of a refspec would not match themselves.
    return runConfig({QStringLiteral("--fixed-value"), QStringLiteral("--replace-all"), QStringLiteral("--"),
                      key, newValue, oldValue},
                     0, error);
}

bool ZODivConfigWriter::removeValueForKey(const QString& value, const QString& key, ErrorPtr* error) const
{
    // Unsetting takes no new value, so the operand after the key is already the text to match.
    return runConfig(
        {QStringLiteral("--fixed-value"), QStringLiteral("--unset-all"), QStringLiteral("--"), key, value},
        ConfigKeyNotSetExitStatus, error);
}

bool ZODivConfigWriter::removeSection(const QString& section, ErrorPtr* error) const
{
    return removeSections({section}, nullptr, error);
}

bool ZODivConfigWriter::removeSections(const QStringList& sections,
                                       QList<std::pair<QString, QString>>* removedEntries, ErrorPtr* error) const
{
    // git fails "--remove-section" of a missing section like any other fault (exit 128), so the
    // sections are looked for first.
    const auto entries = ZODivConfig::localEntriesOfSections(m_repository, sections, error);
    // When the read fails, nothing has been removed yet.
    if (!entries)
        return false;
    // Filled before the first removal, so the caller has the old entries even if a removal fails
    // later.
    if (removedEntries)
        *removedEntries = *entries;
    ErrorPtr firstError;
    for (const QString& section : sections) {
        // A variable name cannot hold a dot but a subsection can, so the last dot ends the
        // section: "branch.release/1.2.remote" belongs to "branch.release/1.2". The comparison is
        // exact, including case.
        const bool isPresent = std::any_of(entries->cbegin(), entries->cend(), [&](const auto& entry) {
            return entry.first.left(entry.first.lastIndexOf(u'.')) == section;
        });
        // The others are tried after a failing one; the first failure is reported.
        ErrorPtr removeError;
        if (isPresent &&
            !runConfig({QStringLiteral("--remove-section"), QStringLiteral("--"), section}, 0, &removeError) &&
            !firstError)
            firstError = removeError;
    }
    if (firstError)
        setError(error, firstError);
    return !firstError;
}

bool ZODivConfigWriter::replaceSectionsWithEntries(const QStringList& sections,
                                                   const QList<std::pair<QString, QString>>& entries,
                                                   ErrorPtr* error) const
{
    // Adds in list order, one git run per entry, and stops at the first failure; the entries
    // before it are then already in the file.
    const auto addEntries = [this](const QList<std::pair<QString, QString>>& added, ErrorPtr* addError) {
        // Null and empty differ: a null value is written as "true", while an empty one stays
        // empty, which git reads as false for a boolean.
        for (const auto& [key, value] : added)
            if (!addValueForKey(value.isNull() ? QStringLiteral("true") : value, key, addError))
                return false;
        return true;
    };
    QList<std::pair<QString, QString>> previous;
    if (!removeSections(sections, &previous, error))
        return false;
    if (addEntries(entries, error))
        return true;
    // If the second of three entries fails, the first is already written. The sections are
    // therefore cleared before the old entries return, or both sets would be mixed. Neither step
    // gets the caller's error, which keeps the reason of the failed add.
    removeSections(sections, nullptr, nullptr);
    addEntries(previous, nullptr);
    return false;
}

bool ZODivConfigWriter::runConfig(const QStringList& arguments, int acceptedExitStatus, ErrorPtr* error) const
{
    // Key and value follow "--", each one argument, so neither is read as an option whatever it holds.
    // "--local" is the file git reads: in a linked worktree the common folder's, not "<git dir>/config".
    GitArguments configArguments{QStringLiteral("config"), QStringLiteral("--local")};
    // The caller's list brings its own options, then "--" and the operands, so it has to come
    // last.
    configArguments.add(arguments);
    const std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        m_repository, configArguments, ZODivRepositoryCommand::Scope::GitDirectory, error);
    // No request means that git is not run; the error was handed to the call that builds the
    // request.
    if (!request)
        return false;
    const GitRunResult result = GitRunner::run(*request);
    const bool accepted =
        acceptedExitStatus != 0 && !result.cancelled && result.exitStatus == acceptedExitStatus;
    if (result.succeeded() || accepted)
        return true;
    setError(error, ZODivErrorClassifier::errorForRun(*request, result));
    return false;
}
