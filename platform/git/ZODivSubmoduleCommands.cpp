/*
 * Lists a repository's submodules and carries out changes to them: init, remove, move, rename,
 * URLs and other settings. A listing joins the index's gitlinks, the sections of .gitmodules and
 * .git/config, and what each submodule's own checkout says. Gitlinks are keyed by path but
 * configuration sections and Git directories by name, so the section's `path` in .gitmodules links
 * the two. Nothing is cached between calls; sections are read again where a step may have changed
 * them. Removing and renaming work in steps that are not rolled back, so their checks come before
 * the first change and the order of the steps matters.
 */
#include "ZODivSubmoduleCommands.h"

#include "Error.h"
#include "GitArguments.h"
#include "ZODivBranchCommands.h"
#include "ZODivCommit.h"
#include "ZODivConfig.h"
#include "ZODivError.h"
#include "ZODivHash.h"
#include "ZODivLogOptions.h"
#include "ZODivRef.h"
#include "ZODivRepository.h"
#include "ZODivRepositoryCommand.h"
#include "ZODivStatusParser.h"
#include "ZODivSubmoduleCommand.h"
#include "ZODivSubmoduleHelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QTemporaryFile>

namespace {

using Scope = ZODivRepositoryCommand::Scope;

// Gives no value when git fails. Some callers pass a null `error` and use that failure as their
// answer, as isCommittedAtPath and checkHasNoLocalChanges do.
std::optional<QByteArray> backgroundRead(const ZODivRepository& repository, const GitArguments& arguments,
                                         ErrorPtr* error)
{
    return ZODivRepositoryCommand::outputOfBackgroundRead(repository, arguments, Scope::WorkingTree, error);
}

// A read of a configuration file's keys in the background: exit 1, no key found (also in a missing
// file), reads as no output.
std::optional<QByteArray> configRead(const ZODivRepository& repository, const GitArguments& arguments,
                                     ErrorPtr* error)
{
    // Built by hand instead of through backgroundRead, because the run has to end in
    // outputOfRegexpRun, which treats exit 1 as an answer.
    std::optional<GitRunRequest> request =
        ZODivRepositoryCommand::request(repository, arguments, Scope::WorkingTree, error);
    if (!request)
        return std::nullopt;
    request->isBackgroundRead = true;
    return ZODivConfig::outputOfRegexpRun(*request, error);
}

// Sections by submodule name, in the order the file first names them.
struct ConfigSections {
    // Kept beside the hash because QHash has no order of its own. A name is appended when its
    // section is first made, so it appears once however many keys the section has.
    QStringList names;
    QHash<QString, ZODivSubmoduleConfig> sections;
};

std::optional<ConfigSections> submoduleSections(const ZODivRepository& repository, const QString& fileOption,
                                                ErrorPtr* error)
{
    // `fileOption` picks the source: --file= for a file, --local for .git/config, or --blob= for a
    // staged version. With -z, a value may hold line breaks without being split.
    GitArguments arguments{QStringLiteral("config"), QStringLiteral("-z"), fileOption,
                           QStringLiteral("--get-regexp"), QStringLiteral("^submodule\\.")};
    const std::optional<QByteArray> output = configRead(repository, arguments, error);
    if (!output)
        return std::nullopt;
    ConfigSections sections;
    const QLatin1String prefix("submodule.");
    for (const auto& [key, value] : ZODivConfig::entriesFromListOutput(*output)) {
        // A submodule's name may contain dots, so the variable is what follows the last one.
        // "submodule.libs/core.v2.url" has its last dot before "url", and between it and the 10
        // characters of the prefix lies the name "libs/core.v2". A key without a name, such as
        // "submodule.recurse", has its last dot at index 9 and is skipped.
        const qsizetype lastDot = key.lastIndexOf(u'.');
        if (!key.startsWith(prefix) || lastDot <= prefix.size())
            continue;
        const QString name = key.mid(prefix.size(), lastDot - prefix.size());
        const QString variable = key.mid(lastDot + 1);
        if (!sections.sections.contains(name))
            sections.names.append(name);
        // Makes the section on first use, so a name whose variables are unknown here still gets an
        // entry. A variable set more than once keeps its last value, as git itself reads it.
        ZODivSubmoduleConfig& section = sections.sections[name];
        // git prints variable names in lower case, so the comparisons are with lower case whatever
        // the file's spelling.
        if (variable == QLatin1String("url"))
            section.URL = value;
        else if (variable == QLatin1String("path"))
            section.path = value;
        else if (variable == QLatin1String("ignore"))
            section.statusIgnoreMode = ZODivSubmoduleConfig::ignoreModeFromString(value);
        else if (variable == QLatin1String("update"))
            section.updateStrategy = ZODivSubmoduleConfig::updateStrategyFromString(value);
        else if (variable == QLatin1String("fetchrecursesubmodules"))
            section.recurseSubmodules = ZODivSubmoduleConfig::recurseSubmodulesOptionFromString(value);
    }
    return sections;
}

struct Gitlink {
    // Filled from stage 0 and therefore empty for a conflicted gitlink, whose entries have stages
    // 1 to 3 instead.
    QString commitHash;
    bool isUnmerged = false;
};

// The index's gitlinks by path; a conflicted gitlink has an entry per stage.
std::optional<QHash<QString, Gitlink>> gitlinks(const ZODivRepository& repository, QStringList* order,
                                                ErrorPtr* error)
{
    const std::optional<QByteArray> output =
        backgroundRead(repository,
                       GitArguments{QStringLiteral("ls-files"), QStringLiteral("-z"), QStringLiteral("-s"),
                                    QStringLiteral("-v")},
                       error);
    // The parser runs only on output that was read; otherwise `error` keeps what the read
    // reported.
    const std::optional<QList<ZODivIndexEntry>> entries =
        output ? ZODivStatusParser::indexEntriesFromStageListOutput(*output, error) : std::nullopt;
    if (!entries)
        return std::nullopt;
    QHash<QString, Gitlink> links;
    for (const ZODivIndexEntry& entry : *entries) {
        if (entry.fileMode != ZODivFileMode::Submodule)
            continue;
        const QString path = QString::fromUtf8(entry.filePath);
        // A conflict can list the same path up to three times, but `order` must name it once, or
        // allSubmodules would list the submodule again. `order` is appended to and not cleared, so
        // it has to be non-null and start empty.
        if (!links.contains(path))
            order->append(path);
        Gitlink& link = links[path];
        if (entry.stage == 0)
            link.commitHash = entry.objectHash;
        else
            link.isUnmerged = true;
    }
    return links;
}

// What the submodule's own repository says: its commit and branch, describe text, changes, origin
// and how far its commit is from the recorded one.
void readCheckout(const ZODivRepository& submoduleRepository, ZODivSubmodule& submodule)
{
    // Failures here are dropped on purpose: what cannot be read leaves its field empty or 0, and
    // one broken submodule does not cost the caller the whole list.
    ErrorPtr ignored;
    // The branch too: a switch to another branch at the same commit changes nothing else here.
    const std::optional<ZODivHead> head = ZODivBranchCommands::head(submoduleRepository, &ignored);
    submodule.commitHash = head ? head->commitHash : QString();
    submodule.headBranchName = head ? head->branchName : QString();
    // A branch without commits has no hash to describe. With --always, a commit that no tag
    // reaches is described by its short hash.
    if (!submodule.commitHash.isEmpty()) {
        const std::optional<QByteArray> describe = backgroundRead(
            submoduleRepository,
            GitArguments{QStringLiteral("describe"), QStringLiteral("--tags"), QStringLiteral("--always")}
                .addRevision(submodule.commitHash),
            &ignored);
        submodule.describe = describe ? QString::fromUtf8(describe->trimmed()) : QString();
    }
    // --ignore-submodules=none overrides ignore settings from the configuration, so changes in
    // nested submodules are counted as well.
    const std::optional<QByteArray> status =
        backgroundRead(submoduleRepository,
                       GitArguments{QStringLiteral("status"), QStringLiteral("--porcelain=v2"),
                                    QStringLiteral("-z"), QStringLiteral("--ignore-submodules=none")},
                       &ignored);
    const std::optional<QList<ZODivWorkingTreeEntry>> changes =
        status ? ZODivStatusParser::entriesFromPorcelainV2Output(*status, &ignored) : std::nullopt;
    // Counts status entries, not changed lines; a status that could not be read counts as 0.
    submodule.numberOfDirtyChanges = changes ? quint64(changes->size()) : 0;
    submodule.isDirty = submodule.numberOfDirtyChanges > 0;
    submodule.originRemoteURL =
        submoduleRepository.config().valueForKey(QStringLiteral("remote.origin.url"), &ignored);

    // A caller that has set another status, such as Unmerged for a conflicted gitlink, keeps it.
    // There is then no single recorded commit to compare with, so the distance is not computed
    // either.
    if (submodule.status != ZODivSubmoduleStatus::Clean && submodule.status != ZODivSubmoduleStatus::Updated)
        return;
    submodule.status = submodule.commitHash == submodule.indexCommitHash ? ZODivSubmoduleStatus::Clean
                                                                         : ZODivSubmoduleStatus::Updated;
    // A distance needs a commit on both sides. Equal commits, a checkout without commits and an
    // unusable recorded hash end here.
    if (submodule.status != ZODivSubmoduleStatus::Updated || submodule.commitHash.isEmpty() ||
        !ZODivValidateCommitHash(submodule.indexCommitHash))
        return;
    // A recorded commit the submodule has not fetched has no distance: both stay 0.
    if (const std::optional<ZODivBranchCommands::CommitCounts> counts =
            ZODivBranchCommands::commitCountsBetween(submoduleRepository, submodule.commitHash,
                                                     submodule.indexCommitHash, &ignored)) {
        submodule.updatedCommitsAhead = counts->ahead;
        submodule.updatedCommitsBehind = counts->behind;
    }
}

// A .git that leads nowhere must not let git fall back on the superproject.
bool isCheckoutOfFolder(const ZODivRepository& submoduleRepository, const QFileInfo& folder)
{
    // Without the comparison, a repository found in a parent folder would pass as the submodule's.
    // The canonical path resolves links in the folders above, so that one place spelled in two
    // ways still compares equal.
    return submoduleRepository.isValid() && !submoduleRepository.isBare() &&
           QDir(submoduleRepository.workingTreeDirectoryPath()) == QDir(folder.canonicalFilePath());
}

// The state of the submodule's folder: its own checkout, none yet, or a part of it missing.
void readFolder(const ZODivRepository& repository, ZODivSubmodule& submodule)
{
    // Expects name, path, localConfig and a first status to be set already. The early returns
    // replace that status, which is why allSubmodules puts Unmerged back afterwards.
    const QString folderPath = QDir(repository.workingTreeDirectoryPath()).filePath(submodule.path);
    const QFileInfo folder(folderPath);
    ErrorPtr ignored;
    const QString modulesPath =
        ZODivSubmoduleHelper::absoluteGitDirectoryPathForSubmoduleName(submodule.name, repository, &ignored);
    // `git submodule init` writes the URL to .git/config, so a URL there marks a submodule as
    // initialized. A local section with other keys alone does not.
    const bool isInitialized = submodule.localConfig && submodule.localConfig->URL;
    // A link is not followed: its target is not the submodule's folder. With no folder, a
    // registered URL or a Git directory left from an earlier clone tells a lost working tree from
    // a submodule that was not set up yet.
    if (!folder.isDir() || folder.isSymLink()) {
        const bool hasGitDirectory = !modulesPath.isEmpty() && QFileInfo(modulesPath).isDir();
        submodule.status = isInitialized || hasGitDirectory ? ZODivSubmoduleStatus::MissingWorkingTree
                                                            : ZODivSubmoduleStatus::Uninitialized;
        return;
    }
    // git leaves an empty folder for a submodule that is not checked out, so the folder alone
    // proves nothing. This holds even when the URL is already registered.
    if (!QFileInfo::exists(QDir(folderPath).filePath(QStringLiteral(".git")))) {
        submodule.status = ZODivSubmoduleStatus::Uninitialized;
        return;
    }
    const ZODivRepository submoduleRepository = ZODivRepository::repositoryWithPath(folderPath);
    // A .git is there but does not lead to a repository of this folder, so what is missing is the
    // Git directory behind it.
    if (!isCheckoutOfFolder(submoduleRepository, folder)) {
        submodule.status = ZODivSubmoduleStatus::MissingGitDirectory;
        return;
    }
    readCheckout(submoduleRepository, submodule);
}

// The submodule's own checkout at `path`: none for a missing folder, a link, a folder without
// .git, or a .git that leads nowhere or back to the superproject.
std::optional<ZODivRepository> checkoutOfSubmodule(const ZODivRepository& repository, const QString& path)
{
    // Without a working tree there is no folder to join the path to.
    if (repository.isBare() || repository.workingTreeDirectoryPath().isEmpty())
        return std::nullopt;
    const QString folderPath = QDir(repository.workingTreeDirectoryPath()).filePath(path);
    const QFileInfo folder(folderPath);
    if (!folder.isDir() || folder.isSymLink() ||
        !QFileInfo::exists(QDir(folderPath).filePath(QStringLiteral(".git"))))
        return std::nullopt;
    ZODivRepository checkout = ZODivRepository::repositoryWithPath(folderPath);
    if (!isCheckoutOfFolder(checkout, folder))
        return std::nullopt;
    return checkout;
}

// The subjects of `from..to`, newest first, one more than are listed; none when git cannot walk it.
std::optional<QStringList> subjectsOfCommitsBetween(const ZODivRepository& checkout, const QString& from,
                                                    const QString& to)
{
    ZODivLogOptions options;
    // The extra one lets the reader of the list see that it was cut: with a maximum of 50, 51
    // subjects would mean that there are more.
    options.limit = unsigned(ZODivSubmoduleCommitRange::maximumListedCommits + 1);
    options.omitsRefNames = true;
    ErrorPtr ignored;
    // Peeled, so that a hash of a tree fails the walk instead of standing for no commit.
    const QString range = QStringLiteral("%1^{commit}..%2^{commit}").arg(from, to);
    const std::optional<QList<ZODivCommit>> commits =
        ZODivCommit::allCommitsForRevisions({range}, {}, checkout, options, &ignored);
    // No value means that the walk failed, while an empty list means that it worked and the range
    // holds no commits. commitRangeOfSubmoduleAtPath depends on the difference.
    if (!commits)
        return std::nullopt;
    QStringList subjects;
    for (const ZODivCommit& commit : *commits)
        subjects.append(commit.subject());
    return subjects;
}

ErrorPtr invalidArgument(const char* key, const QString& value)
{
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::InvalidArgument),
                       {{QString::fromLatin1(key), value}});
}

