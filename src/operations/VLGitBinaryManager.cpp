/*
 * Keeps one process-wide list of git executables and a default, with the path as the identity for
 * adding and lookup. Setting a default updates two places: the record held here and the default of
 * ZODivBinary, which is built from that record. Removing an executable from the list touches
 * neither, so it stays the default until another is set or the default is cleared.
 */
#include "VLGitBinaryManager.h"

#include "Assert.h"
#include "ZODivBinary.h"

VLGitBinaryManager& VLGitBinaryManager::sharedManager()
{
    static VLGitBinaryManager manager;
    return manager;
}

void VLGitBinaryManager::addGitBinary(const VLGitBinaryPtr& binary)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(binary, "gitBinary");
    // The first object added for a path wins; a later one is dropped, not swapped in.
    if (binary && !gitBinaryForPath(binary->path()))
        m_managedGitBinaries.append(binary);
}

void VLGitBinaryManager::addGitBinaries(const QList<VLGitBinaryPtr>& binaries)
{
    // Added one by one, so a path that comes twice within the list is caught as well.
    for (const VLGitBinaryPtr& binary : binaries)
        addGitBinary(binary);
}

void VLGitBinaryManager::removeGitBinary(const VLGitBinaryPtr& binary)
{
    VL_ASSERT_MAIN_THREAD();
    // Compares the shared pointers, not the paths: a different object for the same path removes
    // nothing.
    m_managedGitBinaries.removeAll(binary);
}

void VLGitBinaryManager::removeGitBinaries(const QList<VLGitBinaryPtr>& binaries)
{
    for (const VLGitBinaryPtr& binary : binaries)
        removeGitBinary(binary);
}

void VLGitBinaryManager::removeAllGitBinaries()
{
    VL_ASSERT_MAIN_THREAD();
    m_managedGitBinaries.clear();
}

VLGitBinaryPtr VLGitBinaryManager::gitBinaryForPath(const QString& path) const
{
    for (const VLGitBinaryPtr& binary : m_managedGitBinaries) {
        if (binary->path() == path)
            return binary;
    }
    return nullptr;
}

VLGitBinaryPtr VLGitBinaryManager::gitBinaryForFileURL(const QUrl& fileURL) const
{
    return gitBinaryForPath(fileURL.toLocalFile());
}

void VLGitBinaryManager::setDefaultGitBinary(const VLGitBinaryPtr& binary)
{
    VL_ASSERT_MAIN_THREAD();
    if (!binary) {
        m_defaultGitBinary = nullptr;
        ZODivBinary::setDefaultGitBinary(std::nullopt);
        return;
    }
    const VLGitBinaryPtr known = gitBinaryForPath(binary->path());
    m_defaultGitBinary = known ? known : binary;
    const std::optional<QUrl> libexec = m_defaultGitBinary->libexecDirectory();
    // Built from the record chosen above, not from the argument, so both defaults describe the
    // same object.
    ZODivBinary gitBinary = ZODivBinary::gitBinaryWithPath(m_defaultGitBinary->path(),
                                                           libexec ? libexec->toLocalFile() : QString());
    gitBinary.setAdditionalPaths(m_defaultGitBinary->additionalPathComponents());
    VL_ASSERT(gitBinary.isValid(), QStringLiteral("Expected valid Git binary"));
    ZODivBinary::setDefaultGitBinary(gitBinary);
}
