/*
 * Builds the list of external compare and merge tools from two sources: property-list definitions
 * in the search folders and the tools a git configuration defines. Folder definitions are read
 * lazily at the first lookup after the paths are set, or eagerly by a reload, while git's tools
 * appear only once their own reload has run. One mutex guards the paths, both lists and git's two
 * chosen names, and slow work such as a reload's file reading or the git query happens before it
 * is taken. Lookups return copies, so callers never hold references into the shared lists.
 */
#include "VLCompareToolLoader.h"

#include "VLCompareToolController.h"
#include "ZODivConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <algorithm>

namespace {

const QString ConfigurationFileName = QStringLiteral("CompareTools.plist");

// A property list's <dict> of strings and booleans, the reader on its start element.
QVariantMap readDictionary(QXmlStreamReader& reader)
{
    // The key is kept between passes because a plist writes each key and its value as siblings:
    // <key>a</key><string>b</string> stores "b" under "a" on the second pass. A repeated key keeps
    // its last value.
    QVariantMap dictionary;
    QString key;
    while (reader.readNextStartElement()) {
        const auto name = reader.name();
        if (name == QLatin1String("key")) {
            key = reader.readElementText();
        } else if (name == QLatin1String("string")) {
            dictionary.insert(key, reader.readElementText());
        } else if (name == QLatin1String("true") || name == QLatin1String("false")) {
            dictionary.insert(key, name == QLatin1String("true"));
            // The reader must leave the boolean's element here, or the next readNextStartElement
            // would meet its end tag, return false and end the loop before the remaining keys.
            reader.skipCurrentElement();
        } else {
            // Numbers, arrays and nested dictionaries are passed over whole, so their inner
            // elements are not mistaken for keys of this dictionary.
            reader.skipCurrentElement();
        }
    }
    return dictionary;
}

// git's names of its own tools whose program a shipped definition of another identifier runs:
// Beyond Compare is "bc" (and "bc3", "bc4") to git, and gVim's merge layouts are "gvimdiff1" to
// "gvimdiff3". Every other shipped identifier is git's name itself.
QString identifierOfDefinitionForGitsToolName(const QString& name)
{
    static const QMap<QString, QString> identifiers{
        {QStringLiteral("bc"), QStringLiteral("bcompare")},
        {QStringLiteral("bc3"), QStringLiteral("bcompare")},
        {QStringLiteral("bc4"), QStringLiteral("bcompare")},
        {QStringLiteral("gvimdiff1"), QStringLiteral("gvimdiff")},
        {QStringLiteral("gvimdiff2"), QStringLiteral("gvimdiff")},
        {QStringLiteral("gvimdiff3"), QStringLiteral("gvimdiff")},
    };
    return identifiers.value(name, name);
}

struct GitConfigurationTools {
    QList<VLCompareTool> tools;
    QString diffToolName;
    QString mergeToolName;
};

// "difftool.<name>.cmd" and "mergetool.<name>.cmd" of the configuration: every such tool compares
// (git's difftool falls back to a merge tool's command), those with a merge command merge.
GitConfigurationTools compareToolsDefinedInGitConfiguration(const ZODivConfig& configuration)
{
    const std::optional<QMap<QString, QStringList>> values = configuration.allEffectiveConfigValues(nullptr);
    // A failed read yields no tools and no names, which the reload then stores in place of the
    // earlier ones.
    if (!values)
        return {};
    // "velto" is the name this application writes its chosen tool under.
    const auto isOwnName = [](const QString& name) {
        return name.isEmpty() || name == QLatin1String(VLCompareToolController::ToolName);
    };
    QMap<QString, bool> mergesByName;
    for (auto value = values->cbegin(); value != values->cend(); ++value) {
        const QString& key = value.key();
        const bool isMergeTool = key.startsWith(QLatin1String("mergetool."));
        // The last value is the one in effect, so a command whose last setting is empty counts as
        // undefined.
        if ((!isMergeTool && !key.startsWith(QLatin1String("difftool."))) ||
            !key.endsWith(QLatin1String(".cmd")) || value->isEmpty() || value->constLast().isEmpty())
            continue;
        const qsizetype start = key.indexOf(QLatin1Char('.')) + 1;
        // The name is what lies between the first dot and the final ".cmd", so it may hold dots
        // itself: "mergetool.my.tool.cmd" has 21 characters and start 10, which leaves 7
        // characters, "my.tool".
        const QString name = key.mid(start, key.size() - start - 4);
        if (isOwnName(name))
            continue;
        // A name set under both sections gives one tool, and it can merge if either key was a
        // mergetool one, in whichever order the keys come.
        mergesByName[name] = mergesByName.value(name) || isMergeTool;
    }
    GitConfigurationTools read;
    for (auto tool = mergesByName.cbegin(); tool != mergesByName.cend(); ++tool)
        read.tools.append(VLCompareTool::compareToolDefinedInGitConfiguration(tool.key(), tool.value()));
    // Our own name counts as unset, so the tool this application wrote is not reported as the
    // user's choice; for "diff.tool" the fallback to "merge.tool" below then applies.
    const auto lastValue = [&values, &isOwnName](const char* key) {
        const QStringList set = values->value(QString::fromLatin1(key));
        return set.isEmpty() || isOwnName(set.constLast()) ? QString() : set.constLast();
    };
    read.mergeToolName = lastValue("merge.tool");
    read.diffToolName = lastValue("diff.tool");
    if (read.diffToolName.isEmpty())
        read.diffToolName = read.mergeToolName;
    return read;
}

} // namespace

