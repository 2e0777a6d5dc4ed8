#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

// Keys of a pointer's entries.
inline constexpr char ZODivLFSPointerVersion[] = "version";
inline constexpr char ZODivLFSPointerOID[] = "oid";
inline constexpr char ZODivLFSPointerSize[] = "size";

// The small text Git stores for a file whose content Git LFS keeps: "key value" lines, "version"
// first, at least the version, the object's identifier and its size.
class ZODivLFSPointer {
public:
    // Pointer files are smaller than this; anything larger is content.
    static constexpr qsizetype MaximumSize = 1024;

    ZODivLFSPointer(QMap<QString, QString> allEntries, QString stringRepresentation);
    // None when the bytes are not a pointer of the format Git LFS writes.
    static std::optional<ZODivLFSPointer> pointerFromData(const QByteArray& data);

    const QMap<QString, QString>& allEntries() const { return m_allEntries; }
    const QString& stringRepresentation() const { return m_stringRepresentation; }
    QString value(const char* key) const { return m_allEntries.value(QString::fromLatin1(key)); }

private:
    QMap<QString, QString> m_allEntries;
    QString m_stringRepresentation;
};