ErrorPtr fileError(const QString& path, const QString& reason)
{
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::Generic),
                       {{QString::fromLatin1(ErrorFilePathKey), path},
                        {QString::fromLatin1(ErrorFailureReasonKey), reason}});
}

bool run(const ZODivRepository& repository, const GitArguments& arguments, ErrorPtr* error)
{
    return ZODivRepositoryCommand::outputOfRun(repository, arguments, Scope::WorkingTree, error).has_value();
}

QString sharedFileOption(const ZODivRepository& repository)
{
    // The file in the working tree, whether staged or not. A missing file reads as one without
    // sections, since configRead accepts exit 1.
    return QStringLiteral("--file=") +
           QDir(repository.workingTreeDirectoryPath()).filePath(QStringLiteral(".gitmodules"));
}

QString fileOption(const ZODivRepository& repository, ZODivSubmoduleConfigFile file)
{
    return file == ZODivSubmoduleConfigFile::Local ? QStringLiteral("--local") : sharedFileOption(repository);
}

// `git config <file> <arguments>`; an exit status that means "nothing to do" counts as success.
bool runConfig(const ZODivRepository& repository, const QString& file, const QStringList& arguments,
               int acceptedExitStatus, ErrorPtr* error)
{
    GitArguments gitArguments{QStringLiteral("config"), file};
    gitArguments.add(arguments);
    std::optional<GitRunRequest> request =
        ZODivRepositoryCommand::request(repository, gitArguments, Scope::WorkingTree, error);
    if (!request)
        return false;
    // Run directly, because the exit status must be seen before it is decided whether the run
    // failed. With 5 as the accepted status, unsetting a key that is not there succeeds; 0 accepts
    // no status beyond plain success.
    const GitRunResult result = GitRunner::run(*request);
    if (result.succeeded() || (acceptedExitStatus != 0 && result.started && !result.cancelled &&
                               result.exitStatus == acceptedExitStatus))
        return true;
    // outputOfRun fills `error`, but it takes a request and not a result, so the command runs a
    // second time here. If that run succeeds, the call succeeds.
    return GitRunner::outputOfRun(*request, error).has_value();
}

