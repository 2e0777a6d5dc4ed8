#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

enum class ZODivDiffChunkLineType {
    Context = 0,
    Added = 1,
    Deleted = 2,
    NoNewlineAtEndOfFile = 3, // git's "\ No newline at end of file" after the line it marks
};

// One line of a chunk. Line numbers hold one entry per compared file (the parents, then the new
// version; two for an ordinary diff), 0 where the line is not in that file.
class ZODivDiffChunkLine {
public:
    // endsInLineFeed is false for the last line of a file without a final line feed (git's "\ No
    // newline at end of file" follows it): a CR ending it is the line's own, not half of a CRLF.
    ZODivDiffChunkLine(ZODivDiffChunkLineType type, const QByteArray& rawContent, QList<qint64> lineNumbers,
                       bool endsInLineFeed = true);

    ZODivDiffChunkLineType type() const { return m_type; }
    bool isContextLine() const { return m_type == ZODivDiffChunkLineType::Context; }
    bool isAddedLine() const { return m_type == ZODivDiffChunkLineType::Added; }
    bool isDeletedLine() const { return m_type == ZODivDiffChunkLineType::Deleted; }
    bool isNoNewlineAtEndOfFileLine() const { return m_type == ZODivDiffChunkLineType::NoNewlineAtEndOfFile; }

    // The bytes after the markers, without the line feed; what staging writes back.
    const QByteArray& rawContent() const { return m_rawContent; }
    // For display: UTF-8, or else Latin-1, without the CR of a CRLF ending.
    const QString& content() const { return m_content; }
    bool endsInCRLF() const { return m_endsInCRLF; }
    // The content holds printable ASCII alone (no tab, no control character), so that its
    // characters are its bytes; found while the line is read, off the main thread.
    bool isPrintableASCII() const { return m_isPrintableASCII; }
    const QList<qint64>& lineNumbers() const { return m_lineNumbers; }
    qint64 oldLineNumber() const { return m_lineNumbers.value(0); }
    qint64 newLineNumber() const { return m_lineNumbers.isEmpty() ? 0 : m_lineNumbers.last(); }

private:
    ZODivDiffChunkLineType m_type;
    bool m_isPrintableASCII = false;
    bool m_endsInCRLF = false;
    QByteArray m_rawContent;
    QString m_content;
    QList<qint64> m_lineNumbers;
};
