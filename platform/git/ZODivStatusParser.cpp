#include "ZODivStatusParser.h"

#include <QHash>
#include <QSet>

#include "Error.h"
#include "ZODivError.h"

namespace {

ErrorPtr parseError(const char* parserName, const QByteArray& record)
{
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::OutputParse),
                       {{QString::fromLatin1(ZODivOutputParserNameErrorKey), QString::fromLatin1(parserName)},
                        {QString::fromLatin1(ZODivOutputParserLineErrorKey), QString::fromUtf8(record)}});
}

ZODivFileStatus statusFromLetter(char letter)
{
    switch (letter) {
    case '.':
        return ZODivFileStatus::Unchanged;
    case 'M':
        return ZODivFileStatus::Modified;
    case 'T':
        return ZODivFileStatus::TypeChanged;
    case 'A':
        return ZODivFileStatus::Added;
    case 'D':
        return ZODivFileStatus::Deleted;
    case 'R':
        return ZODivFileStatus::Renamed;
    case 'C':
        return ZODivFileStatus::Copied;
    case 'U':
        return ZODivFileStatus::Unmerged;
    default:
        return ZODivFileStatus::None;
    }
}

ZODivFileMode modeFromField(const QByteArray& field)
{
    return ZODivFileModeFromGitMode(QString::fromLatin1(field));
}

// The first mode that is not zero: the working tree's, then the index's, then HEAD's.
ZODivFileMode firstMode(std::initializer_list<QByteArray> fields)
{
    for (const QByteArray& field : fields) {
        const ZODivFileMode mode = modeFromField(field);
        if (mode != ZODivFileMode::None)
            return mode;
    }
    return ZODivFileMode::None;
}

// Splits off `count` space-separated fields; the rest, spaces and all, is the path.
bool splitFields(const QByteArray& record, int count, QList<QByteArray>* fields, QByteArray* path)
{
    qsizetype start = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype space = record.indexOf(' ', start);
        if (space < 0)
            return false;
        fields->append(record.mid(start, space - start));
        start = space + 1;
    }
    *path = record.mid(start);
    return !path->isEmpty();
}

// "N..." for a path that is no submodule, else "S<c><m><u>".
bool applySubmoduleField(const QByteArray& field, ZODivWorkingTreeEntry* entry)
{
    if (field.size() != 4)
        return false;
    if (field[0] == 'N')
        return true;
    if (field[0] != 'S')
        return false;
    entry->isSubmodule = true;
    entry->submoduleCommitChanged = field[1] == 'C';
    entry->submoduleHasTrackedChanges = field[2] == 'M';
    entry->submoduleHasUntrackedChanges = field[3] == 'U';
    return true;
}

bool isStatusPair(const QByteArray& field)
{
    return field.size() == 2 && statusFromLetter(field[0]) != ZODivFileStatus::None &&
           statusFromLetter(field[1]) != ZODivFileStatus::None;
}

// "? path" and "! path": a path ending in "/" is a whole folder.
ZODivWorkingTreeEntry folderOrFileEntry(const QByteArray& path, ZODivFileStatus status)
{
    ZODivWorkingTreeEntry entry;
    entry.filePath = path;
    if (entry.filePath.endsWith('/')) {
        entry.filePath.chop(1);
        entry.fileMode = ZODivFileMode::Directory;
    }
    entry.stagedStatus = status;
    entry.currentStatus = status;
    return entry;
}

} // namespace

