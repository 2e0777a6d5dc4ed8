/*
 * Takes a snapshot of a repository by running git for the refs, index, stashes and state paths,
 * and by reading the working tree from disk. The snapshot holds plain values, so two of them
 * compare field by field without touching the repository again. A test takes one before and one
 * after an action, and turns any mismatch into readable lines. Git runs through one helper with a
 * controlled environment, so that each reading is about the given path.
 */
#include "RepositoryFingerprint.h"

#include <QFile>
#include <QProcess>
#include <filesystem>
#include <ostream>

namespace {

// Gives back standard output only. A caller for whom failure and empty output mean different
// things passes `succeeded`.
QByteArray readGit(const QString& path, const QStringList& arguments, bool* succeeded = nullptr)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Keeps git's output untranslated on a machine with another locale.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    // Reading must never refresh the index: the fingerprint is taken while the app may be working.
    env.insert(QStringLiteral("GIT_OPTIONAL_LOCKS"), QStringLiteral("0"));
    // Inherited values of these two would point git at another repository than the one in the
    // working directory.
    env.remove(QStringLiteral("GIT_DIR"));
    env.remove(QStringLiteral("GIT_WORK_TREE"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(path);
    process.start(QStringLiteral("git"), arguments);
    process.waitForFinished(60000);
    if (succeeded)
        *succeeded = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return process.readAllStandardOutput();
}

// Git is asked for the place because it is not always <top>/.git/<name>: in a linked worktree,
// MERGE_HEAD lies in that worktree's own Git directory. The absolute format matters, as the result
// is tested from this process's current folder, not from `path`.
QString gitPath(const QString& path, const QString& name)
{
    return QString::fromUtf8(readGit(path, {QStringLiteral("rev-parse"), QStringLiteral("--path-format=absolute"),
                                            QStringLiteral("--git-path"), name})
                                 .trimmed());
}

// Permission bits as octal text, such as "644" or "755". The mask leaves out set-user-ID,
// set-group-ID and sticky bits.
QString fileModeText(const std::filesystem::file_status& status)
{
    return QString::number(static_cast<unsigned>(status.permissions()) & 0777, 8);
}

// Walks the working tree by the names' own bytes (tests make names that are not UTF-8), skipping the
// Git directory and the Git files of submodules and worktrees; a submodule's own files are kept.
void readWorkingFiles(const QString& root, QMap<QString, QByteArray>* files)
{
    namespace fs = std::filesystem;
    const fs::path base(QFile::encodeName(root).toStdString());
    std::error_code error;
    for (fs::recursive_directory_iterator it(base, fs::directory_options::none, error), end; it != end;
         it.increment(error)) {
        if (error)
            break;
        const fs::path entry = it->path();
        // A submodule or linked worktree has a file of this name, which has nothing to descend
        // into. For a real directory the descent must be called off before the loop increments the
        // iterator.
        if (entry.filename() == ".git") {
            if (it->is_directory(error) && !it->is_symlink(error))
                it.disable_recursion_pending();
            continue;
        }
        // Keys are relative to the root: with root /tmp/r, the file /tmp/r/a/b.txt is kept as
        // "a/b.txt".
        const QString relative = QFile::decodeName(QByteArray::fromStdString(entry.lexically_relative(base).string()));
        // Does not follow links, so a link is recorded by its target's path, even when that target
        // does not exist. The slash after a directory's key keeps empty directories in the
        // snapshot and tells a directory from a file of the same name.
        const fs::file_status status = it->symlink_status(error);
        if (fs::is_symlink(status)) {
            (*files)[relative] = "link " + QByteArray::fromStdString(fs::read_symlink(entry, error).string());
        } else if (fs::is_directory(status)) {
            (*files)[relative + QLatin1Char('/')] = "dir " + fileModeText(status).toUtf8();
        } else {
            QFile file(QFile::decodeName(QByteArray::fromStdString(entry.string())));
            // An unreadable file still gets an entry with its mode, so it differs from a file that
            // is gone.
            const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
            (*files)[relative] = fileModeText(status).toUtf8() + ' ' + bytes;
        }
    }
}

} // namespace

RepositoryFingerprint RepositoryFingerprint::of(const QString& path)
{
    RepositoryFingerprint fingerprint;
    // symbolic-ref fails on a detached HEAD, which is then recorded as the commit's hash. On an
    // unborn branch it succeeds, so a repository without commits still gives "ref:
    // refs/heads/main".
    bool isSymbolic = false;
    const QByteArray symbolicHead =
        readGit(path, {QStringLiteral("symbolic-ref"), QStringLiteral("-q"), QStringLiteral("HEAD")}, &isSymbolic)
            .trimmed();
    fingerprint.head = isSymbolic ? QStringLiteral("ref: ") + QString::fromUtf8(symbolicHead)
                                  : QString::fromUtf8(readGit(path, {QStringLiteral("rev-parse"), QStringLiteral("-q"),
                                                                     QStringLiteral("--verify"), QStringLiteral("HEAD")})
                                                          .trimmed());

    const QByteArray refLines = readGit(
        path, {QStringLiteral("for-each-ref"), QStringLiteral("--format=%(objectname) %(refname)")});
    // Splits at the first space, as an object name has none: "1a2b refs/heads/main" is stored
    // under "refs/heads/main" with the value "1a2b". The empty piece after the last newline has no
    // space and drops out.
    for (const QByteArray& line : refLines.split('\n')) {
        const qsizetype space = line.indexOf(' ');
        if (space > 0)
            fingerprint.refs.insert(QString::fromUtf8(line.mid(space + 1)), QString::fromUtf8(line.left(space)));
    }

    const bool isBare = readGit(path, {QStringLiteral("rev-parse"), QStringLiteral("--is-bare-repository")}).trimmed()
                        == "true";
    // A bare repository has no working tree, so its index and files stay empty.
    if (!isBare) {
        fingerprint.index = readGit(path, {QStringLiteral("ls-files"), QStringLiteral("-s"), QStringLiteral("-z")});
        // `path` may be a folder inside the working tree; walking from the top takes in the files
        // outside that folder too.
        const QString top =
            QString::fromUtf8(readGit(path, {QStringLiteral("rev-parse"), QStringLiteral("--show-toplevel")}).trimmed());
        readWorkingFiles(top.isEmpty() ? path : top, &fingerprint.files);
    }

    const std::pair<const char*, const char*> markers[] = {
        {"MERGE_HEAD", "merge"},         {"rebase-merge", "rebase"}, {"CHERRY_PICK_HEAD", "cherry-pick"},
        {"REVERT_HEAD", "revert"},       {"BISECT_LOG", "bisect"},
    };
    for (const auto& [marker, name] : markers) {
        if (QFile::exists(gitPath(path, QString::fromLatin1(marker))))
            fingerprint.operationsInProgress << QString::fromLatin1(name);
    }
    // git am and the apply backend of rebase share one folder; "applying" tells an am session.
    const QString applyFolder = gitPath(path, QStringLiteral("rebase-apply"));
    if (QFile::exists(applyFolder))
        fingerprint.operationsInProgress << (QFile::exists(applyFolder + QStringLiteral("/applying"))
                                                 ? QStringLiteral("am")
                                                 : QStringLiteral("rebase"));
    // A cherry-pick or revert of several commits has this folder as well as its own marker.
    // "sequence" is added only when neither marker was found, so one operation is not listed
    // twice.
    if (QFile::exists(gitPath(path, QStringLiteral("sequencer"))) && !fingerprint.operationsInProgress.contains(QStringLiteral("cherry-pick"))
        && !fingerprint.operationsInProgress.contains(QStringLiteral("revert")))
        fingerprint.operationsInProgress << QStringLiteral("sequence");

    const QByteArray stashLines =
        readGit(path, {QStringLiteral("stash"), QStringLiteral("list"), QStringLiteral("--format=%H %gs")});
    for (const QByteArray& line : stashLines.split('\n')) {
        if (!line.isEmpty())
            fingerprint.stashes << QString::fromUtf8(line);
    }
    return fingerprint;
}

QStringList RepositoryFingerprint::differences(const RepositoryFingerprint& other) const
{
    QStringList lines;
    if (head != other.head)
        lines << QStringLiteral("HEAD: %1 -> %2").arg(head, other.head);
    // Names from both sides, so that a ref added or deleted is reported too, with "(none)" on the
    // side that lacks it.
    QStringList refNames = refs.keys() + other.refs.keys();
    refNames.removeDuplicates();
    for (const QString& name : refNames) {
        if (refs.value(name) != other.refs.value(name))
            lines << QStringLiteral("ref %1: %2 -> %3")
                         .arg(name, refs.value(name, QStringLiteral("(none)")),
                              other.refs.value(name, QStringLiteral("(none)")));
    }
    if (index != other.index) {
        // With -z the entries end in NUL, which would be hard to read in a failure message.
        auto readable = [](QByteArray bytes) { return QString::fromUtf8(bytes.replace('\0', " | ")); };
        lines << QStringLiteral("index: %1 -> %2").arg(readable(index), readable(other.index));
    }
    QStringList paths = files.keys() + other.files.keys();
    paths.removeDuplicates();
    for (const QString& path : paths) {
        // A missing path reads as empty bytes, but a recorded entry never is: an empty file is
        // still "644 ". So an empty file and a missing one compare as different.
        if (files.value(path) != other.files.value(path)) {
            // The comparison above takes in all the bytes; only the first 80, mode included, are
            // shown.
            auto shown = [](const QMap<QString, QByteArray>& map, const QString& key) {
                return map.contains(key) ? QString::fromUtf8(map.value(key).left(80)) : QStringLiteral("(missing)");
            };
            lines << QStringLiteral("file %1: %2 -> %3").arg(path, shown(files, path), shown(other.files, path));
        }
    }
    if (operationsInProgress != other.operationsInProgress)
        lines << QStringLiteral("in progress: [%1] -> [%2]")
                     .arg(operationsInProgress.join(QLatin1Char(',')), other.operationsInProgress.join(QLatin1Char(',')));
    if (stashes != other.stashes)
        lines << QStringLiteral("stashes: [%1] -> [%2]")
                     .arg(stashes.join(QStringLiteral("; ")), other.stashes.join(QStringLiteral("; ")));
    return lines;
}

// Gives the numbers of refs, files and stashes, not their names. GoogleTest finds this function by
// argument-dependent lookup, so it must stay in the namespace of the class.
void PrintTo(const RepositoryFingerprint& fingerprint, std::ostream* out)
{
    *out << "HEAD " << fingerprint.head.toStdString() << ", " << fingerprint.refs.size() << " refs, "
         << fingerprint.files.size() << " files, in progress ["
         << fingerprint.operationsInProgress.join(QLatin1Char(',')).toStdString() << "], "
         << fingerprint.stashes.size() << " stashes";
}
