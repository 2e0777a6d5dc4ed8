#include "ZODivLFSManager.h"

#include "Error.h"
#include "GitArguments.h"
#include "ZODivConfig.h"
#include "ZODivConfigWriter.h"
#include "ZODivError.h"
#include "ZODivRepositoryCommand.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <algorithm>

namespace {

// The list under one member of the JSON object that an LFS command's "--json" prints.
std::optional<QJsonArray> listOfJSONOutput(const QByteArray& output, const char* member,
                                           const QString& failureReason, ErrorPtr* error)
{
    const QJsonDocument document = QJsonDocument::fromJson(output);
    if (!document.isObject()) {
        setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::OutputParse),
                                    {{QString::fromLatin1(ErrorFailureReasonKey), failureReason}}));
        return std::nullopt;
    }
    return document.object().value(QLatin1String(member)).toArray();
}

// A refusal or an account of Velto's own, where no git spoke: the reason is also the output, so
// that the alert shows it instead of an empty box of git's messages.
ErrorPtr ownError(ZODivErrorCode code, const QString& reason)
{
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(code),
                       {{QString::fromLatin1(ErrorFailureReasonKey), reason},
                        {QString::fromLatin1(ZODivCommandErrorOutputErrorKey), reason}});
}

// An attributes line ends its pattern at a space: git-lfs writes, and lists, each space of a
// pattern as "[[:space:]]". Each pattern as given, then as written where that differs.
QStringList patternsAsGivenAndWritten(const QStringList& patterns)
{
    QStringList forms = patterns;
    for (QString pattern : patterns)
        if (pattern.contains(QLatin1Char(' ')))
            forms.append(pattern.replace(QLatin1Char(' '), QLatin1String("[[:space:]]")));
    return forms;
}

// Takes the lines that give one of the patterns the LFS filter out of an attributes file, leaving
// every other line as it was.
bool removeLFSLinesOfPatterns(const QString& filePath, const QStringList& patterns, ErrorPtr* error)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return true; // listed from a file that went since: nothing of it to take out
    const QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    QByteArray kept;
    bool removedAny = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        if (patterns.contains(QString::fromUtf8(fields.first())) && fields.contains("filter=lfs")) {
            removedAny = true;
            continue;
        }
        kept += lines[i];
        if (i + 1 < lines.size())
            kept += '\n';
    }
    if (!removedAny)
        return true;
    QSaveFile saved(filePath);
    if (saved.open(QIODevice::WriteOnly) && saved.write(kept) == kept.size() && saved.commit())
        return true;
    setError(error, ownError(ZODivErrorCode::Generic,
                             QStringLiteral("“%1” could not be written: %2").arg(filePath, saved.errorString())));
    return false;
}

// What git-lfs's install and uninstall write: the repository's own sections of the LFS
// configuration and the hooks that run git-lfs.
const QStringList setUpSections{QStringLiteral("filter.lfs"), QStringLiteral("lfs")};
const QStringList setUpHooks{QStringLiteral("hooks/pre-push"), QStringLiteral("hooks/post-checkout"),
                             QStringLiteral("hooks/post-commit"), QStringLiteral("hooks/post-merge")};

struct HookFile {
    QString path;
    std::optional<QByteArray> content; // none: no such file
    QFileDevice::Permissions permissions;
};

struct SetUp {
    QList<std::pair<QString, QString>> configEntries;
    QList<HookFile> hooks;
};

std::optional<SetUp> readSetUp(const ZODivRepository& repository, ErrorPtr* error)
{
    const auto entries = ZODivConfig::localEntriesOfSections(repository, setUpSections, error);
    const auto paths =
        entries ? ZODivRepositoryCommand::gitDirectoryFilePaths(repository, setUpHooks, error) : std::nullopt;
    if (!paths)
        return std::nullopt;
    SetUp setUp{*entries, {}};
    for (const QString& path : *paths) {
        QFile file(path);
        HookFile hook{path, std::nullopt, file.permissions()};
        if (file.open(QIODevice::ReadOnly))
            hook.content = file.readAll();
        setUp.hooks.append(hook);
    }
    return setUp;
}

