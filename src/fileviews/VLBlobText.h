#pragma once

#include <QByteArray>
#include <QStringList>

// A file's bytes as the file views show them: lines of text, each UTF-8 or else Latin-1 as in its
// diff, or a binary file, and a file beyond the limits cut to its first part unless shown whole.
class VLBlobText {
public:
    // git's own rule: a NUL among the first 8,000 bytes makes a file binary.
    static constexpr qsizetype BinaryCheckLength = 8000;
    static constexpr qsizetype ByteLimit = 20 * 1024 * 1024;
    static constexpr qsizetype LineLimit = 100000;

    VLBlobText() = default;
    static VLBlobText textWithBytes(const QByteArray& bytes, bool showsWhole = false);
    static bool isBinary(const QByteArray& bytes);

    const QStringList& lines() const { return m_lines; }
    qsizetype lineCount() const { return m_lines.size(); }
    bool isBinary() const { return m_isBinary; }
    // Only the first part is in lines.
    bool isTruncated() const { return m_isTruncated; }
    qsizetype byteCount() const { return m_byteCount; }
    // The widest line in character cells, tabs to the next multiple of 8.
    qsizetype columnCount() const { return m_columnCount; }

private:
    QStringList m_lines;
    bool m_isBinary = false;
    bool m_isTruncated = false;
    qsizetype m_byteCount = 0;
    qsizetype m_columnCount = 0;
};
