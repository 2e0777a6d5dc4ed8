/*
 * Lists, creates, deletes and renames remotes, both Git's own and git-svn's, by running git, and
 * asks remotes for their branches and tags. Reading goes in two steps: remotesListing() gathers
 * the raw output for the configuration and for the refs under "refs/remotes/", and
 * remotesFromListing() turns it into ZODivRemote values, with remotesFromOutput() doing the
 * parsing. There the whole configuration must be read before refs are shared out, because the
 * owner of a ref is found by the remotes' names and prefixes. The functions that change a remote
 * check their arguments before the first git run.
 */
#include "ZODivRemoteCommands.h"

#include "Error.h"
#include "GitArguments.h"
#include "ZODivConfig.h"
#include "ZODivError.h"
#include "ZODivForEachRef.h"
#include "ZODivRef.h"
#include "ZODivRepository.h"
#include "ZODivRepositoryCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <tuple>

namespace {

constexpr char RemoteSection[] = "remote.";
constexpr char SVNRemoteSection[] = "svn-remote.";
constexpr char URLSection[] = "url.";
// In lower case because git prints the last part of a key that way, however the user wrote it.
constexpr char InsteadOfName[] = ".insteadof";
constexpr char RemotesRefPrefix[] = "refs/remotes/";

// The order is a contract with remotesFromOutput(), which reads the name, object and symbolic
// target as fields 0, 1 and 2. The size of this list is also the field count given to the record
// parser.
const QStringList RemoteRefFields{
    QStringLiteral("%(refname)"),
    QStringLiteral("%(objectname)"),
    QStringLiteral("%(symref)"),
};

bool hasControlCharacter(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

// The last value decides, as with git's own single-valued settings. A key that is not set and a
// value that is no boolean both count as false.
bool isTrue(const ZODivRemote& remote, const QString& key)
{
    const QStringList values = remote.config.value(key);
    return !values.isEmpty() && ZODivConfig::booleanFromValue(values.last()).value_or(false);
}

// "trunk:refs/remotes/origin/trunk" and "branches/*:refs/remotes/origin/*" both give "origin/".
QString svnPrefixOfRefSpecs(const QStringList& refSpecs)
{
    for (const QString& refSpec : refSpecs) {
        const qsizetype colon = refSpec.indexOf(QLatin1Char(':'));
        const QString destination = colon < 0 ? QString() : refSpec.mid(colon + 1);
        if (!destination.startsWith(QLatin1String(RemotesRefPrefix)))
            continue;
        const QString rest = destination.mid(qsizetype(qstrlen(RemotesRefPrefix)));
        // A destination directly under "refs/remotes/", such as "refs/remotes/trunk", has no slash
        // left: lastIndexOf gives -1, so left(0) yields an empty prefix.
        return rest.left(rest.lastIndexOf(QLatin1Char('/')) + 1);
    }
    return {};
}

// Fills the named fields from the config map, so it must run after every key of the section has
// been collected. The keys looked up are in lower case, as the map holds them.
void completeRemote(ZODivRemote& remote)
{
    remote.URL = remote.lastConfigValue(QStringLiteral("url"));
    if (remote.isSVNRemote) {
        remote.SVNTrunkRefSpecs = remote.config.value(QStringLiteral("fetch"));
        remote.SVNBranchRefSpecs = remote.config.value(QStringLiteral("branches"));
        remote.SVNTagRefSpecs = remote.config.value(QStringLiteral("tags"));
        remote.SVNPrefix =
            svnPrefixOfRefSpecs(remote.SVNTrunkRefSpecs + remote.SVNBranchRefSpecs + remote.SVNTagRefSpecs);
    } else {
        remote.pushURL = remote.lastConfigValue(QStringLiteral("pushurl"));
        remote.fetchRefSpecs = remote.config.value(QStringLiteral("fetch"));
        remote.pushRefSpecs = remote.config.value(QStringLiteral("push"));
    }
    remote.skipsDefaultUpdate = isTrue(remote, QStringLiteral("skipdefaultupdate"));
    remote.skipsFetchAll = isTrue(remote, QStringLiteral("skipfetchall"));
}

// The URL git reaches for `url`: the longest "insteadOf" value that begins it replaced by its
// base, as git rewrites it; empty when none begins it (git never takes an empty value).
QString rewrittenURL(const QString& url, const QList<std::pair<QString, QString>>& insteadOfs)
{
    // Starting at 0 with a strict comparison keeps empty values from ever matching, and of two
    // equally long ones the first stays. With the values "gh:" and "gh:team/", the URL
    // "gh:team/app" becomes the second one's base followed by "app".
    qsizetype longest = 0;
    QString rewritten;
    for (const auto& [base, prefix] : insteadOfs)
        if (prefix.size() > longest && url.startsWith(prefix)) {
            longest = prefix.size();
            rewritten = base + url.mid(prefix.size());
        }
    return rewritten;
}

// The Git remote whose "refs/remotes/<name>/" is the longest prefix of the ref (names may hold
// slashes), else the git-svn remote whose prefix begins it.
// The Git remotes by name, and the git-svn remotes with their prefixes: a ref is looked up by the
// names its own slashes allow, so that the listing stays linear in the number of refs.
struct RemoteIndex {
    // The numbers in both containers are positions in the list of remotes the index was built
    // from, so that list must not be reordered or shortened while the index is in use.
    QHash<QString, qsizetype> gitRemotes;
    QList<std::pair<QString, qsizetype>> svnPrefixes;
};

// Needs SVNPrefix to be set already. A git-svn remote with an empty prefix is stored as
// "refs/remotes/" and so takes each ref there that no Git remote owns.
RemoteIndex remoteIndexOfRemotes(const QList<ZODivRemote>& remotes)
{
    RemoteIndex index;
    for (qsizetype i = 0; i < remotes.size(); ++i) {
        if (remotes[i].isSVNRemote)
            index.svnPrefixes.append({QLatin1String(RemotesRefPrefix) + remotes[i].SVNPrefix, i});
        else
            index.gitRemotes.insert(remotes[i].name, i);
    }
    return index;
}

// Gives the position of the remote that owns the ref, or -1 when none does. For
// "refs/remotes/a/b/main" start is 13 and the slashes tried are at 16 and 14, so "a/b" is looked
// up first and "a" next; the slash at 12 ends the loop.
qsizetype remoteIndexForRefName(const RemoteIndex& index, const QString& fullRefName)
{
    const qsizetype start = qsizetype(qstrlen(RemotesRefPrefix));
    // The longest name wins: "a/b" owns "refs/remotes/a/b/main" even beside a remote "a".
    for (qsizetype slash = fullRefName.lastIndexOf(QLatin1Char('/')); slash > start;
         slash = fullRefName.lastIndexOf(QLatin1Char('/'), slash - 1)) {
        const auto found = index.gitRemotes.constFind(fullRefName.mid(start, slash - start));
        if (found != index.gitRemotes.constEnd())
            return *found;
    }
    // Reached only when no Git remote's name fits. These are tried in the order of the
    // configuration, and the first prefix that fits wins.
    for (const auto& [prefix, i] : index.svnPrefixes)
        if (fullRefName.startsWith(prefix) && fullRefName.size() > prefix.size())
            return i;
    return -1;
}

ErrorPtr invalidArgumentError(const QString& argument)
{
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::InvalidArgument),
                       {{QString::fromLatin1(ZODivRemoteNameErrorKey), argument}});
}

