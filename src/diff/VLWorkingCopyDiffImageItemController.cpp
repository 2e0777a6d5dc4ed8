/*
 * Turns the entry and diff mode last set into the two sources of an image diff and hands them to
 * loadSides(). The setters only store their values, so a change of entry or mode shows after the
 * next reload(), which derives both sources afresh.
 */
#include "VLWorkingCopyDiffImageItemController.h"

std::shared_ptr<VLWorkingCopyDiffImageItemController>
VLWorkingCopyDiffImageItemController::controllerWithRepository(
    const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLWorkingCopyDiffImageItemController>(repository);
}

QString VLWorkingCopyDiffImageItemController::revisionIdentifierForSource(const QString& source,
                                                                          const QString& path)
{
    return source + QLatin1Char(':') + path;
}

void VLWorkingCopyDiffImageItemController::reload()
{
    // No entry is treated like an empty path: both sides are loaded as empty sources.
    const QString path = m_workingTreeEntry ? m_workingTreeEntry->path() : QString();
    if (path.isEmpty())
        return loadSides({}, {});
    const VLGitFileStatus staged = m_workingTreeEntry->stagedStatus();
    const bool workingTree =
        m_diffMode == VLDiffMode::WorkingTreeToIndex || m_workingTreeEntry->isUntracked();
    // HEAD holds a file the index renamed or copied under the name it had.
    const QString basePath = m_workingTreeEntry->originalRelativePath().value_or(path);
    const auto source = [&](Source::Kind kind, const char* name) {
        // For old.png staged as new.png the sides become INDEX:new.png and BASE:old.png, the
        // latter read from HEAD.
        const QString& sourcePath = kind == Source::Kind::Revision ? basePath : path;
        return Source{.kind = kind,
                      .revision = kind == Source::Kind::Revision ? QStringLiteral("HEAD") : QString(),
                      .filePath = sourcePath,
                      .identifier = revisionIdentifierForSource(QString::fromLatin1(name), sourcePath)};
    };
    Source added;
    Source deleted;
    if (workingTree) {
        added = source(Source::Kind::WorkingTree, "WORKINGTREE");
        deleted = source(Source::Kind::Index, "INDEX");
    } else {
        // When skipped, added keeps Kind::None, which the load takes as an absent side.
        if (staged != VLGitFileStatus::Deleted)
            added = source(Source::Kind::Index, "INDEX");
        // HEAD itself, read when the load runs: a head-branch hash kept from a status load may be
        // gone, and a repository without commits has none.
        deleted = source(Source::Kind::Revision, "BASE");
    }
    // Comes after both branches because it overrides the old side that either of them chose.
    if (staged == VLGitFileStatus::Added || staged == VLGitFileStatus::Untracked ||
        m_workingTreeEntry->isUntracked())
        deleted = Source();
    loadSides(added, deleted);
}
