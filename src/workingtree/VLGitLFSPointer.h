#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

class ZODivLFSPointer;

// One Git LFS pointer: the text Git stores for a file whose content Git LFS keeps. Always holds
// the version, the object's identifier and its size. An immutable value; crosses threads.
class VLGitLFSPointer {
public:
    // The entries must hold the three keys.
    VLGitLFSPointer(QMap<QString, QString> allEntries, QString stringRepresentation);
    // None when the blob's bytes are not a pointer: the caller treats them as content.
    static std::optional<VLGitLFSPointer> pointerWithData(const QByteArray& data);
    static VLGitLFSPointer pointerWithGitLFSPointer(const ZODivLFSPointer& pointer);
    ZODivLFSPointer gitLFSPointer() const;

    const QMap<QString, QString>& allEntries() const { return m_allEntries; }
    const QString& stringRepresentation() const { return m_stringRepresentation; }
    QString version() const;
    QString objectID() const;
    // The size's text as the pointer holds it.
    QString size() const;

private:
    QMap<QString, QString> m_allEntries;
    QString m_stringRepresentation;
};