// For commands that matter by their success alone: the output is dropped, and a failed run leaves
// its reason in error.
bool runRemoteCommand(const ZODivRepository& repository, const GitArguments& arguments, ErrorPtr* error)
{
    return ZODivRepositoryCommand::outputOfRun(repository, arguments,
                                               ZODivRepositoryCommand::Scope::GitDirectory, error)
        .has_value();
}

// git-svn keeps each remote's Subversion identifier in its metadata file, in config form.
void readSVNUUIDs(const ZODivRepository& repository, QList<ZODivRemote>& remotes)
{
    const QString metadataPath =
        QDir(repository.gitDirectoryPath()).filePath(QStringLiteral("svn/.metadata"));
    // The identifiers are an extra: a missing file or a failed run leaves SVNUUID empty and
    // reports no error, so the listing of remotes still succeeds.
    if (!QFileInfo::exists(metadataPath))
        return;
    GitRunRequest request = ZODivRepositoryCommand::requestOutsideRepositories(
        {QStringLiteral("config"), QStringLiteral("-z"), QStringLiteral("--file"), metadataPath,
         QStringLiteral("--list")});
    request.isBackgroundRead = true;
    const GitRunResult result = GitRunner::run(request);
    if (!result.succeeded())
        return;
    const QMap<QString, QStringList> values = ZODivConfig::valuesFromListOutput(result.standardOutput);
    for (ZODivRemote& remote : remotes) {
        const QStringList uuids = values.value(QStringLiteral("svn-remote.%1.uuid").arg(remote.name));
        // The lookup goes by name, and a Git remote may share its name with a git-svn one, so the
        // kind is checked before the value is taken.
        if (remote.isSVNRemote && !uuids.isEmpty())
            remote.SVNUUID = uuids.last();
    }
}

} // namespace

