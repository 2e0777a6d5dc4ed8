/*
 * Keeps the default and the recent clone folders in memory, reads them from the user defaults on
 * reload() and writes each change straight back. Stored folders are checked against the disk when
 * they are loaded, not when they are handed out. The proposal methods join a repository name to
 * one of these folders and let nextNewFileURLForFileURL() number it until nothing is in the way.
 * They create nothing, so a proposed path can be taken by the time it is used.
 */
#include "VLCloneDirectoryManager.h"

#include "Assert.h"
#include "UserDefaults.h"
#include "VLGeneralDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

// A stored path and a stored URL both read as a folder.
QUrl folderURLOfValue(const QVariant& value)
{
    if (value.canConvert<QUrl>() && value.typeId() == QMetaType::QUrl)
        return value.toUrl();
    const QString string = value.toString();
    if (string.isEmpty())
        return {};
    const QUrl url(string);
    return url.isLocalFile() ? url : QUrl::fromLocalFile(string);
}

bool isDirectory(const QUrl& url)
{
    return url.isLocalFile() && QFileInfo(url.toLocalFile()).isDir();
}

} // namespace

VLCloneDirectoryManager::VLCloneDirectoryManager(UserDefaults* userDefaults)
    : m_userDefaults(userDefaults)
{
    reload();
}

// A null pointer given to the constructor means the standard defaults, looked up at each use.
UserDefaults& VLCloneDirectoryManager::userDefaults() const
{
    return m_userDefaults ? *m_userDefaults : UserDefaults::standardUserDefaults();
}

void VLCloneDirectoryManager::reload()
{
    loadDefaultCloneDirectoryURL();
    loadRecentCloneDirectoryURLs();
}

void VLCloneDirectoryManager::loadDefaultCloneDirectoryURL()
{
    const QUrl stored = folderURLOfValue(userDefaults().value(key(VLUserDefaultsDefaultCloningDirectory)));
    if (isDirectory(stored)) {
        // Going through the setter rewrites the stored value as a plain path, even if it was
        // stored as a URL.
        setDefaultCloneDirectoryURL(stored);
        return;
    }
    // The stored value must go first: only then can the second read of the same key give the
    // registered default. The home folder serves when there is none.
    userDefaults().removeObject(key(VLUserDefaultsDefaultCloningDirectory));
    const QUrl registered =
        folderURLOfValue(userDefaults().value(key(VLUserDefaultsDefaultCloningDirectory)));
    m_defaultCloneDirectoryURL = registered.isEmpty() ? QUrl::fromLocalFile(QDir::homePath()) : registered;
}

void VLCloneDirectoryManager::setDefaultCloneDirectoryURL(const QUrl& url)
{
    if (url.isEmpty()) {
        userDefaults().removeObject(key(VLUserDefaultsDefaultCloningDirectory));
        // This does not recurse endlessly: the load calls back into this setter only with an
        // existing folder, which is never an empty URL.
        loadDefaultCloneDirectoryURL();
        return;
    }
    m_defaultCloneDirectoryURL = url;
    userDefaults().setValue(key(VLUserDefaultsDefaultCloningDirectory), url.toLocalFile());
}

void VLCloneDirectoryManager::loadRecentCloneDirectoryURLs()
{
    m_recentCloneDirectoryPaths.clear();
    for (const QString& path :
         userDefaults().value(key(VLUserDefaultsRecentCloningDirectories)).toStringList()) {
        // The limit counts the folders kept, not the entries read: of 12 stored paths with 3
        // folders gone, 9 are kept.
        if (m_recentCloneDirectoryPaths.size() == MaximumRecentCloneDirectories)
            break;
        const QString normalized = QDir::cleanPath(path);
        if (QFileInfo(normalized).isDir())
            m_recentCloneDirectoryPaths.append(normalized);
    }
}

