/*
 * Wraps the entries of a Git LFS pointer together with its text, and converts to and from
 * ZODivLFSPointer, which does the parsing. The entries and the text are stored side by side and
 * not compared, so whoever calls the constructor directly must pass a matching pair.
 */
#include "VLGitLFSPointer.h"

#include "Assert.h"
#include "ZODivLFSPointer.h"

VLGitLFSPointer::VLGitLFSPointer(QMap<QString, QString> allEntries, QString stringRepresentation)
    : m_allEntries(std::move(allEntries))
    , m_stringRepresentation(std::move(stringRepresentation))
{
    VL_ASSERT(m_allEntries.contains(QString::fromLatin1(ZODivLFSPointerVersion)),
              "An LFS pointer must contain a 'version' key.");
    VL_ASSERT(m_allEntries.contains(QString::fromLatin1(ZODivLFSPointerOID)),
              "An LFS pointer must contain an 'oid' key.");
    VL_ASSERT(m_allEntries.contains(QString::fromLatin1(ZODivLFSPointerSize)),
              "An LFS pointer must contain a 'size' key.");
}

std::optional<VLGitLFSPointer> VLGitLFSPointer::pointerWithData(const QByteArray& data)
{
    const std::optional<ZODivLFSPointer> pointer = ZODivLFSPointer::pointerFromData(data);
    if (!pointer)
        return std::nullopt;
    return pointerWithGitLFSPointer(*pointer);
}

VLGitLFSPointer VLGitLFSPointer::pointerWithGitLFSPointer(const ZODivLFSPointer& pointer)
{
    return VLGitLFSPointer(pointer.allEntries(), pointer.stringRepresentation());
}

ZODivLFSPointer VLGitLFSPointer::gitLFSPointer() const
{
    // The stored text goes along unchanged, so a pointer read from a blob keeps its text instead
    // of having it rebuilt from the map, which is sorted by key.
    return ZODivLFSPointer(m_allEntries, m_stringRepresentation);
}

QString VLGitLFSPointer::version() const
{
    return m_allEntries.value(QString::fromLatin1(ZODivLFSPointerVersion));
}

QString VLGitLFSPointer::objectID() const
{
    return m_allEntries.value(QString::fromLatin1(ZODivLFSPointerOID));
}

QString VLGitLFSPointer::size() const
{
    return m_allEntries.value(QString::fromLatin1(ZODivLFSPointerSize));
}