// Splits what was typed at commas and drops blank parts: "trunk, ,lib " gives "trunk" and "lib",
// and an empty text gives an empty list.
QStringList ZODivSVNLayout::directoriesOfText(const QString& text)
{
    QStringList directories;
    for (const QString& part : text.split(u','))
        if (const QString directory = part.trimmed(); !directory.isEmpty())
            directories.append(directory);
    return directories;
}

// "features" -> "features/*:<refs>features/*", as git-svn maps one folder but under the folder's own
// name; a folder given with its wildcards ("project/*/branches/*") keeps them, one "*" each side.
QString ZODivSVNLayout::folderMapping(const QString& folder, const QString& refs)
{
    QStringList parts = folder.split(u'/', Qt::SkipEmptyParts);
    if (!parts.contains(QStringLiteral("*")))
        parts.append(QStringLiteral("*"));
    QStringList names = parts;
    names.removeAll(QStringLiteral("*"));
    const QStringList stars(parts.count(QStringLiteral("*")), QStringLiteral("*"));
    return parts.join(u'/') + u':' + refs + names.join(u'/') + u'/' + stars.join(u'/');
}

namespace ZODivRemoteCommands {

// Works on text alone. Each record must hold the fields of RemoteRefFields. Remotes come out in
// the order in which the configuration first mentions them, and refs that belong to none of them
// are left out.
QList<ZODivRemote> remotesFromOutput(const QByteArray& configOutput,
                                     const QList<QList<QByteArray>>& remoteRefRecords)
{
    QList<ZODivRemote> remotes;
    QList<std::pair<QString, QString>> insteadOfs; // base and the prefix it replaces
    for (const auto& [key, value] : ZODivConfig::entriesFromListOutput(configOutput)) {
        if (key.startsWith(QLatin1String(URLSection))) {
            // The base is what stands between the two constants: "url.base.insteadof" has 18
            // characters, so 18 - (4 + 10) = 4 are taken from position 4 on. Other "url." keys are
            // passed over, so that none is read as a remote below.
            if (key.endsWith(QLatin1String(InsteadOfName)) && !value.isNull())
                insteadOfs.append(
                    {key.mid(qsizetype(qstrlen(URLSection)),
                             key.size() - qsizetype(qstrlen(URLSection) + qstrlen(InsteadOfName))),
                     value});
            continue;
        }
        const bool isSVN = key.startsWith(QLatin1String(SVNRemoteSection));
        const qsizetype nameStart = qsizetype(qstrlen(isSVN ? SVNRemoteSection : RemoteSection));
        // The last dot ends the name, since a name may hold dots itself: in "remote.my.fork.url"
        // the name starts at 7 and the last dot is at 14, which gives "my.fork" and the key "url".
        const qsizetype lastDot = key.lastIndexOf(QLatin1Char('.'));
        if (lastDot <= nameStart)
            continue; // "remote.pushDefault" and the like have no subsection
        const QString name = key.mid(nameStart, lastDot - nameStart);
        // Name and kind together identify a remote, so "remote.origin" and "svn-remote.origin"
        // become two entries.
        auto remote = std::find_if(remotes.begin(), remotes.end(), [&](const ZODivRemote& r) {
            return r.isSVNRemote == isSVN && r.name == name;
        });
        if (remote == remotes.end()) {
            remotes.append(ZODivRemote{.name = name, .isSVNRemote = isSVN});
            // The iterator is taken anew because appending may move the list's elements.
            remote = remotes.end() - 1;
        }
        // Values are appended in the order read; lastConfigValue() relies on that to find the one
        // in force.
        remote->config[key.mid(lastDot + 1)].append(value);
    }
    for (ZODivRemote& remote : remotes) {
        // This has to wait until all keys are read, as an "insteadOf" may come after the remote it
        // rewrites. It also comes before rewrittenURL(), which needs the URL set here.
        completeRemote(remote);
        if (!remote.isSVNRemote)
            remote.rewrittenURL = rewrittenURL(remote.URL, insteadOfs);
    }

    // Built once the prefixes are known. From here on no remote is added or removed, so the
    // positions stay right.
    const RemoteIndex remoteIndex = remoteIndexOfRemotes(remotes);
    QHash<QString, QString> symbolicRefTargets;
    for (const QList<QByteArray>& fields : remoteRefRecords) {
        const QString fullRefName = QString::fromUtf8(fields[0]);
        const qsizetype index = remoteIndexForRefName(remoteIndex, fullRefName);
        if (index < 0)
            continue;
        // The symbolic "HEAD" of a remote names one of its branches and is no branch itself.
        if (!fields[2].isEmpty()) {
            symbolicRefTargets.insert(remotes[index].name, QString::fromUtf8(fields[2]));
            continue;
        }
        ZODivBranch branch;
        branch.fullRefName = fullRefName;
        branch.refName = fullRefName.mid(qsizetype(qstrlen(RemotesRefPrefix)));
        branch.commitHash = QString::fromLatin1(fields[1]);
        remotes[index].branches.append(branch);
    }
    // Done after all refs are read: git lists "origin/HEAD" before "origin/main", so the branch it
    // names is not there yet when its target is stored.
    for (ZODivRemote& remote : remotes) {
        const QString head = symbolicRefTargets.value(remote.name);
        for (ZODivBranch& branch : remote.branches)
            branch.isHead = !head.isEmpty() && branch.fullRefName == head;
    }
    return remotes;
}

std::optional<QList<ZODivRemote>> allRemotes(const ZODivRepository& repository, ErrorPtr* error)
{
    const std::optional<ZODivRemotesListing> listing = remotesListing(repository, error);
    if (!listing)
        return std::nullopt;
    return remotesFromListing(repository, *listing);
}

// Collects the text without parsing it. A listing without any configuration output means that
// there are no remotes; none is returned only when a git run cannot be made or fails.
std::optional<ZODivRemotesListing> remotesListing(const ZODivRepository& repository, ErrorPtr* error)
{
    // The second half needs a dot right before "insteadof", so "url.base.insteadof" matches while
    // "url.base.pushinsteadof" stays out.
    const GitArguments arguments{QStringLiteral("config"), QStringLiteral("-z"),
                                 QStringLiteral("--get-regexp"), QStringLiteral("--"),
                                 // the rewrites git makes of remotes' URLs too
                                 QStringLiteral("^((remote|svn-remote)\\.|url\\..*\\.insteadof$)")};
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!request)
        return std::nullopt;
    request->isBackgroundRead = true;
    std::optional<QByteArray> configOutput = ZODivConfig::outputOfRegexpRun(*request, error);
    if (!configOutput)
        return std::nullopt;
    // Without a configured remote no ref could find an owner, so the second git run is spared.
    if (configOutput->isEmpty())
        return ZODivRemotesListing();
    ZODivRemotesListing listing;
    listing.configOutput = std::move(*configOutput);
    // The format puts a NUL after each field, the last one too, so an empty symbolic target still
    // counts as a field.
    const std::optional<QByteArray> refOutput = ZODivRepositoryCommand::outputOfBackgroundRead(
        repository,
        {QStringLiteral("for-each-ref"),
         QStringLiteral("--format=") + RemoteRefFields.join(QStringLiteral("%00")) + QStringLiteral("%00"),
         QString::fromLatin1(RemotesRefPrefix)},
        ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!refOutput)
        return std::nullopt;
    listing.refOutput = *refOutput;
    // A plain search of the bytes, which may also hit the text inside a value; that costs no more
    // than reading one file. If the file cannot be opened, svnMetadata stays empty.
    if (listing.configOutput.contains(SVNRemoteSection)) {
        QFile metadata(QDir(repository.gitDirectoryPath()).filePath(QStringLiteral("svn/.metadata")));
        if (metadata.open(QIODevice::ReadOnly))
            listing.svnMetadata = metadata.readAll();
    }
    return listing;
}

