#pragma once

#include <QIcon>
#include <QString>
#include <QUrl>

// Empty placeholder files, one per name extension, through which the system is asked for the
// type and icon of files known only by name (files of other revisions).
class VLOpenFileCache {
public:
    static VLOpenFileCache& sharedCache();

    // Folder of the placeholders; the user's cache folder unless set (tests).
    QString cacheDirectory() const { return m_cacheDirectory; }
    void setCacheDirectory(const QString& path) { m_cacheDirectory = path; }

    // "file" with the name's extension (none when the name has none), created empty when missing.
    QUrl emptyFileURLForFileName(const QString& fileName) const;
    // The icon of the file type; the extension is read up to its first blank.
    QIcon iconForAliasOfFileWithName(const QString& fileName) const;
    QIcon iconForDirectoryAlias() const;

private:
    VLOpenFileCache();
    QString m_cacheDirectory;
};