QString sectionName(const QString& name)
{
    return QStringLiteral("submodule.") + name;
}

bool stageSharedFile(const ZODivRepository& repository, ErrorPtr* error)
{
    // With no file in the working tree there is nothing to add; the index is left as it is and the
    // call succeeds.
    if (!QFileInfo::exists(
            QDir(repository.workingTreeDirectoryPath()).filePath(QStringLiteral(".gitmodules"))))
        return true;
    return run(repository, GitArguments{QStringLiteral("add")}.addPath(QStringLiteral(".gitmodules")), error);
}

// The staged .gitmodules, none when the index has no entry of stage 0 alone.
std::optional<ZODivIndexEntry> stagedSharedFile(const ZODivRepository& repository, ErrorPtr* error)
{
    GitArguments listed{QStringLiteral("ls-files"), QStringLiteral("-z"), QStringLiteral("-s"),
                        QStringLiteral("-v")};
    listed.addPath(QStringLiteral(".gitmodules"));
    const std::optional<QByteArray> output = backgroundRead(repository, listed, error);
    const std::optional<QList<ZODivIndexEntry>> entries =
        output ? ZODivStatusParser::indexEntriesFromStageListOutput(*output, error) : std::nullopt;
    // A missing entry, a conflict with its several stages and a failed read give no value alike.
    // Only the failed read has set `error`, so a caller must look there to tell them apart.
    if (!entries || entries->size() != 1 || entries->first().stage != 0 ||
        !ZODivValidateCommitHash(entries->first().objectHash))
        return std::nullopt;
    return entries->first();
}

// The .gitmodules blob `blobHash` with `git config <arguments>` applied, written to the object
// database; the copy it is changed in lies in the Git directory, since URLs may carry credentials.
std::optional<QString> changedSharedFileBlob(const ZODivRepository& repository, const QString& blobHash,
                                             const QStringList& arguments, ErrorPtr* error)
{
    const std::optional<QByteArray> bytes = backgroundRead(
        repository, GitArguments{QStringLiteral("cat-file"), QStringLiteral("blob")}.addRevision(blobHash),
        error);
    if (!bytes)
        return std::nullopt;
    // Removed again when `copy` goes out of scope, on the early returns too. It must therefore
    // live until the changed bytes have been read.
    QTemporaryFile copy(
        QDir(repository.gitDirectoryPath()).filePath(QStringLiteral("velto-gitmodules-XXXXXX")));
    if (!copy.open() || copy.write(*bytes) != bytes->size() || !copy.flush()) {
        setError(error, fileError(copy.fileName(), copy.errorString()));
        return std::nullopt;
    }
    // The copy is closed before git works on it. `git config` writes a new file and renames it
    // over the old one, so the result is read below through a new QFile opened by name and not
    // through this object.
    copy.close();
    if (!runConfig(repository, QStringLiteral("--file=") + copy.fileName(), arguments, 0, error))
        return std::nullopt;
    QFile changed(copy.fileName());
    if (!changed.open(QIODevice::ReadOnly)) {
        setError(error, fileError(changed.fileName(), changed.errorString()));
        return std::nullopt;
    }
    // -w stores the object instead of just computing its hash, and --no-filters keeps the bytes
    // exactly as `git config` wrote them.
    GitArguments store{QStringLiteral("hash-object"), QStringLiteral("-w"), QStringLiteral("--no-filters"),
                       QStringLiteral("--stdin")};
    store.setStandardInput(changed.readAll());
    const std::optional<QByteArray> hash =
        ZODivRepositoryCommand::outputOfRun(repository, store, Scope::WorkingTree, error);
    if (!hash)
        return std::nullopt;
    return QString::fromLatin1(hash->trimmed());
}

// Renames the section of submodule `name` in .gitmodules and apart in its staged version, so that
// changes of the user's to the file that were not staged stay unstaged (git mv and git rm refuse
// to run over them). A staged version without that section stays as it is; a file the index holds
// no single entry for is staged whole, as it stands.
bool renameSharedFileSection(const ZODivRepository& repository, const QString& name, const QString& newName,
                             ErrorPtr* error)
{
    const QStringList renameSection{QStringLiteral("--rename-section"), sectionName(name),
                                    sectionName(newName)};
    // An error of its own, since no staged entry is a normal case here while a failed read is not,
    // and the caller's `error` may be null.
    ErrorPtr readError;
    const std::optional<ZODivIndexEntry> staged = stagedSharedFile(repository, &readError);
    if (readError) {
        setError(error, readError);
        return false;
    }
    // Nothing staged to keep apart, so the file is renamed in place and added whole.
    if (!staged)
        return runConfig(repository, sharedFileOption(repository), renameSection, 0, error) &&
               stageSharedFile(repository, error);
    const QString& blobHash = staged->objectHash;
    const std::optional<ConfigSections> stagedSections =
        submoduleSections(repository, QStringLiteral("--blob=") + blobHash, error);
    if (!stagedSections)
        return false;
    std::optional<QString> renamedBlobHash;
    // The renamed blob is made before the working tree's file is touched. If making it fails, both
    // the file and the index are still as they were, and the stored object is referred to by
    // nothing.
    if (stagedSections->sections.contains(name)) {
        renamedBlobHash = changedSharedFileBlob(repository, blobHash, renameSection, error);
        if (!renamedBlobHash)
            return false;
    }
    if (!runConfig(repository, sharedFileOption(repository), renameSection, 0, error))
        return false;
    // Puts the prepared blob into the index without reading the working tree's file, so unstaged
    // edits there stay unstaged. The argument has the form mode,hash,path, for a regular file
    // "100644,<hash>,.gitmodules", and keeps the staged mode.
    return !renamedBlobHash ||
           run(repository,
               GitArguments{QStringLiteral("update-index"), QStringLiteral("--cacheinfo"),
                            QString::fromLatin1(ZODivGitModeFromFileMode(staged->fileMode)) + u',' +
                                *renamedBlobHash + QStringLiteral(",.gitmodules")},
               error);
}