// Puts back what a git-lfs run that stopped halfway changed of the set-up read before it.
void restoreSetUp(const ZODivRepository& repository, const SetUp& before)
{
    const std::optional<SetUp> now = readSetUp(repository, nullptr);
    if (!now || now->configEntries != before.configEntries)
        ZODivConfigWriter(repository).replaceSectionsWithEntries(setUpSections, before.configEntries, nullptr);
    for (const HookFile& hook : before.hooks) {
        QFile current(hook.path);
        const std::optional<QByteArray> content =
            current.open(QIODevice::ReadOnly) ? std::optional(current.readAll()) : std::nullopt;
        current.close();
        if (content == hook.content)
            continue;
        if (!hook.content) {
            QFile::remove(hook.path);
            continue;
        }
        QSaveFile file(hook.path);
        if (file.open(QIODevice::WriteOnly) && file.write(*hook.content) == hook.content->size() && file.commit())
            QFile::setPermissions(hook.path, hook.permissions);
    }
}

} // namespace

ZODivLFSManager::ZODivLFSManager(ZODivRepository repository)
    : m_repository(std::move(repository))
{
}

bool ZODivLFSManager::run(const QStringList& arguments, ErrorPtr* error) const
{
    GitArguments gitArguments{QStringLiteral("lfs")};
    gitArguments.add(arguments);
    return ZODivRepositoryCommand::outputOfRun(m_repository, gitArguments,
                                               ZODivRepositoryCommand::Scope::WorkingTree, error)
        .has_value();
}

bool ZODivLFSManager::installGitLFS(ErrorPtr* error) const
{
    return changeSetUp(QStringLiteral("install"), error);
}

bool ZODivLFSManager::uninstallGitLFS(ErrorPtr* error) const
{
    return changeSetUp(QStringLiteral("uninstall"), error);
}

bool ZODivLFSManager::changeSetUp(const QString& command, ErrorPtr* error) const
{
    const std::optional<SetUp> before = readSetUp(m_repository, error);
    if (!before)
        return false;
    if (run({command, QStringLiteral("--local")}, error)) {
        if (command != QLatin1String("uninstall"))
            return true;
        // git-lfs reports success when it took its hooks away but could not write the configuration.
        const auto filterEntries =
            ZODivConfig::localEntriesOfSections(m_repository, {QStringLiteral("filter.lfs")}, error);
        if (filterEntries && filterEntries->isEmpty())
            return true;
        if (filterEntries) {
            setError(error, ownError(ZODivErrorCode::Generic,
                                     QStringLiteral("Git LFS could not remove its filter from the repository’s "
                                                    "configuration, so its hooks were put back: Git LFS stays "
                                                    "enabled.")));
        }
    }
    restoreSetUp(m_repository, *before);
    return false;
}

bool ZODivLFSManager::update(ErrorPtr* error) const
{
    return run({QStringLiteral("update")}, error);
}

