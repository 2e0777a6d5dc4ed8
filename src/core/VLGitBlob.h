#pragma once

#include <QByteArray>
#include <QString>

// A file's stored bytes at a revision (the index for an empty revision), unchanged: decoding and
// LFS resolution belong to the readers. Empty when made by default, as a failed load answers.
class VLGitBlob {
public:
    VLGitBlob() = default;
    VLGitBlob(QString revision, QString filePath, QByteArray contents);

    const QString& revision() const { return m_revision; }
    const QString& filePath() const { return m_filePath; }
    const QByteArray& contents() const { return m_contents; }

private:
    QString m_revision;
    QString m_filePath;
    QByteArray m_contents;
};