bool isCommittedAtPath(const ZODivRepository& repository, const QString& path)
{
    // ls-tree succeeds with no output for a path the commit lacks, so success alone is not enough
    // and the output is tested as well.
    GitArguments inHEAD{QStringLiteral("ls-tree"), QStringLiteral("-z")};
    inHEAD.addTreeBeforePaths(QStringLiteral("HEAD")).addPath(path);
    // An unborn HEAD has nothing committed.
    const std::optional<QByteArray> entry = backgroundRead(repository, inHEAD, nullptr);
    return entry && !entry->isEmpty();
}

// A submodule checked out elsewhere than its gitlink, or with changed or untracked files, which git
// rm keeps unless forced: diff-files tells either (a failure to tell counts as a change).
bool checkHasNoLocalChanges(const ZODivRepository& repository, const QString& path, ErrorPtr* error)
{
    // With --quiet the exit status is the answer: differences end with 1, which comes back from
    // backgroundRead as no value. --ignore-submodules=none keeps the user's ignore settings from
    // hiding changes.
    GitArguments changed{QStringLiteral("diff-files"), QStringLiteral("--quiet"),
                         QStringLiteral("--ignore-submodules=none")};
    changed.addPath(path);
    if (backgroundRead(repository, changed, nullptr))
        return true;
    // In both keys: the sheet of a git error shows what git would have said.
    const QString reason = QStringLiteral("The submodule “%1” has changes or commits of its own since it was "
                                          "added, which deleting it would lose.")
                               .arg(path);
    setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::CommandFailed),
                                {{QString::fromLatin1(ZODivSubmodulePathErrorKey), path},
                                 {QString::fromLatin1(ErrorFailureReasonKey), reason},
                                 {QString::fromLatin1(ZODivCommandErrorOutputErrorKey), reason}}));
    return false;
}

// git rm takes a submodule's section out of .gitmodules only while the file has no changes of its
// own left unstaged, and otherwise refuses before it changes anything.
ErrorPtr removeErrorOverUnstagedSharedFile(const QString& path, const ErrorPtr& error)
{
    if (!error)
        return error;
    // Recognized by git's own wording in the recorded output. Other failures go back unchanged;
    // for this one the old entries are kept, the reason is replaced and the old error is attached.
    QVariantMap userInfo = error->userInfo();
    if (!userInfo.value(QString::fromLatin1(ZODivCommandErrorOutputErrorKey))
             .toString()
             .contains(QLatin1String("please stage your changes to .gitmodules")))
        return error;
    userInfo.insert(QString::fromLatin1(ErrorUnderlyingErrorKey), QVariant::fromValue(error));
    userInfo.insert(QString::fromLatin1(ZODivSubmodulePathErrorKey), path);
    userInfo.insert(
        QString::fromLatin1(ErrorFailureReasonKey),
        QStringLiteral("“.gitmodules” has changes of its own that are not staged, and deleting “%1” "
                       "would have to change that file too. Nothing was deleted: stage, commit or "
                       "discard the changes to “.gitmodules”, then delete the submodule again.")
            .arg(path));
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::LocalChangesInTheWay),
                       userInfo);
}

// git rm leaves a .gitmodules without sections behind, staged: where HEAD has none, one that
// only the removed submodule's add made goes again.
bool removeEmptySharedFileHEADLacks(const ZODivRepository& repository, ErrorPtr* error)
{
    const QString sharedFile =
        QDir(repository.workingTreeDirectoryPath()).filePath(QStringLiteral(".gitmodules"));
    const QFileInfo file(sharedFile);
    // Cheap tests first: git is asked about HEAD only for an empty regular file. One with content,
    // a link, a missing file or one that HEAD holds is left alone, and that is a success.
    if (!file.isFile() || file.isSymLink() || file.size() != 0 ||
        isCommittedAtPath(repository, QStringLiteral(".gitmodules")))
        return true;
    // -f is needed because the staged file is not in HEAD, which git rm would refuse, and
    // --ignore-unmatch because it may not be in the index.
    return run(repository,
               GitArguments{QStringLiteral("rm"), QStringLiteral("-q"), QStringLiteral("-f"),
                            QStringLiteral("--ignore-unmatch")}
                   .addPath(QStringLiteral(".gitmodules")),
               error);
}

// After the Git directory of a checked-out submodule moved: its ".git" file and core.worktree lead
// to each other again, relatively, as git writes them.
bool relinkGitDirectory(const QString& folderPath, const QString& gitDirectoryPath, ErrorPtr* error)
{
    const QString gitFilePath = QDir(folderPath).filePath(QStringLiteral(".git"));
    const QFileInfo gitFile(gitFilePath);
    // Without a .git file the submodule is not checked out through a link, or has its Git
    // directory inside its folder. There is nothing to repair then, and core.worktree is left
    // alone as well.
    if (!gitFile.isFile() || gitFile.isSymLink())
        return true;
    // QSaveFile replaces the old file at commit(), so a failed write leaves the former link whole.
    QSaveFile file(gitFilePath);
    // For the folder /w/libs/core and the Git directory /w/.git/modules/core the link is
    // "../../.git/modules/core", and core.worktree below becomes "../../../libs/core". Relative
    // links still hold when the whole superproject is moved.
    const QByteArray link =
        "gitdir: " + QFile::encodeName(QDir(folderPath).relativeFilePath(gitDirectoryPath)) + "\n";
    if (!file.open(QIODevice::WriteOnly) || file.write(link) != link.size() || !file.commit()) {
        setError(error, fileError(gitFilePath, file.errorString()));
        return false;
    }
    // Outside any repository: run inside the Git directory, git would read its core.worktree.
    const GitRunRequest request = ZODivRepositoryCommand::requestOutsideRepositories(
        {QStringLiteral("config"), QStringLiteral("--file=") + QDir(gitDirectoryPath).filePath("config"),
         QStringLiteral("core.worktree"), QDir(gitDirectoryPath).relativeFilePath(folderPath)});
    return GitRunner::outputOfRun(request, error).has_value();
}

// The core.worktree a Git directory's configuration holds; empty when it holds none.
std::optional<QString> configuredWorkTree(const QString& gitDirectoryPath, ErrorPtr* error)
{
    const GitRunRequest request = ZODivRepositoryCommand::requestOutsideRepositories(
        {QStringLiteral("config"), QStringLiteral("--file=") + QDir(gitDirectoryPath).filePath("config"),
         QStringLiteral("--get"), QStringLiteral("core.worktree")});
    // Three outcomes: the value without its line break, an empty string for a key that is not set,
    // and no value for a failure. As in runConfig, another exit status leads to a second run that
    // fills `error`.
    const GitRunResult result = GitRunner::run(request);
    if (result.succeeded())
        return QString::fromUtf8(result.standardOutput).trimmed();
    // `git config --get` ends with 1 for a key that is not set.
    if (result.started && !result.cancelled && result.exitStatus == 1)
        return QString();
    if (!GitRunner::outputOfRun(request, error))
        return std::nullopt;
    return QString();
}

