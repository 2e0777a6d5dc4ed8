/*
 * Looks for a pull request template in the working tree. The service type selects a list of
 * folders and a list of file names, both in order of preference, and the search walks them until a
 * name matches. The first match decides the result: if that file cannot be used, the answer is
 * empty and no later place is tried.
 */
#include "VLPullRequestTemplate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

// Folders are relative to the working tree, and an empty one stands for its top folder. The order
// of both lists is the order of the search.
struct Places {
    QStringList folders;
    QStringList names;
};

Places placesForServiceType(VLServiceType type)
{
    const QStringList names = {QStringLiteral("pull_request_template.md"),
                               QStringLiteral("pull_request_template.txt"),
                               QStringLiteral("pull_request_template")};
    switch (type) {
    case VLServiceType::GitHub:
    case VLServiceType::GitHubEnterprise:
        return {{QStringLiteral(".github"), QString(), QStringLiteral("docs")}, names};
    case VLServiceType::AzureDevOps:
    case VLServiceType::AzureDevOpsServer:
        // Takes the .md and .txt names but not the one without an extension.
        return {{QStringLiteral(".azuredevops"), QStringLiteral(".vsts"), QString(), QStringLiteral("docs")},
                {names.first(), names.at(1)}};
    case VLServiceType::GitLab:
    case VLServiceType::GitLabCEEE:
        return {{QStringLiteral(".gitlab/merge_request_templates")}, {QStringLiteral("default.md")}};
    default:
        // No folders, so the search loop does not run and the text is empty.
        return {};
    }
}

} // namespace

QString VLPullRequestTemplate::templateTextInWorkingTree(const QString& workingTreePath, VLServiceType type)
{
    if (workingTreePath.isEmpty())
        return {};
    // Resolved once, so that the comparison with the file's canonical path below also holds when
    // the working tree is itself reached through a link.
    const QString root = QFileInfo(workingTreePath).canonicalFilePath();
    const Places places = placesForServiceType(type);
    for (const QString& folder : places.folders) {
        const QDir directory(folder.isEmpty() ? root : root + QLatin1Char('/') + folder);
        // Listing the folder instead of opening a fixed name is what allows matching without
        // regard to case on a file system that tells cases apart. Hidden files are included, and
        // sorting makes the choice between two spellings repeatable.
        const QStringList entries = directory.entryList(QDir::Files | QDir::Hidden, QDir::Name);
        // Names are the outer loop, so a .md file wins over a .txt file wherever they stand in the
        // listing.
        for (const QString& name : places.names)
            for (const QString& entry : entries) {
                if (entry.compare(name, Qt::CaseInsensitive) != 0)
                    continue;
                // A link may lead out of the working tree; the services read only the file itself.
                const QFileInfo file(directory.filePath(entry));
                // The canonical path also catches a linked folder, which isSymLink on the file
                // does not see. The slash matters: without it "/work/repo-old/x" would pass as
                // part of "/work/repo". A file of exactly 65536 bytes is still read.
                if (file.isSymLink() || !file.isFile() || file.size() > MaximumSize ||
                    !file.canonicalFilePath().startsWith(root + QLatin1Char('/')))
                    return {};
                QFile text(file.filePath());
                if (!text.open(QIODevice::ReadOnly))
                    return {};
                return QString::fromUtf8(text.readAll());
            }
    }
    return {};
}