void VLCloneDirectoryManager::addRecentCloneDirectoryURL(const QUrl& url)
{
    VL_PARAMETER_ASSERT(url.isLocalFile(), "url");
    const QString path = QDir::cleanPath(url.toLocalFile());
    // Removing the path before prepending it moves a known folder to the front instead of listing
    // it twice: adding "/b" to "/a", "/b" gives "/b", "/a". Cleaning the path first lets "/b/"
    // match "/b".
    m_recentCloneDirectoryPaths.removeAll(path);
    m_recentCloneDirectoryPaths.prepend(path);
    // An eleventh folder pushes out the oldest, which is last in the list.
    if (m_recentCloneDirectoryPaths.size() > MaximumRecentCloneDirectories)
        m_recentCloneDirectoryPaths.resize(MaximumRecentCloneDirectories);
    // The stored list is replaced by the one in memory, which drops the folders that were missing
    // at the last load.
    userDefaults().setValue(key(VLUserDefaultsRecentCloningDirectories), m_recentCloneDirectoryPaths);
}

void VLCloneDirectoryManager::clearRecentCloneDirectoryURLs()
{
    m_recentCloneDirectoryPaths.clear();
    userDefaults().setValue(key(VLUserDefaultsRecentCloningDirectories), QStringList());
}

QUrl VLCloneDirectoryManager::proposedCloneDirectoryURLForRepositoryWithName(const QString& name,
                                                                             const QUrl& cloneDirectory) const
{
    VL_PARAMETER_ASSERT(!name.isEmpty(), "name");
    VL_PARAMETER_ASSERT(cloneDirectory.isLocalFile(), "cloneDirectory");
    return nextNewFileURLForFileURL(QUrl::fromLocalFile(QDir(cloneDirectory.toLocalFile()).filePath(name)));
}

QUrl VLCloneDirectoryManager::proposedDefaultCloneDirectoryURLForRepositoryWithName(const QString& name) const
{
    return proposedCloneDirectoryURLForRepositoryWithName(name, m_defaultCloneDirectoryURL);
}

// Unlike the proposals, an unfit name gives an empty URL here and no assertion, so the caller has
// to check for it. The result may name something that already exists.
QUrl VLCloneDirectoryManager::defaultCloneDirectoryURLForRepositoryWithName(const QString& name) const
{
    // The name comes from a hosting service: it must stay one folder inside the clone folder.
    const bool isFolderName = !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
                              !name.startsWith(QLatin1Char('-')) && !name.contains(QLatin1Char('/')) &&
                              !name.contains(QLatin1Char('\\')) &&
                              std::none_of(name.cbegin(), name.cend(),
                                           [](QChar c) { return c.category() == QChar::Other_Control; });
    if (!isFolderName || !m_defaultCloneDirectoryURL.isLocalFile())
        return {};
    return QUrl::fromLocalFile(QDir(m_defaultCloneDirectoryURL.toLocalFile()).filePath(name));
}

QList<QUrl>
VLCloneDirectoryManager::proposedRecentCloneDirectoryURLsForRepositoryWithName(const QString& name) const
{
    QList<QUrl> proposals;
    for (const QString& path : m_recentCloneDirectoryPaths) {
        const QUrl proposal = proposedCloneDirectoryURLForRepositoryWithName(name, QUrl::fromLocalFile(path));
        // Loading does not remove repeated paths from the stored list, so the same proposal can
        // come up twice.
        if (!proposals.contains(proposal))
            proposals.append(proposal);
    }
    return proposals;
}

QUrl VLCloneDirectoryManager::nextNewFileURLForFileURL(const QUrl& url)
{
    const QString path = QDir::cleanPath(url.toLocalFile());
    const QFileInfo candidate(path);
    // A dangling link does not "exist" but still occupies the name, hence the second test here and
    // in the loop.
    if (!candidate.exists() && !candidate.isSymLink())
        return QUrl::fromLocalFile(path);
    const QString name = candidate.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only a dot after the first character splits the name: "socket.io" gives "socket" and "io",
    // then "socket 2.io", while ".github" stays whole and becomes ".github 2". Only the last dot
    // counts, so "a.b.c" becomes "a.b 2.c".
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot + 1) : QString();
    const QDir parent = candidate.dir();
    for (qint64 number = 2;; ++number) {
        QString numbered = QStringLiteral("%1 %2").arg(base).arg(number);
        if (!extension.isEmpty())
            numbered += QLatin1Char('.') + extension;
        const QFileInfo next(parent.filePath(numbered));
        if (!next.exists() && !next.isSymLink())
            return QUrl::fromLocalFile(next.filePath());
    }
}