QList<ZODivRemote> remotesFromListing(const ZODivRepository& repository, const ZODivRemotesListing& listing)
{
    if (listing.configOutput.isEmpty())
        return {};
    QList<ZODivRemote> remotes = remotesFromOutput(
        listing.configOutput, ZODivForEachRef::recordsFromOutput(listing.refOutput, RemoteRefFields.size()));
    // The stored metadata serves only as a sign that there is something to read. The values come
    // from git reading the file itself, so this step starts a process, and only when a git-svn
    // remote exists.
    if (!listing.svnMetadata.isEmpty() &&
        std::any_of(remotes.cbegin(), remotes.cend(), [](const ZODivRemote& r) { return r.isSVNRemote; }))
        readSVNUUIDs(repository, remotes);
    return remotes;
}

// The name is tried inside a ref it would be part of, so the ref rules apply to it: "team/fork" is
// checked as "refs/remotes/team/fork/HEAD".
bool isValidRemoteName(const QString& name)
{
    return !name.isEmpty() && !name.startsWith(QLatin1Char('-')) && !hasControlCharacter(name) &&
           ZODivRef::isValidRefName(QLatin1String(RemotesRefPrefix) + name + QStringLiteral("/HEAD"));
}

// Only the form is checked. Local paths and texts with spaces pass, and whether anything answers
// at the URL is left to git.
bool isAcceptableRemoteURL(const QString& url)
{
    return !url.isEmpty() && !url.startsWith(QLatin1Char('-')) && !hasControlCharacter(url);
}