// The submodules of a submodule keep their Git directories in its own, under "modules" (a name
// with slashes in folders of its own), each linked with its checkout by a ".git" file and
// core.worktree that are relative: moved with it, each is linked again with its checkout, which
// its core.worktree names from where the Git directory was. git mv does the same for a move.
bool relinkNestedGitDirectories(const QString& modulesPath, const QString& oldModulesPath, ErrorPtr* error)
{
    const QDir modules(modulesPath);
    // A missing "modules" folder lists nothing, which ends the recursion with success. Links are
    // left out, so the walk stays inside the moved directory.
    for (const QString& entry : modules.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        const QString path = modules.filePath(entry);
        const QString oldPath = QDir(oldModulesPath).filePath(entry);
        // HEAD and config together mark a Git directory. For a submodule named "libs/zip",
        // "modules/libs" has neither, so the walk goes down one level, with the old path kept in
        // step, and finds "modules/libs/zip".
        if (!QFileInfo(QDir(path).filePath(QStringLiteral("HEAD"))).isFile() ||
            !QFileInfo(QDir(path).filePath(QStringLiteral("config"))).isFile()) {
            if (!relinkNestedGitDirectories(path, oldPath, error))
                return false;
            continue;
        }
        const std::optional<QString> workTree = configuredWorkTree(path, error);
        if (!workTree)
            return false;
        // The stored path is still relative to the old place, so it is resolved from there.
        // "../../../../../a/b" read from /w/.git/modules/a/modules/b gives /w/a/b, and
        // relinkGitDirectory then writes it anew from the new place. The resolving is done on the
        // text alone, so it does not matter that the old directory is gone.
        if (!workTree->isEmpty() &&
            !relinkGitDirectory(QDir::cleanPath(QDir(oldPath).absoluteFilePath(*workTree)), path, error))
            return false;
        // A nested submodule may have submodules of its own; their paths moved as well, so they
        // are relinked the same way.
        if (!relinkNestedGitDirectories(QDir(path).filePath(QStringLiteral("modules")),
                                        QDir(oldPath).filePath(QStringLiteral("modules")), error))
            return false;
    }
    return true;
}

template <typename Value>
Value localOrDefault(const ZODivSubmodule& submodule, Value ZODivSubmoduleConfig::*member)
{
    // .git/config wins over .gitmodules, but a section that leaves the setting out, or holds
    // NotSet, does not hide the shared value. With neither, the result is NotSet.
    if (submodule.localConfig && (*submodule.localConfig).*member != Value::NotSet)
        return (*submodule.localConfig).*member;
    return submodule.config ? (*submodule.config).*member : Value::NotSet;
}

} // namespace

std::optional<QList<ZODivSubmodule>> ZODivSubmoduleCommands::allSubmodules(const ZODivRepository& repository,
                                                                           ErrorPtr* error)
{
    // A bare repository has no working tree for submodules to be checked out in, so the answer is
    // an empty list and not an error.
    if (repository.isValid() && repository.isBare())
        return QList<ZODivSubmodule>();
    // The gitlinks decide what is a submodule; the configuration adds names and settings. If one
    // of the three sources cannot be read, the call fails rather than returning a list with gaps.
    QStringList gitlinkOrder;
    const std::optional<QHash<QString, Gitlink>> links = gitlinks(repository, &gitlinkOrder, error);
    if (!links)
        return std::nullopt;
    const QString gitmodulesPath =
        QDir(repository.workingTreeDirectoryPath()).filePath(QStringLiteral(".gitmodules"));
    const std::optional<ConfigSections> shared =
        submoduleSections(repository, QStringLiteral("--file=") + gitmodulesPath, error);
    if (!shared)
        return std::nullopt;
    const std::optional<ConfigSections> local =
        submoduleSections(repository, QStringLiteral("--local"), error);
    if (!local)
        return std::nullopt;

    QList<ZODivSubmodule> submodules;
    QSet<QString> namedPaths;
    // Expects name and path, and `config` where .gitmodules has a section. The local section must
    // be in place before readFolder, which looks in it for the URL.
    auto add = [&](ZODivSubmodule submodule) {
        const Gitlink link = links->value(submodule.path);
        submodule.indexCommitHash = link.commitHash;
        submodule.localConfig = local->sections.contains(submodule.name)
                                    ? std::optional(local->sections.value(submodule.name))
                                    : std::nullopt;
        const std::optional<QString> localURL =
            submodule.localConfig ? submodule.localConfig->URL : std::nullopt;
        const std::optional<QString> sharedURL = submodule.config ? submodule.config->URL : std::nullopt;
        // The local URL wins, then the shared one, then an empty string.
        submodule.URL = localURL.value_or(sharedURL.value_or(QString()));
        submodule.statusIgnoreMode = localOrDefault(submodule, &ZODivSubmoduleConfig::statusIgnoreMode);
        submodule.updateStrategy = localOrDefault(submodule, &ZODivSubmoduleConfig::updateStrategy);
        submodule.recurseSubmodules = localOrDefault(submodule, &ZODivSubmoduleConfig::recurseSubmodules);
        // Clean is a starting value that readCheckout checks against the recorded commit and may
        // change to Updated.
        submodule.status = link.isUnmerged ? ZODivSubmoduleStatus::Unmerged : ZODivSubmoduleStatus::Clean;
        readFolder(repository, submodule);
        // readFolder may have replaced it with the state of the folder; the conflict is what the
        // list has to show.
        if (link.isUnmerged)
            submodule.status = ZODivSubmoduleStatus::Unmerged;
        submodules.append(std::move(submodule));
    };
    for (const QString& name : shared->names) {
        const ZODivSubmoduleConfig& section = shared->sections[name];
        // git ignores a section without path, or one whose path the index holds no gitlink for.
        if (!section.path || !links->contains(*section.path) || namedPaths.contains(*section.path))
            continue;
        namedPaths.insert(*section.path);
        ZODivSubmodule submodule;
        submodule.name = name;
        submodule.path = *section.path;
        submodule.config = section;
        add(std::move(submodule));
    }
    // The gitlinks that no section names follow, in index order. With the sections b and a and the
    // gitlinks a, b and c, the list is b, a, c.
    for (const QString& path : std::as_const(gitlinkOrder)) {
        if (namedPaths.contains(path))
            continue;
        ZODivSubmodule submodule;
        // There is no name without a section, so the path stands in for it.
        submodule.name = path;
        submodule.path = path;
        add(std::move(submodule));
        // Set after add(), which has filled commit, changes and distance but would leave a status
        // of the folder here. This also covers a conflicted gitlink.
        submodules.last().status = ZODivSubmoduleStatus::MissingConfiguration;
    }
    return submodules;
}

