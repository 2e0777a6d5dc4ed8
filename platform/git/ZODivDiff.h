#pragma once

#include "ZODivDiffChunk.h"
#include "ZODivSubmoduleCommitRange.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

// The change of one file, from one raw record and its patch section(s). Paths are the raw
// record's bytes; the QString forms are for display. A cheap value handle over shared data.
class ZODivDiff {
public:
    struct Data {
        QByteArray filePathBytes;
        QByteArray oldFilePathBytes;
        char status = 'M'; // git's raw status letter: A C D M R T U X
        int similarityIndex = 0;
        quint32 fileMode = 0;         // 0 for a deleted file
        quint32 originalFileMode = 0; // 0 for an added file; the first parent's for a merge
        int numberOfParents = 1;
        bool isBinary = false;
        // The patch was not read: it passed the size limit.
        bool isTooLarge = false;
        QByteArray rawDiff; // the patch section(s), bytes exactly as git wrote them
        QList<ZODivDiffChunk> chunks;
        // A summary was read without its chunks; it carries the counts of its added and deleted lines.
        bool isSummary = false;
        qint64 summaryLinesAdded = 0;
        qint64 summaryLinesDeleted = 0;
        // A submodule's move as its checkout here tells it; none where it was not asked.
        std::optional<ZODivSubmoduleCommitRange> submoduleCommitRange;
    };

    explicit ZODivDiff(Data data);

    QString filePath() const;
    QString oldFilePath() const; // the new path unless renamed or copied
    const QByteArray& filePathBytes() const;
    const QByteArray& oldFilePathBytes() const;
    char status() const;
    bool isFileStatusAdded() const { return status() == 'A'; }
    bool isFileStatusDeleted() const { return status() == 'D'; }
    bool isFileStatusRenamed() const { return status() == 'R'; }
    bool isFileStatusCopied() const { return status() == 'C'; }
    bool isFileStatusTypeChanged() const { return status() == 'T'; }
    int fileStatusSimilarityIndex() const;
    quint32 fileMode() const;
    quint32 originalFileMode() const;
    bool isSubmodule() const;
    const std::optional<ZODivSubmoduleCommitRange>& submoduleCommitRange() const;
    // The same diff with the submodule's move, whose description lines follow the pointer's own
    // two lines in its chunk (when the chunk was read).
    ZODivDiff withSubmoduleCommitRange(const ZODivSubmoduleCommitRange& range) const;
    int numberOfParents() const;
    bool isBinary() const;
    bool isTooLarge() const;
    const QByteArray& rawDiff() const;
    const QList<ZODivDiffChunk>& chunks() const;
    // Read without its chunks (ZODivDiffParser::diffWithChunks reads them from the patch bytes).
    bool isSummary() const;
    qsizetype totalChunks() const { return chunks().size(); }
    qint64 linesAdded() const;
    qint64 linesDeleted() const;

    // Patches for `git apply`, in git's own bytes (any encoding, CRLF kept), naming the file by
    // its new path and carrying no mode, rename or copy lines: a mode change is staged by itself,
    // and a chunk command must not change it. Empty when there is nothing to apply: no such
    // chunk, a combined diff, lines of a submodule pointer or a type change, or no changed line
    // among the selected ones.
    // The chunk unchanged: applied forward to stage it, in reverse to unstage or discard it. A
    // type change's chunk has a patch only in the direction it applies alone.
    QByteArray patchForChunkAtIndex(qsizetype chunkIndex, bool appliesInReverse) const;
    // Applied forward onto the diff's old side, changing only the selected lines of the chunk.
    QByteArray indexPatchForChunkAtIndex(qsizetype chunkIndex, const QSet<qsizetype>& lineIndexes) const;
    // Applied in reverse onto the diff's new side, taking back only the selected lines.
    QByteArray worktreePatchForChunkAtIndex(qsizetype chunkIndex, const QSet<qsizetype>& lineIndexes) const;
    // The mode change alone, or empty when the mode stays.
    QByteArray patchForModeChange() const;
    // A diff that ignored whitespace writes each context line as the new side has it, and git
    // applies a patch only where its context matches the file even with "--ignore-whitespace"
    // (an indent from none, a trailing blank). This patch of one file takes each context line
    // from the file it is applied onto (the old side, or the new side in reverse) where the two
    // differ only in whitespace; any other difference is left for git to refuse.
    static QByteArray patchWithContextOfFile(const QByteArray& patch, const QByteArray& fileContent,
                                             bool appliesInReverse);

private:
    enum class PatchSide { Old, New };
    QByteArray linePatchForChunkAtIndex(qsizetype chunkIndex, const QSet<qsizetype>& lineIndexes,
                                        PatchSide exactSide) const;
    QByteArray patchHeader(bool isCreation, bool isDeletion) const;

    std::shared_ptr<const Data> d;
    qint64 m_linesAdded = 0;
    qint64 m_linesDeleted = 0;
};

// git's name of a file mode: "regular file", "executable file", "symbolic link", "submodule".
QString ZODivStringForFileMode(quint32 mode);