bool createRemote(const ZODivRepository& repository, const QString& name, const QString& url, ErrorPtr* error)
{
    if (!isValidRemoteName(name) || !isAcceptableRemoteURL(url)) {
        // The error carries the argument at fault; when both are bad it is the name.
        setError(error, invalidArgumentError(isValidRemoteName(name) ? url : name));
        return false;
    }
    return runRemoteCommand(
        repository,
        GitArguments{QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("--"), name, url},
        error);
}

// Lets git-svn write the section first and then, for a kind with two or more folders, replaces the
// mappings it wrote with one per folder.
bool createSVNRemote(const ZODivRepository& repository, const QString& name, const QString& url,
                     const ZODivSVNLayout& layout, ErrorPtr* error)
{
    // Put together so that one check covers all three kinds before anything is run.
    const QStringList directories =
        layout.trunkDirectories + layout.branchDirectories + layout.tagDirectories;
    const auto badDirectory =
        std::find_if(directories.cbegin(), directories.cend(), [](const QString& directory) {
            return directory.isEmpty() || hasControlCharacter(directory);
        });
    if (!isValidRemoteName(name) || !isAcceptableRemoteURL(url) || badDirectory != directories.cend()) {
        // With several bad arguments the name is reported before a directory, and a directory
        // before the URL.
        setError(error, invalidArgumentError(!isValidRemoteName(name)             ? name
                                             : badDirectory != directories.cend() ? *badDirectory
                                                                                  : url));
        return false;
    }
    // Values joined to their options ("--trunk=x"), so that none is read as an option itself.
    GitArguments arguments{QStringLiteral("svn"), QStringLiteral("init"),
                           QStringLiteral("--svn-remote=") + name, QStringLiteral("--prefix=%1/").arg(name)};
    // Several branches (or tags) folders are mapped each under its own name below, as typed: the URL
    // stays as given instead of moving up to the repository's root.
    const bool hasSeveralFolders =
        !layout.isStandard && (layout.branchDirectories.size() > 1 || layout.tagDirectories.size() > 1);
    arguments.addIf(hasSeveralFolders, QStringLiteral("--no-minimize-url"));
    if (layout.isStandard)
        arguments.add(QStringLiteral("--stdlayout"));
    for (const QString& directory : layout.trunkDirectories)
        arguments.add(QStringLiteral("--trunk=") + directory);
    for (const QString& directory : layout.branchDirectories)
        arguments.add(QStringLiteral("--branches=") + directory);
    for (const QString& directory : layout.tagDirectories)
        arguments.add(QStringLiteral("--tags=") + directory);
    arguments.add(QStringLiteral("--")).add(url);
    if (!runRemoteCommand(repository, arguments, error))
        return false;
    for (const auto& [kind, folders, refs] : {std::tuple{QStringLiteral("branches"), layout.branchDirectories,
                                                         QStringLiteral("refs/remotes/%1/")},
                                              std::tuple{QStringLiteral("tags"), layout.tagDirectories,
                                                         QStringLiteral("refs/remotes/%1/tags/")}}) {
        // With one folder or none, what "git svn init" wrote stays as it is.
        if (folders.size() < 2)
            continue;
        // One arg() call fills both places, so a "%2" inside the name is not replaced in turn.
        const QString key = QStringLiteral("svn-remote.%1.%2").arg(name, kind);
        // The values written by init have to go first, because "--add" below puts new ones beside
        // those already there.
        if (!runRemoteCommand(repository,
                              GitArguments{QStringLiteral("config"), QStringLiteral("--unset-all"), key},
                              error))
            return false;
        for (const QString& folder : folders)
            if (!runRemoteCommand(repository,
                                  GitArguments{QStringLiteral("config"), QStringLiteral("--add"),
                                               QStringLiteral("--"), key,
                                               ZODivSVNLayout::folderMapping(folder, refs.arg(name))},
                                  error))
                return false;
    }
    return true;
}