ZODivSubmoduleCommitRange
ZODivSubmoduleCommands::commitRangeOfSubmoduleAtPath(const ZODivRepository& repository, const QString& path,
                                                     const QString& oldCommitHash,
                                                     const QString& newCommitHash)
{
    using State = ZODivSubmoduleCommitRange::State;
    ZODivSubmoduleCommitRange range;
    range.oldCommitHash = oldCommitHash;
    range.newCommitHash = newCommitHash;
    // No old commit means the submodule was added, no new one that it was removed. Neither needs a
    // checkout, so this comes before looking for one.
    if (oldCommitHash.isEmpty() || newCommitHash.isEmpty()) {
        range.state = oldCommitHash.isEmpty() ? State::Added : State::Removed;
        return range;
    }
    const std::optional<ZODivRepository> checkout = checkoutOfSubmodule(repository, path);
    if (!checkout) {
        range.state = State::NotCheckedOut;
        return range;
    }
    if (ZODivValidateCommitHash(oldCommitHash) && ZODivValidateCommitHash(newCommitHash)) {
        // Walks both ways, because a submodule can go forward, back or to another branch. In a
        // history A, B, C, going from A to C adds C and B and rewinds nothing; from C to A it is
        // the reverse. The second walk is skipped when the first has failed.
        std::optional<QStringList> added = subjectsOfCommitsBetween(*checkout, oldCommitHash, newCommitHash);
        std::optional<QStringList> rewound =
            added ? subjectsOfCommitsBetween(*checkout, newCommitHash, oldCommitHash) : std::nullopt;
        if (added && rewound) {
            range.newCommitSubjects = std::move(*added);
            range.rewoundCommitSubjects = std::move(*rewound);
            return range;
        }
    }
    // Only when the walk failed: which of the two the submodule lacks, or holds as another object.
    range.state = State::CommitsNotPresent;
    // Holds when both hashes turn out to be commits and the walk failed for another reason;
    // otherwise the loop replaces it with the first hash that is not one.
    range.unlistedCommitHash = newCommitHash;
    for (const QString& hash : {oldCommitHash, newCommitHash}) {
        ErrorPtr ignored;
        // A hash that is not well formed is not handed to git. Its empty type leads to NotACommit,
        // as the type "tree" would, while a failed cat-file means the object is not there.
        const std::optional<QByteArray> type =
            ZODivValidateCommitHash(hash)
                ? backgroundRead(
                      *checkout,
                      GitArguments{QStringLiteral("cat-file"), QStringLiteral("-t")}.addRevision(hash),
                      &ignored)
                : std::optional<QByteArray>(QByteArray());
        if (!type || type->trimmed() != "commit") {
            range.state = type ? State::NotACommit : State::CommitsNotPresent;
            range.unlistedCommitHash = hash;
            break;
        }
    }
    return range;
}

bool ZODivSubmoduleCommands::initSubmodulesAtPaths(const ZODivRepository& repository,
                                                   const QStringList& paths, ErrorPtr* error)
{
    // git's submodule script reads "--" as the end of its options.
    GitArguments arguments{QStringLiteral("submodule"), QStringLiteral("init")};
    arguments.addPaths(paths);
    // Registers the submodules in .git/config; cloning is left to an update.
    return ZODivRepositoryCommand::outputOfRun(repository, arguments, Scope::WorkingTree, error).has_value();
}

QString ZODivSubmoduleCommands::submoduleNameForPath(const ZODivRepository& repository, const QString& path,
                                                     ErrorPtr* error)
{
    const std::optional<ConfigSections> shared =
        submoduleSections(repository, sharedFileOption(repository), error);
    if (!shared)
        return {};
    // The path is compared as text, so "lib/" does not find "lib". An empty result also stands for
    // a failed read, and callers have to tell the two apart by `error`.
    for (const QString& name : shared->names)
        if (shared->sections.value(name).path == path)
            return name;
    return {};
}

std::optional<ZODivSharedFileContents>
ZODivSubmoduleCommands::sharedFileContents(const ZODivRepository& repository, ErrorPtr* error)
{
    GitArguments listed{QStringLiteral("ls-files"), QStringLiteral("-z")};
    listed.addPath(QStringLiteral(".gitmodules"));
    const std::optional<QByteArray> entry = backgroundRead(repository, listed, error);
    // Without an entry in the index there is nothing to restore later. That gives no value with
    // `error` left untouched, unlike a failed read.
    if (!entry || entry->isEmpty())
        return std::nullopt;
    GitArguments staged{QStringLiteral("cat-file"), QStringLiteral("blob")};
    // A leading colon names the staged version. A conflicted file has none, so the read fails and
    // the call reports it.
    staged.addRevision(QStringLiteral(":.gitmodules"));
    std::optional<QByteArray> stagedBytes = backgroundRead(repository, staged, error);
    if (!stagedBytes)
        return std::nullopt;
    ZODivSharedFileContents contents{.staged = std::move(*stagedBytes), .workingTree = std::nullopt};
    QFile file(QDir(repository.workingTreeDirectoryPath()).filePath(QStringLiteral(".gitmodules")));
    // A file that is staged but gone from the working tree leaves `workingTree` without a value,
    // and restoreSharedFileContents then removes the file again.
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            setError(error, fileError(file.fileName(), file.errorString()));
            return std::nullopt;
        }
        contents.workingTree = file.readAll();
    }
    return contents;
}

bool ZODivSubmoduleCommands::restoreSharedFileContents(const ZODivRepository& repository,
                                                       const ZODivSharedFileContents& contents,
                                                       ErrorPtr* error)
{
    const QString path = QDir(repository.workingTreeDirectoryPath()).filePath(QStringLiteral(".gitmodules"));
    const auto write = [&](const QByteArray& bytes) {
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
            return true;
        setError(error, fileError(path, file.errorString()));
        return false;
    };
    // Staging takes what the file holds, so the staged bytes are written first and added, and the
    // working tree's version is put back after that. With "A" staged and "AB" in the file, the
    // file is "A" during the add and "AB" at the end.
    if (!write(contents.staged) || !stageSharedFile(repository, error))
        return false;
    if (!contents.workingTree) {
        if (QFile::remove(path))
            return true;
        setError(error, fileError(path, QStringLiteral("The file could not be removed.")));
        return false;
    }
    // The second write is left out when both versions are the same.
    return *contents.workingTree == contents.staged || write(*contents.workingTree);
}

