#include "VLWorkspace.h"

#include "Assert.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSet>
#include <map>

namespace {

struct DesktopEntry {
    QString path;
    QString name;
    QString icon;
    QStringList mimeTypes;
};

// One "mimeapps.list" (or legacy "defaults.list"): group → MIME type → desktop entry ids.
using AssociationList = QMap<QString, QMap<QString, QStringList>>;

const QString DefaultApplicationsGroup = QStringLiteral("Default Applications");
const QString AddedAssociationsGroup = QStringLiteral("Added Associations");
const QString RemovedAssociationsGroup = QStringLiteral("Removed Associations");

QString environmentFolder(const char* name, const QString& fallback)
{
    const QString value = qEnvironmentVariable(name);
    return QDir::isAbsolutePath(value) ? value : QDir::homePath() + fallback;
}

QStringList environmentFolders(const char* name, const QString& fallback)
{
    QStringList folders;
    const QString value = qEnvironmentVariable(name);
    for (const QString& folder :
         (value.isEmpty() ? fallback : value).split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(folder))
            folders.append(folder);
    return folders;
}

QString dataHome()
{
    return environmentFolder("XDG_DATA_HOME", QStringLiteral("/.local/share"));
}
QString configHome()
{
    return environmentFolder("XDG_CONFIG_HOME", QStringLiteral("/.config"));
}
QStringList dataDirs()
{
    return environmentFolders("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
}
QStringList configDirs()
{
    return environmentFolders("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
}

QStringList applicationsFolders()
{
    QStringList folders{dataHome() + QStringLiteral("/applications")};
    for (const QString& folder : dataDirs())
        folders.append(folder + QStringLiteral("/applications"));
    return folders;
}

// "Group" → key → value of a desktop entry or association list; comments and blank lines skipped.
QMap<QString, QMap<QString, QString>> readKeyFile(const QString& path)
{
    QMap<QString, QMap<QString, QString>> groups;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return groups;
    QString group;
    for (const QByteArray& rawLine : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0 && !group.isEmpty())
            groups[group].insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return groups;
}

QStringList splitList(const QString& value)
{
    return value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

std::optional<DesktopEntry> readDesktopEntry(const QString& path)
{
    const auto groups = readKeyFile(path);
    const auto group = groups.find(QStringLiteral("Desktop Entry"));
    if (group == groups.end())
        return std::nullopt;
    const auto& keys = *group;
    if (keys.value(QStringLiteral("Type")) != QLatin1String("Application") ||
        keys.value(QStringLiteral("Hidden")) == QLatin1String("true"))
        return std::nullopt;
    return DesktopEntry{path, keys.value(QStringLiteral("Name")), keys.value(QStringLiteral("Icon")),
                        splitList(keys.value(QStringLiteral("MimeType")))};
}

// Desktop entry id → entry; an id found in an earlier folder hides later ones.
std::map<QString, DesktopEntry> installedApplications()
{
    std::map<QString, DesktopEntry> applications;
    QSet<QString> seen;
    for (const QString& folder : applicationsFolders()) {
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The id of "applications/kde/foo.desktop" is "kde-foo.desktop".
            const QString id =
                QDir(folder).relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('-'));
            if (seen.contains(id))
                continue;
            seen.insert(id);
            if (auto entry = readDesktopEntry(path))
                applications.emplace(id, std::move(*entry));
        }
    }
    return applications;
}

// The association lists from the most to the least important.
QList<AssociationList> associationLists()
{
    QStringList desktops;
    for (const QString& desktop :
         qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        desktops.append(desktop.toLower());
    QStringList paths;
    auto addFolder = [&](const QString& folder, bool withLegacyDefaults) {
        for (const QString& desktop : desktops)
            paths.append(folder + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list"));
        paths.append(folder + QStringLiteral("/mimeapps.list"));
        if (withLegacyDefaults)
            paths.append(folder + QStringLiteral("/defaults.list"));
    };
    addFolder(configHome(), false);
    for (const QString& folder : configDirs())
        addFolder(folder, false);
    addFolder(dataHome() + QStringLiteral("/applications"), false);
    for (const QString& folder : dataDirs())
        addFolder(folder + QStringLiteral("/applications"), true);

    QList<AssociationList> lists;
    for (const QString& path : paths) {
        AssociationList list;
        const auto groups = readKeyFile(path);
        for (auto group = groups.begin(); group != groups.end(); ++group)
            for (auto it = group->begin(); it != group->end(); ++it)
                list[group.key()].insert(it.key(), splitList(it.value()));
        if (!list.isEmpty())
            lists.append(list);
    }
    return lists;
}

// What the answers of one lookup rest on, read once per call.
struct Associations {
    std::map<QString, DesktopEntry> applications = installedApplications();
    QList<AssociationList> lists = associationLists();

    // The applications of one MIME type, most preferred first.
    QStringList applicationsForMimeType(const QString& mimeType) const
    {
        QStringList ids;
        QSet<QString> removed;
        for (const AssociationList& list : lists) {
            for (const QString& id : list.value(AddedAssociationsGroup).value(mimeType))
                if (!removed.contains(id) && applications.count(id) && !ids.contains(id))
                    ids.append(id);
            for (const QString& id : list.value(RemovedAssociationsGroup).value(mimeType))
                removed.insert(id);
        }
        for (const auto& [id, entry] : applications)
            if (entry.mimeTypes.contains(mimeType) && !removed.contains(id) && !ids.contains(id))
                ids.append(id);
        return ids;
    }

    QString defaultApplicationForMimeType(const QString& mimeType) const
    {
        for (const AssociationList& list : lists)
            for (const QString& id : list.value(DefaultApplicationsGroup).value(mimeType))
                if (applications.count(id))
                    return id;
        return applicationsForMimeType(mimeType).value(0);
    }

    QUrl applicationURL(const QString& id) const
    {
        const auto it = applications.find(id);
        return it == applications.end() ? QUrl() : QUrl::fromLocalFile(it->second.path);
    }
};

// The file's MIME type followed by the types it inherits from.
QStringList mimeTypeChain(const QMimeType& mimeType)
{
    return mimeType.isValid() ? QStringList{mimeType.name()} + mimeType.allAncestors() : QStringList{};
}

QStringList mimeTypeChainForPath(const QString& path)
{
    if (!QFileInfo::exists(path))
        return {};
    return mimeTypeChain(QMimeDatabase().mimeTypeForFile(path));
}

QStringList mimeTypeChainForFileName(const QString& fileName)
{
    return mimeTypeChain(QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension));
}

QUrl sharedDefaultApplication(const QStringList& files, QStringList (*mimeTypes)(const QString&))
{
    const Associations associations;
    QUrl candidate;
    for (const QString& file : files) {
        QUrl application;
        for (const QString& mimeType : mimeTypes(file)) {
            application = associations.applicationURL(associations.defaultApplicationForMimeType(mimeType));
            if (!application.isEmpty())
                break;
        }
        if (application.isEmpty())
            continue;
        if (candidate.isEmpty())
            candidate = application;
        else if (candidate.toString() != application.toString())
            return {};
    }
    return candidate;
}

QList<QUrl> sharedValidApplications(const QStringList& files, QStringList (*mimeTypes)(const QString&))
{
    const Associations associations;
    QSet<QString> collected;
    for (const QString& file : files) {
        QSet<QString> applications;
        for (const QString& mimeType : mimeTypes(file))
            for (const QString& id : associations.applicationsForMimeType(mimeType))
                applications.insert(associations.applicationURL(id).toString());
        if (applications.isEmpty())
            continue;
        if (collected.isEmpty())
            collected = applications;
        else
            collected.intersect(applications);
    }
    QList<QUrl> result;
    for (const QString& url : collected)
        result.append(QUrl(url));
    return result;
}

std::optional<DesktopEntry> desktopEntryForURL(const QUrl& applicationURL)
{
    VL_PARAMETER_ASSERT(!applicationURL.isEmpty(), "applicationURL");
    return applicationURL.isLocalFile() ? readDesktopEntry(applicationURL.toLocalFile()) : std::nullopt;
}

} // namespace

QUrl VLWorkspace::defaultApplicationForFilePaths(const QStringList& filePaths)
{
    return sharedDefaultApplication(filePaths, mimeTypeChainForPath);
}

QList<QUrl> VLWorkspace::allValidApplicationsForFilePaths(const QStringList& filePaths)
{
    return sharedValidApplications(filePaths, mimeTypeChainForPath);
}

QUrl VLWorkspace::defaultApplicationForFileNames(const QStringList& fileNames)
{
    return sharedDefaultApplication(fileNames, mimeTypeChainForFileName);
}

QList<QUrl> VLWorkspace::allValidApplicationsForFileNames(const QStringList& fileNames)
{
    return sharedValidApplications(fileNames, mimeTypeChainForFileName);
}

QString VLWorkspace::applicationNameFromApplicationURL(const QUrl& applicationURL)
{
    const auto entry = desktopEntryForURL(applicationURL);
    if (entry && !entry->name.isEmpty())
        return entry->name;
    return QFileInfo(applicationURL.path()).completeBaseName();
}

QString VLWorkspace::applicationIconNameFromApplicationURL(const QUrl& applicationURL)
{
    const auto entry = desktopEntryForURL(applicationURL);
    return entry ? entry->icon : QString();
}

QString VLWorkspace::identifierForFileTypesAtURLs(const QList<QUrl>& fileURLs)
{
    const QMimeDatabase database;
    QString identifier;
    for (const QUrl& url : fileURLs)
        identifier += database.mimeTypeForFile(url.fileName(), QMimeDatabase::MatchExtension).name();
    return identifier;
}
