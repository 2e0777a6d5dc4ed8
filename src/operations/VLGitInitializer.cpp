/*
 * Runs the Git layer's start-up in two steps that do not depend on each other's success. The first
 * reads a property list into a map of variables and hands it to the shared command environment.
 * The second looks for an executable, first at the path in the user defaults and then in the
 * search folders, and registers the one it finds with the shared binary manager as the default.
 * Failures travel through the error parameter, not the return value.
 */
#include "VLGitInitializer.h"

#include "GitRunner.h"
#include "KDEnvironment.h"
#include "PropertyList.h"
#include "UserDefaults.h"
#include "VLAppErrors.h"
#include "VLGitBinaryController.h"
#include "VLGitBinaryFinder.h"
#include "VLGitBinaryManager.h"
#include "VLGitErrors.h"
#include "VLSecretRedactor.h"
#include "ZODivBinary.h"
#include "ZODivCommandEnvironment.h"

#include <QDir>
#include <QFileInfo>

namespace {

ErrorPtr environmentFileError(const QString& path, const QString& problem)
{
    return VLAppErrors::appValidationErrorWithMessage(
        QStringLiteral("The Git environment file “%1” is not used: %2").arg(path, problem));
}

// The environment passes a variable to a process as "NAME=value" ended by a NUL, so a name holding
// either character would be split or cut: "A=B" with the value "c" would arrive as A with the
// value "B=c".
bool isVariableName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'=') && !name.contains(QChar(u'\0'));
}

// The shared instance for the system's git, so that there is one object per path.
VLGitBinaryPtr gitBinaryForPath(const QString& path)
{
    // Paths are compared as plain text, so another spelling of the system git's path, such as one
    // through a symbolic link, gets an object of its own.
    const VLGitBinaryPtr system = VLGitBinary::systemGitBinary();
    if (system && system->path() == path)
        return system;
    return std::make_shared<const VLGitBinary>(QUrl::fromLocalFile(path));
}

} // namespace

VLGitInitializer::VLGitInitializer(QString dataDirectory)
    : m_dataDirectory(std::move(dataDirectory))
{
}

bool VLGitInitializer::initialize(ErrorPtr* error)
{
    // Goes first so that the user's variables are set before the next step starts git to validate
    // it. The result is not looked at: a bad environment file must not keep the application
    // without a git.
    initializeEnvironment(error);
    initializeGitBinary(error);
    return true;
}

bool VLGitInitializer::initializeEnvironment(ErrorPtr* error)
{
    const QString folder = m_dataDirectory.isEmpty() ? KDApplicationDataDirectory() : m_dataDirectory;
    const QString path = QDir(folder).filePath(QString::fromLatin1(VLGitEnvironmentFileName));
    // The file is optional, so its absence is no error and leaves the shared environment as it
    // was.
    if (!QFileInfo::exists(path))
        return true;
    // Collects the failure of either call below, reading the file or setting its values. The check
    // after them therefore tests this error and not the map, which is also present when only the
    // setting failed.
    ErrorPtr environmentError;
    const std::optional<QMap<QString, QString>> environment =
        environmentFromPropertyListFileAtPath(path, &environmentError);
    if (environment)
        ZODivCommandEnvironment::sharedEnvironment().setValuesFromDictionary(*environment, &environmentError);
    if (environmentError) {
        // Start-up goes on without the user's variables; say why where the user can see it.
        qWarning("%s", qUtf8Printable(
                           VLSecretRedactor::redactedString(environmentError->localizedFailureReason())));
        setError(error, environmentError);
    }
    return true;
}

std::optional<QMap<QString, QString>>
VLGitInitializer::environmentFromPropertyListFileAtPath(const QString& path, ErrorPtr* error)
{
    ErrorPtr readError;
    const std::optional<QVariant> contents = PropertyList::readFromFile(path, &readError);
    if (!contents) {
        setError(error, environmentFileError(path, readError ? readError->localizedDescription()
                                                             : QStringLiteral("it cannot be read.")));
        return std::nullopt;
    }
    // A property list may also have an array or a single value at its root, which gives no names
    // to the values.
    if (contents->typeId() != QMetaType::QVariantMap) {
        setError(error, environmentFileError(path, QStringLiteral("it does not hold a dictionary.")));
        return std::nullopt;
    }
    QMap<QString, QString> environment;
    const QVariantMap dictionary = contents->toMap();
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
        const int type = it.value().typeId();
        // Numbers are let in because they have one plain text: the integer 2 becomes "2".
        // Booleans, dates, data and nested collections are refused.
        const bool isText = type == QMetaType::QString || type == QMetaType::Int ||
                            type == QMetaType::LongLong || type == QMetaType::Double;
        if (!isVariableName(it.key()) || !isText) {
            setError(
                error,
                environmentFileError(
                    path, QStringLiteral("the entry “%1” is not a variable with a text.").arg(it.key())));
            // One bad entry discards the entries gathered so far, so git never runs with half of
            // the user's variables.
            return std::nullopt;
        }
        environment.insert(it.key(), it.value().toString());
    }
    return environment;
}

void VLGitInitializer::initializeGitBinary(ErrorPtr* error)
{
    // A start-up check: which git runs everything else is settled before any window exists.
    const GitRunner::MainThreadPermission startUpCheck;
    // Stays null until a candidate validates; each later stage runs only while it is null. The
    // permission above lasts until the function returns and so covers both validations.
    VLGitBinaryPtr chosen;
    const QString userPath =
        UserDefaults::standardUserDefaults().stringForKey(QString::fromLatin1(VLUserDefaultsGitBinary));
    // A choice that no longer validates is passed over silently; the user default stays.
    if (!userPath.isEmpty() && QDir::isAbsolutePath(userPath) &&
        VLGitBinary::validateGitBinaryAtURL(QUrl::fromLocalFile(userPath), nullptr))
        chosen = gitBinaryForPath(userPath);
    // Read before the search because the error below names the same folders.
    const QStringList searchFolders = ZODivBinary::defaultSearchFolderPaths();
    if (!chosen) {
        // Only the one that is used is run: each validation starts git.
        if (const VLGitBinaryPtr found = VLGitBinaryFinder(searchFolders).findFirstGitBinary())
            chosen = gitBinaryForPath(found->path());
    }
    if (!chosen) {
        // Lists the places searched for the message: the folders /usr/bin and /opt/bin give
        // "/usr/bin/git, /opt/bin/git". The user's own path is not among them.
        QStringList candidates;
        for (const QString& folder : searchFolders)
            candidates.append(QDir(folder).filePath(QStringLiteral("git")));
        setError(error,
                 VLGitErrors::appGitErrorWithCode(
                     VLGitErrorCode::VLGitInvalidGitBinaryError,
                     {{QString::fromLatin1(VLGitBinaryPathErrorKey), candidates.join(QStringLiteral(", "))},
                      {QString::fromLatin1(VLGitBinaryMinimumRequiredVersionErrorKey),
                       VLGitBinary::minimumVersionRequirement()}}));
        // Leaves the binary manager untouched, so no default is set here.
        return;
    }
    VLGitBinaryManager& manager = VLGitBinaryManager::sharedManager();
    manager.addGitBinary(chosen);
    manager.setDefaultGitBinary(chosen);
}