bool ZODivSubmoduleCommands::removeSubmoduleAtPath(const ZODivRepository& repository, const QString& path,
                                                   int options, ErrorPtr* error)
{
    if (!ZODivSubmoduleCommand::isAcceptablePath(path)) {
        setError(error, invalidArgument(ZODivSubmodulePathErrorKey, path));
        return false;
    }
    ErrorPtr readError;
    // Asked before git rm, which takes the section and with it the link from path to name. The
    // name is needed afterwards for .git/config and the Git directory.
    const QString sectionOwner = submoduleNameForPath(repository, path, &readError);
    if (readError) {
        setError(error, readError);
        return false;
    }
    const bool keepsWorkingTree = options & ZODivSubmoduleRemoveOptionKeepWorkingTree;
    bool forces = options & ZODivSubmoduleRemoveOptionForce;
    // A gitlink added but not committed is a staged change git rm always refuses: it goes by force,
    // once its folder is known to hold nothing git's own check would have kept.
    if (!forces && !keepsWorkingTree && !isCommittedAtPath(repository, path)) {
        // The check has to come before -f is set, because with it git no longer looks for changes
        // that would be lost.
        if (!checkHasNoLocalChanges(repository, path, error))
            return false;
        forces = true;
    }
    // git rm takes the gitlink, the folder (absorbing a .git folder into ".git/modules" first) and
    // the .gitmodules section; it refuses local changes unless forced.
    GitArguments remove{QStringLiteral("rm"), QStringLiteral("-q")};
    remove.addIf(keepsWorkingTree, QStringLiteral("--cached"));
    remove.addIf(forces, QStringLiteral("-f"));
    remove.addPath(path);
    // Kept apart from `error`, so that it can be reworded even when the caller passed null.
    ErrorPtr removeError;
    if (!run(repository, remove, &removeError)) {
        setError(error, removeErrorOverUnstagedSharedFile(path, removeError));
        return false;
    }
    if (!removeEmptySharedFileHEADLacks(repository, error))
        return false;
    // git rm leaves the folders that held a submodule's folder, though it takes a file's empty
    // ones; they go too when nothing else is in them (an undone add in a new folder leaves none).
    if (!keepsWorkingTree && path.contains(u'/'))
        QDir(repository.workingTreeDirectoryPath()).rmpath(QFileInfo(QDir::cleanPath(path)).path());
    // What follows is keyed by the name, so without a section there was nothing more to clean up.
    if (sectionOwner.isEmpty())
        return true;
    // --cached leaves .gitmodules as it was.
    const QString owner = submoduleNameForPath(repository, path, error);
    // After a plain git rm the section is gone and the owner is empty. With --cached it is still
    // there and is removed and staged here.
    if (!owner.isEmpty() && (!runConfig(repository, sharedFileOption(repository),
                                        {QStringLiteral("--remove-section"), sectionName(owner)}, 0, error) ||
                             !stageSharedFile(repository, error)))
        return false;
    const std::optional<ConfigSections> local =
        submoduleSections(repository, QStringLiteral("--local"), error);
    if (!local)
        return false;
    // Tested first, because `git config --remove-section` fails for a section that does not exist,
    // as with a submodule that was not initialized.
    if (local->sections.contains(sectionOwner) &&
        !runConfig(repository, QStringLiteral("--local"),
                   {QStringLiteral("--remove-section"), sectionName(sectionOwner)}, 0, error))
        return false;
    // A working tree that is kept may still link to this Git directory, so the option to remove it
    // has no effect then.
    if (keepsWorkingTree || !(options & ZODivSubmoduleRemoveOptionRemoveGitDirectory))
        return true;
    const QString gitDirectoryPath =
        ZODivSubmoduleHelper::absoluteGitDirectoryPathForSubmoduleName(sectionOwner, repository, error);
    if (gitDirectoryPath.isEmpty())
        return false;
    const QFileInfo gitDirectory(gitDirectoryPath);
    // A directory that is already gone is a success, and a link is left in place, so nothing
    // behind it is deleted.
    if (gitDirectory.isDir() && !gitDirectory.isSymLink() && !QDir(gitDirectoryPath).removeRecursively()) {
        setError(error, fileError(gitDirectoryPath, QStringLiteral("The folder could not be removed.")));
        return false;
    }
    return true;
}

bool ZODivSubmoduleCommands::moveSubmoduleAtPath(const ZODivRepository& repository, const QString& path,
                                                 const QString& newPath, ErrorPtr* error)
{
    for (const QString& checked : {path, newPath})
        if (!ZODivSubmoduleCommand::isAcceptablePath(checked)) {
            setError(error, invalidArgument(ZODivSubmodulePathErrorKey, checked));
            return false;
        }
    const QDir workingTree(repository.workingTreeDirectoryPath());
    const QFileInfo destination(workingTree.filePath(newPath));
    // git mv would move the submodule into an existing folder instead of giving it the new path. A
    // link whose target is missing does not count as existing, hence the separate test.
    if (destination.exists() || destination.isSymLink()) {
        setError(error,
                 Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::SubmodulePathExists),
                             {{QString::fromLatin1(ZODivSubmodulePathErrorKey), newPath}}));
        return false;
    }
    const QString parent = QFileInfo(QDir::cleanPath(newPath)).path();
    // The folders made for the new path go again when git refuses the move.
    QString firstMadeFolder;
    // Walks up from the parent and ends with the topmost folder that is missing. For "a/b/c/lib"
    // with only "a" there, it notes "a/b/c" and then "a/b". This has to happen before mkpath,
    // after which they all exist.
    for (QString folder = parent;
         folder != QLatin1String(".") && !QFileInfo::exists(workingTree.filePath(folder));
         folder = QFileInfo(folder).path())
        firstMadeFolder = folder;
    // git mv does not create the folders above its destination.
    if (parent != QLatin1String(".") && !workingTree.mkpath(parent)) {
        setError(error,
                 fileError(workingTree.filePath(parent), QStringLiteral("The folder could not be made.")));
        return false;
    }
    if (run(repository, GitArguments{QStringLiteral("mv")}.addPaths({path, newPath}), error))
        return true;
    QString folder = parent;
    // Removes from the inside out: "a/b/c", then "a/b", where it stops. rmdir takes empty folders
    // only, and if none were made the loop does not start, so an empty folder that was there
    // before stays.
    while (!firstMadeFolder.isEmpty() && workingTree.rmdir(folder) && folder != firstMadeFolder)
        folder = QFileInfo(folder).path();
    return false;
}

bool ZODivSubmoduleCommands::renameSubmoduleWithName(const ZODivRepository& repository, const QString& name,
                                                     const QString& newName, ErrorPtr* error)
{
    if (!ZODivSubmoduleHelper::isAcceptableSubmoduleName(name)) {
        setError(error, invalidArgument(ZODivSubmoduleNameErrorKey, name));
        return false;
    }
    const std::optional<ConfigSections> shared =
        submoduleSections(repository, sharedFileOption(repository), error);
    if (!shared)
        return false;
    // An existing section with the new name is refused, and so is renaming to the same name, since
    // the two could not be told apart afterwards.
    if (!ZODivSubmoduleHelper::isAcceptableSubmoduleName(newName) || !ZODivRef::isValidRefName(newName) ||
        shared->sections.contains(newName) || !shared->sections.contains(name)) {
        setError(error, invalidArgument(ZODivSubmoduleNameErrorKey, newName));
        return false;
    }
    const QString oldGitDirectory =
        ZODivSubmoduleHelper::absoluteGitDirectoryPathForSubmoduleName(name, repository, error);
    const QString newGitDirectory =
        ZODivSubmoduleHelper::absoluteGitDirectoryPathForSubmoduleName(newName, repository, error);
    if (oldGitDirectory.isEmpty() || newGitDirectory.isEmpty())
        return false;
    // Tested before the first change, since the Git directory is moved last and a collision found
    // then would leave the configuration already renamed.
    if (QFileInfo::exists(newGitDirectory) || QFileInfo(newGitDirectory).isSymLink()) {
        setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain),
                                    int(ZODivErrorCode::SubmoduleGitDirectoryExists),
                                    {{QString::fromLatin1(ZODivSubmoduleNameErrorKey), newName}}));
        return false;
    }
    // From here on things change: .gitmodules and its staged version, then .git/config, then the
    // Git directory, then the links to it.
    if (!renameSharedFileSection(repository, name, newName, error))
        return false;
    const std::optional<ConfigSections> local =
        submoduleSections(repository, QStringLiteral("--local"), error);
    // A submodule that was not initialized has no local section, and git would fail to rename one.
    if (!local ||
        (local->sections.contains(name) &&
         !runConfig(repository, QStringLiteral("--local"),
                    {QStringLiteral("--rename-section"), sectionName(name), sectionName(newName)}, 0, error)))
        return false;
    // Not cloned yet, so the renamed sections are the whole work.
    const QFileInfo oldDirectory(oldGitDirectory);
    if (!oldDirectory.isDir() || oldDirectory.isSymLink())
        return true;
    // A name with slashes puts the Git directory in folders of its own, and rename() does not make
    // them: "libs/zip" needs "modules/libs" first.
    if (!QDir().mkpath(QFileInfo(newGitDirectory).path()) ||
        !QDir().rename(oldGitDirectory, newGitDirectory)) {
        setError(error, fileError(oldGitDirectory, QStringLiteral("The folder could not be renamed.")));
        return false;
    }
    ZODivSubmoduleHelper::removeEmptyGitDirectoryFolders(oldGitDirectory, name);
    // `shared` was read before the rename and still lists the section under the old name; its path
    // has not changed.
    const QString folderPath = QDir(repository.workingTreeDirectoryPath())
                                   .filePath(shared->sections.value(name).path.value_or(QString()));
    // The submodule's own links come first, then those of the submodules nested in it, whose Git
    // directories moved along.
    return relinkGitDirectory(folderPath, newGitDirectory, error) &&
           relinkNestedGitDirectories(QDir(newGitDirectory).filePath(QStringLiteral("modules")),
                                      QDir(oldGitDirectory).filePath(QStringLiteral("modules")), error);
}