VLCompareToolLoader& VLCompareToolLoader::sharedInstance()
{
    static VLCompareToolLoader loader;
    return loader;
}

QStringList VLCompareToolLoader::defaultSearchPaths()
{
    QStringList paths{QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("CompareTools"))};
    QStringList dataDirectories =
        qEnvironmentVariable("XDG_DATA_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // An unset or empty variable gives the two standard folders. After the reversal /usr/share
    // comes before /usr/local/share, so a definition in the latter replaces one of the same
    // identifier in the former.
    if (dataDirectories.isEmpty())
        dataDirectories = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
    // The variable lists the most important first.
    std::reverse(dataDirectories.begin(), dataDirectories.end());
    for (const QString& directory : dataDirectories)
        paths.append(QDir(directory).filePath(QStringLiteral("Velto/CompareTools")));
    paths.append(QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                     .filePath(QStringLiteral("CompareTools")));
    return paths;
}

void VLCompareToolLoader::setSearchPaths(const QStringList& searchPaths)
{
    const std::lock_guard lock(m_mutex);
    m_searchPaths = searchPaths;
    // An empty optional means "not read yet", unlike an empty list, and makes the next lookup read
    // the new folders.
    m_loadedCompareTools.reset();
    m_gitConfigurationTools.clear();
    m_gitConfigurationDiffToolName.clear();
    m_gitConfigurationMergeToolName.clear();
}

QStringList VLCompareToolLoader::searchPaths() const
{
    const std::lock_guard lock(m_mutex);
    return m_searchPaths;
}

QList<QVariantMap> VLCompareToolLoader::configurationsInFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader reader(&file);
    QList<QVariantMap> configurations;
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("plist") ||
        !reader.readNextStartElement() || reader.name() != QLatin1String("array"))
        return {};
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("dict"))
            configurations.append(readDictionary(reader));
        else
            reader.skipCurrentElement();
    }
    // A file with broken XML gives nothing at all, even when entries before the error were read,
    // so a half-written file does not load in part.
    return reader.hasError() ? QList<QVariantMap>() : configurations;
}

QList<VLCompareTool> VLCompareToolLoader::compareToolsInFolders(const QStringList& folders)
{
    // Inserting replaces an earlier entry of the same identifier, which is what lets later folders
    // win. The result comes out ordered by identifier.
    QMap<QString, VLCompareTool> tools;
    for (const QString& folder : folders)
        for (const QVariantMap& configuration :
             configurationsInFile(QDir(folder).filePath(ConfigurationFileName))) {
            VLCompareTool tool = VLCompareTool::compareToolWithConfiguration(configuration, folders);
            // An entry without an identifier cannot be chosen or overridden.
            if (!tool.identifier.isEmpty())
                tools.insert(tool.identifier, tool);
        }
    return tools.values();
}