bool deleteRemote(const ZODivRepository& repository, const QString& name, ErrorPtr* error)
{
    // An existing remote may carry any name git accepted once, "-bad" too ("git remote add -- -bad"):
    // every use below follows "--" or is joined to its option, so only what no name can be is refused.
    if (name.isEmpty() || hasControlCharacter(name)) {
        setError(error, invalidArgumentError(name));
        return false;
    }
    // The remotes are read first to learn the kind, since "git remote remove" does not handle
    // git-svn sections.
    const std::optional<QList<ZODivRemote>> remotes = allRemotes(repository, error);
    if (!remotes)
        return false;
    const auto svnRemote = std::find_if(remotes->cbegin(), remotes->cend(), [&](const ZODivRemote& remote) {
        return remote.isSVNRemote && remote.name == name;
    });
    // When a Git remote has the same name, the git-svn one is deleted and the call ends here,
    // leaving the Git one in place.
    if (svnRemote != remotes->cend()) {
        // One "delete <ref>" line for each branch. A ref name can hold neither a space nor a line
        // break, so the lines need no quoting, and update-ref handles them all in one transaction.
        QByteArray deletions;
        for (const ZODivBranch& branch : svnRemote->branches)
            deletions += "delete " + branch.fullRefName.toUtf8() + '\n';
        GitArguments refUpdate{QStringLiteral("update-ref"), QStringLiteral("--stdin")};
        refUpdate.setStandardInput(deletions);
        // The refs go before the section: if their deletion fails, the section is still there, so
        // the remote is still listed and can be deleted again. With no branches the first run is
        // skipped.
        return (deletions.isEmpty() || runRemoteCommand(repository, refUpdate, error)) &&
               runRemoteCommand(repository,
                                GitArguments{QStringLiteral("config"), QStringLiteral("--local"),
                                             QStringLiteral("--remove-section"), QStringLiteral("--"),
                                             QStringLiteral("svn-remote.") + name},
                                error);
    }
    return runRemoteCommand(
        repository,
        GitArguments{QStringLiteral("remote"), QStringLiteral("remove"), QStringLiteral("--"), name}, error);
}

