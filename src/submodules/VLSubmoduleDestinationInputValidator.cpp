/*
 * Checks a chosen folder from the cheapest test to the strictest: a local URL, an existing folder,
 * no entries, and a resolved place below the repository's root. The first failure gives the
 * translated message.
 */
#include "VLSubmoduleDestinationInputValidator.h"

#include "Assert.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("VLSubmoduleDestinationInputValidator", source);
}

} // namespace

VLSubmoduleDestinationInputValidator::VLSubmoduleDestinationInputValidator(QUrl repositoryURL)
    : m_repositoryURL(std::move(repositoryURL))
{
    VL_PARAMETER_ASSERT(m_repositoryURL.isValid(), "repositoryURL");
}

std::unique_ptr<VLSubmoduleDestinationInputValidator>
VLSubmoduleDestinationInputValidator::validatorWithRepositoryURL(const QUrl& repositoryURL)
{
    return std::make_unique<VLSubmoduleDestinationInputValidator>(repositoryURL);
}

bool VLSubmoduleDestinationInputValidator::validate(ErrorPtr* error)
{
    const auto fail = [&](const char* message) {
        // The caller may pass null when only the answer matters.
        if (error)
            *error = makeValidationErrorWithMessage(text(message));
        return false;
    };
    if (!m_destinationURL.isValid() || !m_destinationURL.isLocalFile())
        return fail("Invalid destination");
    const QFileInfo destination(m_destinationURL.toLocalFile());
    if (!destination.isDir())
        return fail("Destination must be empty directory");
    // Hidden and system entries count, so a folder holding one dot file is refused.
    if (!QDir(destination.filePath()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return fail("Destination directory must be empty");
    // As the file system resolves them: a link inside may lead out of the working folder.
    const QString root = QFileInfo(m_repositoryURL.toLocalFile()).canonicalFilePath();
    const QString folder = destination.canonicalFilePath();
    // With root "/work/repo" and folder "/work/repo/libs/a" this gives "libs/a". The slash added
    // to the root below keeps out "/work/repo2" and the root itself; an empty root, meaning the
    // repository's path does not resolve, is refused before it could match any absolute path.
    const QString relative = folder.mid(root.size() + 1);
    // Nor inside the repository's own Git folder.
    if (root.isEmpty() || !folder.startsWith(root + QLatin1Char('/')) || relative == QLatin1String(".git") ||
        relative.startsWith(QLatin1String(".git/")))
        return fail("Destination directory must be a subdirectory of the parent repository");
    return true;
}
