#pragma once

#include "ZODivDiffChunk.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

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
    int numberOfParents() const;
    bool isBinary() const;
    bool isTooLarge() const;
    const QByteArray& rawDiff() const;
    const QList<ZODivDiffChunk>& chunks() const;
    qsizetype totalChunks() const { return chunks().size(); }
    qint64 linesAdded() const;
    qint64 linesDeleted() const;

private:
    std::shared_ptr<const Data> d;
    qint64 m_linesAdded = 0;
    qint64 m_linesDeleted = 0;
};

// git's name of a file mode: "regular file", "executable file", "symbolic link", "submodule".
QString ZODivStringForFileMode(quint32 mode);