std::optional<QStringList> ZODivLFSManager::addTrackedFilePatterns(const QStringList& patterns,
                                                                   ErrorPtr* error) const
{
    if (patterns.isEmpty())
        return QStringList();
    // git-lfs reads no "--": a pattern that starts with "-" would be an option.
    for (const QString& pattern : patterns) {
        if (pattern.isEmpty() || pattern.startsWith(QLatin1Char('-')) ||
            pattern.contains(QLatin1Char('\n'))) {
            setError(error, ownError(ZODivErrorCode::InvalidArgument,
                                     QStringLiteral("“%1” cannot be a tracking pattern.").arg(pattern)));
            return std::nullopt;
        }
        // git reads a leading "!" as a negation, which attributes files ignore: nothing would be tracked.
        if (pattern.startsWith(QLatin1Char('!'))) {
            setError(error, ownError(ZODivErrorCode::InvalidArgument,
                                     QStringLiteral("Git ignores a pattern that begins with “!” in attributes, "
                                                    "so Git LFS cannot track “%1”.")
                                         .arg(pattern)));
            return std::nullopt;
        }
    }
    const std::optional<QList<ZODivLFSTrackingEntry>> before = allTrackingEntries(error);
    if (!before)
        return std::nullopt;
    // Only the new ones go to git-lfs, which writes a name given with --filename again each time.
    QStringList added;
    QStringList plainPatterns;
    QStringList fileNames;
    // git-lfs turns a backslash of a pattern into a slash; a file name it escapes itself when
    // given with --filename. So an escaped name goes as the name, and a pattern that mixes
    // escapes with wildcards cannot be stored.
    for (const QString& pattern : patterns) {
        const QStringList forms = patternsAsGivenAndWritten({pattern});
        const bool isNew =
            std::none_of(before->begin(), before->end(),
                         [&](const ZODivLFSTrackingEntry& entry) { return forms.contains(entry.pattern); }) &&
            !added.contains(pattern);
        if (!pattern.contains(QLatin1Char('\\'))) {
            if (isNew)
                plainPatterns.append(pattern);
        } else {
            // A pattern as git-lfs lists it has its spaces written out: read back, they are spaces.
            QString spelled = pattern;
            spelled.replace(QLatin1String("[[:space:]]"), QLatin1String(" "));
            QString name = spelled;
            name.remove(QLatin1Char('\\'));
            // git-lfs writes a name that begins with "!" as it stands, which git then reads as a negation.
            if (name.startsWith(QLatin1Char('!')) ||
                stringByEscapingReservedGitPatternCharacters(name) != spelled) {
                setError(error, ownError(ZODivErrorCode::InvalidArgument,
                                         QStringLiteral("Git LFS cannot store the pattern “%1”.").arg(pattern)));
                return std::nullopt;
            }
            if (isNew)
                fileNames.append(name);
        }
        if (isNew)
            added.append(pattern);
    }
    if ((!plainPatterns.isEmpty() && !run(QStringList{QStringLiteral("track")} + plainPatterns, error)) ||
        (!fileNames.isEmpty() &&
         !run(QStringList{QStringLiteral("track"), QStringLiteral("--filename")} + fileNames, error)))
        return std::nullopt;
    return added;
}

bool ZODivLFSManager::removeTrackedFilePatterns(const QStringList& patterns, ErrorPtr* error) const
{
    if (patterns.isEmpty())
        return true;
    for (const QString& pattern : patterns) {
        if (pattern.startsWith(QLatin1Char('-'))) {
            setError(error, ownError(ZODivErrorCode::InvalidArgument,
                                     QStringLiteral("“%1” cannot be a tracking pattern.").arg(pattern)));
            return false;
        }
    }
    // git-lfs turns the backslashes of a pattern it is to untrack into slashes and so finds no such
    // pattern; an escaped one is taken out of the attributes file that holds it here instead.
    QStringList plainPatterns;
    QStringList escapedPatterns;
    for (const QString& pattern : patterns)
        (pattern.contains(QLatin1Char('\\')) ? escapedPatterns : plainPatterns).append(pattern);
    if (!plainPatterns.isEmpty() && !run(QStringList{QStringLiteral("untrack")} + plainPatterns, error))
        return false;
    if (!escapedPatterns.isEmpty()) {
        escapedPatterns = patternsAsGivenAndWritten(escapedPatterns);
        const std::optional<QList<ZODivLFSTrackingEntry>> entries = allTrackingEntries(error);
        if (!entries)
            return false;
        QStringList sources;
        for (const ZODivLFSTrackingEntry& entry : *entries)
            if (escapedPatterns.contains(entry.pattern) && !sources.contains(entry.fileName))
                sources.append(entry.fileName);
        const QDir workingTree(m_repository.workingTreeDirectoryPath());
        for (const QString& source : sources)
            if (!removeLFSLinesOfPatterns(workingTree.filePath(source), escapedPatterns, error))
                return false;
    }
    const std::optional<QList<ZODivLFSTrackingEntry>> remaining = allTrackingEntries(error);
    if (!remaining)
        return false;
    const QStringList removedForms = patternsAsGivenAndWritten(patterns);
    for (const ZODivLFSTrackingEntry& entry : *remaining) {
        if (removedForms.contains(entry.pattern)) {
            setError(error, ownError(ZODivErrorCode::Generic,
                                     QStringLiteral("Git LFS still tracks “%1”.").arg(entry.pattern)));
            return false;
        }
    }
    return true;
}