bool renameRemote(const ZODivRepository& repository, const QString& name, const QString& newName,
                  ErrorPtr* error)
{
    // The old name as deleteRemote takes it; the new one must be a name Velto would give.
    if (name.isEmpty() || hasControlCharacter(name) || !isValidRemoteName(newName)) {
        // The new name is reported when it is bad, even if the old one is too.
        setError(error, invalidArgumentError(isValidRemoteName(newName) ? name : newName));
        return false;
    }
    return runRemoteCommand(
        repository,
        GitArguments{QStringLiteral("remote"), QStringLiteral("rename"), QStringLiteral("--"), name, newName},
        error);
}

// Only builds the request; running it is up to the caller. It goes by URL and needs no repository,
// so it also fits a remote that has not been configured. The output has the form
// refNamesOfListing() reads.
GitRunRequest lsRemoteHeadsRequest(const QString& url, const QMap<QString, QString>& environment)
{
    GitRunRequest request = ZODivRepositoryCommand::requestOutsideRepositories(
        {QStringLiteral("ls-remote"), QStringLiteral("--heads"), QStringLiteral("--"), url});
    // Replaces the request's whole environment, where remoteHasBranch() adds to it.
    request.environment = environment;
    return request;
}

// Asks the remote itself and not the remote-tracking branches. None means that it could not be
// asked, which a caller must keep apart from false, the answer that the branch is not there.
std::optional<bool> remoteHasBranch(const ZODivRepository& repository, const QString& remoteName,
                                    const QString& branchName, const QMap<QString, QString>& environment,
                                    ErrorPtr* error)
{
    GitArguments arguments{QStringLiteral("ls-remote"), QStringLiteral("--heads")};
    arguments.addRevisions({remoteName, QStringLiteral("refs/heads/") + branchName});
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!request)
        return std::nullopt;
    // Added one by one, so that what the request already carries stays; a variable of the same
    // name takes the caller's value.
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        request->environment.insert(it.key(), it.value());
    const std::optional<QByteArray> output = GitRunner::outputOfRun(*request, error);
    if (!output)
        return std::nullopt;
    // The pattern also matches the name under a longer ref.
    return refNamesOfListing(*output).contains(QStringLiteral("refs/heads/") + branchName);
}

std::optional<GitRunRequest> lsRemoteTagsRequest(const ZODivRepository& repository, const QString& remoteName,
                                                 const QStringList& tagNames, ErrorPtr* error)
{
    GitArguments arguments{QStringLiteral("ls-remote"), QStringLiteral("--tags")};
    // The remote must come first, as ls-remote reads what follows it as patterns. With no tag
    // names there are no patterns, and git lists every tag.
    QStringList revisions{remoteName};
    for (const QString& name : tagNames)
        revisions.append(QStringLiteral("refs/tags/") + name);
    arguments.addRevisions(revisions);
    return ZODivRepositoryCommand::request(repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory,
                                           error);
}

QStringList refNamesOfListing(const QByteArray& output)
{
    QStringList names;
    for (const QByteArray& line : output.split('\n')) {
        // A line reads "<hash>", a tab, "<ref>". The empty piece after the last line break has no
        // tab and is dropped. So is a line ending in "^{}", which repeats an annotated tag's name
        // with the object the tag points to.
        const qsizetype tab = line.indexOf('\t');
        if (tab < 0 || line.endsWith("^{}"))
            continue;
        names.append(QString::fromUtf8(line.mid(tab + 1)));
    }
    return names;
}

} // namespace ZODivRemoteCommands