bool ZODivSubmoduleCommands::synchronizeURLForSubmoduleAtPath(const ZODivRepository& repository,
                                                              const QString& path, ErrorPtr* error)
{
    if (!ZODivSubmoduleCommand::isAcceptablePath(path)) {
        setError(error, invalidArgument(ZODivSubmodulePathErrorKey, path));
        return false;
    }
    // git's submodule script reads "--" as the end of its options.
    return run(repository, GitArguments{QStringLiteral("submodule"), QStringLiteral("sync")}.addPath(path),
               error);
}

std::optional<std::optional<QString>>
ZODivSubmoduleCommands::submoduleConfigValue(const ZODivRepository& repository, ZODivSubmoduleConfigFile file,
                                             const QString& name, const QString& variable, ErrorPtr* error)
{
    if (!ZODivSubmoduleHelper::isAcceptableSubmoduleName(name)) {
        setError(error, invalidArgument(ZODivSubmoduleNameErrorKey, name));
        return std::nullopt;
    }
    GitArguments arguments{QStringLiteral("config"),     QStringLiteral("-z"),
                           fileOption(repository, file), QStringLiteral("--get"),
                           QStringLiteral("--"),         sectionName(name) + u'.' + variable};
    // A set value ends in a NUL.
    const std::optional<QByteArray> output = configRead(repository, arguments, error);
    // The outer optional tells whether the read worked, the inner one whether the key is set.
    if (!output)
        return std::nullopt;
    // Spelled out as an inner optional, since a plain std::nullopt would report a failure. A key
    // set to an empty value does not end here: its output is a lone NUL, one byte, which leaves ""
    // after the chop.
    if (output->isEmpty())
        return std::optional<QString>();
    return std::optional<QString>(QString::fromUtf8(output->chopped(1)));
}

bool ZODivSubmoduleCommands::setSubmoduleConfigValue(const ZODivRepository& repository,
                                                     ZODivSubmoduleConfigFile file, const QString& name,
                                                     const QString& variable, const QString& value,
                                                     ErrorPtr* error)
{
    // A command-line argument ends at its first NUL, so git would store a shortened value.
    if (!ZODivSubmoduleHelper::isAcceptableSubmoduleName(name) || value.contains(QChar(u'\0'))) {
        setError(error, invalidArgument(ZODivSubmoduleNameErrorKey, name));
        return false;
    }
    return runConfig(
        repository, fileOption(repository, file),
        {QStringLiteral("--replace-all"), QStringLiteral("--"), sectionName(name) + u'.' + variable, value},
        0, error);
}

bool ZODivSubmoduleCommands::unsetSubmoduleConfigValue(const ZODivRepository& repository,
                                                       ZODivSubmoduleConfigFile file, const QString& name,
                                                       const QString& variable, ErrorPtr* error)
{
    if (!ZODivSubmoduleHelper::isAcceptableSubmoduleName(name)) {
        setError(error, invalidArgument(ZODivSubmoduleNameErrorKey, name));
        return false;
    }
    // `git config --unset-all` ends with 5 when the key is not set.
    return runConfig(
        repository, fileOption(repository, file),
        {QStringLiteral("--unset-all"), QStringLiteral("--"), sectionName(name) + u'.' + variable}, 5, error);
}

bool ZODivSubmoduleCommands::setURLForSubmoduleWithName(const ZODivRepository& repository,
                                                        ZODivSubmoduleConfigFile file, const QString& name,
                                                        const std::optional<QString>& url, ErrorPtr* error)
{
    // No `url` means that the key is to be unset, so there is nothing to check.
    if (url && !ZODivSubmoduleCommand::isAcceptableRemoteURL(*url)) {
        setError(error, invalidArgument(ZODivRemoteNameErrorKey, *url));
        return false;
    }
    const QString variable = QStringLiteral("url");
    const auto write = [&](ZODivSubmoduleConfigFile target) {
        return url ? setSubmoduleConfigValue(repository, target, name, variable, *url, error)
                   : unsetSubmoduleConfigValue(repository, target, name, variable, error);
    };
    // Read before the write: whether the submodule was registered has to be known from the state
    // before this call.
    const std::optional<ConfigSections> local =
        submoduleSections(repository, QStringLiteral("--local"), error);
    if (!local || !write(file))
        return false;
    const bool registered = local->sections.value(name).URL.has_value();
    // A registered URL would hide a new shared one, so it is changed along with it. For a
    // submodule that is not registered nothing is written locally, as a URL there would mark it as
    // initialized. Unsetting the shared URL leaves the local one in force.
    if (file == ZODivSubmoduleConfigFile::Shared && registered && url &&
        !write(ZODivSubmoduleConfigFile::Local))
        return false;
    // Both files are read again, because the URL in force now depends on what was just written.
    const std::optional<ConfigSections> shared =
        submoduleSections(repository, sharedFileOption(repository), error);
    const std::optional<ConfigSections> nowLocal =
        submoduleSections(repository, QStringLiteral("--local"), error);
    if (!shared || !nowLocal)
        return false;
    // The local URL first and then the shared one, as in allSubmodules. After unsetting a local
    // "A" over a shared "B", the origin of the checkout becomes "B".
    const std::optional<QString> inForce = nowLocal->sections.value(name).URL
                                               ? nowLocal->sections.value(name).URL
                                               : shared->sections.value(name).URL;
    const std::optional<QString> path = shared->sections.value(name).path;
    // With no URL left, or no path to find the checkout by, the configuration change was the whole
    // work.
    if (!inForce || !path)
        return true;
    const QString folder = QDir(repository.workingTreeDirectoryPath()).filePath(*path);
    const ZODivRepository submoduleRepository = ZODivRepository::repositoryWithPath(folder);
    ErrorPtr ignored;
    // Only the submodule's own checkout, never a superproject git would fall back on.
    if (!QFileInfo::exists(QDir(folder).filePath(QStringLiteral(".git"))) || !submoduleRepository.isValid() ||
        QDir(submoduleRepository.workingTreeDirectoryPath()) != QDir(QFileInfo(folder).canonicalFilePath()) ||
        !submoduleRepository.config().valueForKey(QStringLiteral("remote.origin.url"), &ignored))
        return true;
    // Run in the submodule's repository, so --local means its own configuration and not the
    // superproject's.
    return ZODivRepositoryCommand::outputOfRun(
               submoduleRepository,
               GitArguments{QStringLiteral("config"), QStringLiteral("--local"),
                            QStringLiteral("--replace-all"), QStringLiteral("--"),
                            QStringLiteral("remote.origin.url"), *inForce},
               Scope::WorkingTree, error)
        .has_value();
}
