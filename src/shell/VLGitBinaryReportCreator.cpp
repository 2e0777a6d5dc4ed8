/*
 * Builds one map per known Git executable from its own description and adds a "default" entry with
 * a printable form of the comparison with the manager's default. With no executables the section
 * is still there, as an empty list.
 */
#include "VLGitBinaryReportCreator.h"

#include "Assert.h"
#include "KDStringAdditions.h"
#include "VLGitBinaryManager.h"

QVariantMap VLGitBinaryReportCreator::createReport() const
{
    VL_ASSERT_MAIN_THREAD();
    const VLGitBinaryManager& manager = VLGitBinaryManager::sharedManager();
    const VLGitBinaryPtr defaultBinary = manager.defaultGitBinary();
    QVariantList binaries;
    for (const VLGitBinaryPtr& binary : manager.allGitBinaries()) {
        QVariantMap entry = binary->dictionaryRepresentation();
        // The manager's default is one of its own objects, so identity tells it.
        entry.insert(QStringLiteral("default"), KDPrettyDescriptionForObject(binary == defaultBinary));
        binaries.append(entry);
    }
    return {{QStringLiteral("gitBinaries"), binaries}};
}