void VLCompareToolLoader::reloadCompareToolConfigurations()
{
    // The paths are copied through the locking getter before the lock below is taken, since the
    // mutex is not recursive; the folders are then read without blocking other threads.
    const QStringList paths = searchPaths();
    const QList<VLCompareTool> tools = compareToolsInFolders(paths);
    const std::lock_guard lock(m_mutex);
    // A reload on the background queue that read folders since replaced would put back their
    // tools over the newer list.
    if (paths == m_searchPaths)
        m_loadedCompareTools = tools;
}

void VLCompareToolLoader::reloadCompareToolsOfGitConfiguration(const ZODivConfig& configuration)
{
    // Git runs before the lock is taken, so lookups wait only for the three moves, and they see
    // the list and both names change together.
    GitConfigurationTools read = compareToolsDefinedInGitConfiguration(configuration);
    const std::lock_guard lock(m_mutex);
    m_gitConfigurationTools = std::move(read.tools);
    m_gitConfigurationDiffToolName = std::move(read.diffToolName);
    m_gitConfigurationMergeToolName = std::move(read.mergeToolName);
}

QString VLCompareToolLoader::identifierOfToolNamedInGitConfiguration(bool merging) const
{
    const std::lock_guard lock(m_mutex);
    const QString& name = merging ? m_gitConfigurationMergeToolName : m_gitConfigurationDiffToolName;
    // The name is a reference into guarded members, valid because the lock is held to the end of
    // the method. When merging, a tool that cannot merge is passed over and the search goes on.
    if (name.isEmpty())
        return {};
    for (const VLCompareTool& tool : m_gitConfigurationTools)
        if (tool.gitToolName == name && (!merging || tool.supportsMerge))
            return tool.identifier;
    // A definition of the very name comes first: a user's own "bc" is not the shipped one.
    for (const QString& identifier : {name, identifierOfDefinitionForGitsToolName(name)})
        for (const VLCompareTool& tool : loadedCompareTools())
            if (tool.identifier == identifier && (!merging || tool.supportsMerge))
                return tool.identifier;
    return {};
}

const QList<VLCompareTool>& VLCompareToolLoader::loadedCompareTools() const
{
    // The reference returned points at the cache, which a reload or a path change can replace, so
    // it may be used only while the caller's lock is held.
    if (!m_loadedCompareTools)
        m_loadedCompareTools = compareToolsInFolders(m_searchPaths);
    return *m_loadedCompareTools;
}

QList<VLCompareTool> VLCompareToolLoader::allCompareToolsSortedByName() const
{
    QList<VLCompareTool> tools;
    {
        const std::lock_guard lock(m_mutex);
        tools = loadedCompareTools() + m_gitConfigurationTools;
    }
    // Sorting works on the copy, outside the lock. Being stable, it keeps a folder definition
    // ahead of a git tool with the same display name.
    std::stable_sort(tools.begin(), tools.end(), [](const VLCompareTool& a, const VLCompareTool& b) {
        return a.displayName < b.displayName;
    });
    return tools;
}

QList<VLCompareTool> VLCompareToolLoader::allMergeToolsSortedByName() const
{
    QList<VLCompareTool> tools = allCompareToolsSortedByName();
    tools.removeIf([](const VLCompareTool& tool) { return !tool.supportsMerge; });
    return tools;
}

std::optional<VLCompareTool> VLCompareToolLoader::compareToolForIdentifier(const QString& identifier) const
{
    const std::lock_guard lock(m_mutex);
    // Folder definitions are searched first and so win over a git tool of the same identifier.
    for (const QList<VLCompareTool>& tools : {loadedCompareTools(), m_gitConfigurationTools})
        for (const VLCompareTool& tool : tools)
            if (tool.identifier == identifier)
                return tool;
    // Until git's configuration is read (the lists at first use run no git), a tool chosen from it
    // is taken by its name, and git says so if it is gone.
    const QLatin1String prefix(VLCompareTool::GitConfigurationIdentifierPrefix);
    // The bare prefix names no tool and gives none. The tool is taken as able to merge, since its
    // configuration is not at hand to tell.
    if (identifier.startsWith(prefix) && identifier.size() > prefix.size())
        return VLCompareTool::compareToolDefinedInGitConfiguration(identifier.mid(prefix.size()), true);
    return std::nullopt;
}