std::optional<QList<ZODivWorkingTreeEntry>>
ZODivStatusParser::entriesFromPorcelainV2Output(const QByteArray& output, ErrorPtr* error)
{
    QList<ZODivWorkingTreeEntry> entries;
    // A path taken out of the index but kept on disk comes twice, deleted and then untracked: it is
    // one entry, deleted in the index and changed in the working tree, as after `git rm --cached`.
    QHash<QByteArray, qsizetype> indexDeletions;
    const QList<QByteArray> records = output.split('\0');
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QByteArray& record = records[i];
        if (record.isEmpty() || record.startsWith('#'))
            continue;
        const char kind = record[0];
        if (record.size() < 3 || record[1] != ' ') {
            setError(error, parseError("status", record));
            return std::nullopt;
        }
        if (kind == '?' && indexDeletions.contains(record.mid(2))) {
            entries[indexDeletions.value(record.mid(2))].currentStatus = ZODivFileStatus::Modified;
            continue;
        }
        // Kept on disk but ignored, it is no change of the working tree, as `git add --all` sees
        // it: the deletion alone, whether ignored files are listed or not.
        if (kind == '!' && indexDeletions.contains(record.mid(2)))
            continue;
        if (kind == '?' || kind == '!') {
            entries.append(folderOrFileEntry(record.mid(2), kind == '?' ? ZODivFileStatus::Untracked
                                                                        : ZODivFileStatus::Ignored));
            continue;
        }
        // Fields after the kind: XY, submodule state, modes and hashes, then the path.
        const int fieldCount = kind == '1' ? 7 : kind == '2' ? 8 : kind == 'u' ? 9 : -1;
        QList<QByteArray> fields;
        QByteArray path;
        ZODivWorkingTreeEntry entry;
        if (fieldCount < 0 || !splitFields(record.mid(2), fieldCount, &fields, &path) ||
            !isStatusPair(fields[0]) || !applySubmoduleField(fields[1], &entry)) {
            setError(error, parseError("status", record));
            return std::nullopt;
        }
        entry.filePath = path;
        if (kind == 'u') {
            // "u XY sub m1 m2 m3 mW h1 h2 h3 path"
            entry.isUnmergedFile = true;
            entry.unmergedOursStatus = statusFromLetter(fields[0][0]);
            entry.unmergedTheirsStatus = statusFromLetter(fields[0][1]);
            entry.fileMode = firstMode({fields[5], fields[3], fields[4], fields[2]});
            for (int stage = 0; stage < 3; ++stage)
                if (fields[2 + stage] != "000000")
                    entry.unmergedStageHashes[size_t(stage)] = QString::fromLatin1(fields[6 + stage]);
        } else {
            // "1 XY sub mH mI mW hH hI path", "2 ... Xscore path" followed by the original path.
            entry.stagedStatus = statusFromLetter(fields[0][0]);
            entry.currentStatus = statusFromLetter(fields[0][1]);
            entry.fileMode = firstMode({fields[4], fields[3], fields[2]});
            entry.indexObjectHash = QString::fromLatin1(fields[6]);
            // A gitlink taken out of the index has git's null name there: no revision at all.
            entry.indexSubmoduleRevision =
                entry.isSubmodule && fields[3] != "000000" ? QString::fromLatin1(fields[6]) : QString();
            if (kind == '2') {
                if (i + 1 >= records.size() || records[i + 1].isEmpty()) {
                    setError(error, parseError("status", record));
                    return std::nullopt;
                }
                entry.originalFilePath = records[++i];
            }
        }
        if (entry.isSubmodule)
            entry.fileMode = ZODivFileMode::Submodule;
        if (kind == '1' && entry.stagedStatus == ZODivFileStatus::Deleted)
            indexDeletions.insert(entry.filePath, entries.size());
        entries.append(entry);
    }
    return entries;
}

std::optional<QList<ZODivIndexEntry>>
ZODivStatusParser::indexEntriesFromStageListOutput(const QByteArray& output, ErrorPtr* error)
{
    QList<ZODivIndexEntry> entries;
    for (const QByteArray& record : output.split('\0')) {
        if (record.isEmpty())
            continue;
        // "<tag> SP <mode> SP <hash> SP <stage> TAB <path>"; a lower-case tag is assume-unchanged.
        const qsizetype tab = record.indexOf('\t');
        const QList<QByteArray> fields = record.left(tab).split(' ');
        if (tab < 0 || fields.size() != 4 || fields[0].size() != 1 || tab + 1 >= record.size()) {
            setError(error, parseError("ls-files", record));
            return std::nullopt;
        }
        ZODivIndexEntry entry;
        entry.filePath = record.mid(tab + 1);
        entry.fileMode = modeFromField(fields[1]);
        entry.objectHash = QString::fromLatin1(fields[2]);
        entry.stage = fields[3].toInt();
        entry.isAssumeUnchanged = fields[0][0] >= 'a' && fields[0][0] <= 'z';
        entry.isSkipWorktree = fields[0][0] == 'S' || fields[0][0] == 's';
        entries.append(entry);
    }
    return entries;
}

QList<QByteArray> ZODivStatusParser::folderPathsFromPathListOutput(const QByteArray& output)
{
    QList<QByteArray> folders;
    for (const QByteArray& path : output.split('\0')) {
        if (path.size() > 1 && path.endsWith('/'))
            folders.append(path.left(path.size() - 1));
    }
    return folders;
}

void ZODivStatusParser::appendPathsFromPathListOutput(const QByteArray& output, QList<QByteArray>& paths)
{
    QSet<QByteArray> seen(paths.cbegin(), paths.cend());
    for (const QByteArray& path : output.split('\0')) {
        if (!path.isEmpty() && !seen.contains(path)) {
            seen.insert(path);
            paths.append(path);
        }
    }
}