bool ZODivLFSManager::checkout(ErrorPtr* error) const
{
    return run({QStringLiteral("checkout")}, error);
}

std::optional<QList<ZODivLFSTrackedFile>> ZODivLFSManager::allTrackedFiles(ErrorPtr* error) const
{
    // ls-files reads HEAD: an unborn branch has nothing stored yet.
    if (!ZODivRepositoryCommand::outputOfRun(m_repository,
                                             {QStringLiteral("rev-parse"), QStringLiteral("--verify"),
                                              QStringLiteral("--quiet"), QStringLiteral("HEAD^{commit}")},
                                             ZODivRepositoryCommand::Scope::GitDirectory, nullptr))
        return QList<ZODivLFSTrackedFile>();
    const std::optional<QByteArray> output = ZODivRepositoryCommand::outputOfRun(
        m_repository, {QStringLiteral("lfs"), QStringLiteral("ls-files"), QStringLiteral("--json")},
        ZODivRepositoryCommand::Scope::WorkingTree, error);
    if (!output)
        return std::nullopt;
    const std::optional<QJsonArray> listed =
        listOfJSONOutput(*output, "files", QStringLiteral("git lfs ls-files gave no list of files."), error);
    if (!listed)
        return std::nullopt;
    QList<ZODivLFSTrackedFile> files;
    for (const QJsonValue& value : *listed) {
        const QJsonObject file = value.toObject();
        files.append({.filePath = file.value(QStringLiteral("name")).toString(),
                      .size = qint64(file.value(QStringLiteral("size")).toDouble()),
                      .oid = file.value(QStringLiteral("oid")).toString(),
                      .isCheckedOut = file.value(QStringLiteral("checkout")).toBool(),
                      .isDownloaded = file.value(QStringLiteral("downloaded")).toBool()});
    }
    return files;
}

std::optional<QList<ZODivLFSTrackingEntry>> ZODivLFSManager::allTrackingEntries(ErrorPtr* error) const
{
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        m_repository, {QStringLiteral("lfs"), QStringLiteral("track"), QStringLiteral("--json")},
        ZODivRepositoryCommand::Scope::WorkingTree, error);
    if (!request)
        return std::nullopt;
    // "track" sets up git-lfs's hooks first, even only to list; a list is no reason to set up Git
    // LFS in a repository that has none or had it uninstalled.
    request->environment.insert(QStringLiteral("GIT_LFS_TRACK_NO_INSTALL_HOOKS"), QStringLiteral("1"));
    const std::optional<QByteArray> output = GitRunner::outputOfRun(*request, error);
    if (!output)
        return std::nullopt;
    const std::optional<QJsonArray> listed = listOfJSONOutput(
        *output, "patterns", QStringLiteral("git lfs track gave no list of patterns."), error);
    if (!listed)
        return std::nullopt;
    QList<ZODivLFSTrackingEntry> entries;
    for (const QJsonValue& value : *listed) {
        const QJsonObject pattern = value.toObject();
        entries.append({pattern.value(QStringLiteral("pattern")).toString(),
                        pattern.value(QStringLiteral("source")).toString()});
    }
    return entries;
}

QString ZODivLFSManager::stringByEscapingReservedGitPatternCharacters(const QString& string)
{
    QString escaped;
    escaped.reserve(string.size());
    for (qsizetype i = 0; i < string.size(); ++i) {
        const QChar c = string[i];
        if (QStringLiteral("*?[]!#\\").contains(c) || (i == 0 && c == QLatin1Char(' ')))
            escaped.append(QLatin1Char('\\'));
        escaped.append(c);
    }
    return escaped;
}
