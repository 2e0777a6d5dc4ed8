/*
 * Turns working tree entries into ignore patterns, by path or by file name, and adds them to the
 * pattern file that the mode selects. main() builds the patterns first, then finds the file's
 * manager, then untracks if asked, and writes last, so a bad name or a missing file fails before
 * the index is touched. A failing step ends the action with its error; steps already done are not
 * taken back.
 */
#include "VLGitIgnoreEntriesAction.h"

#include "Assert.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTreeManager.h"
#include "VLValidator.h"
#include "ZODivIgnores.h"

namespace {

// A pattern is one line of UTF-8 text: other names cannot be written as one.
std::optional<QString> patternTextForName(const QByteArray& name, ErrorPtr* error)
{
    const QString text = QString::fromUtf8(name);
    // Bytes that are not UTF-8 decode to a replacement character and come back different: a lone
    // E9 returns as EF BF BD, so the name is refused. A line break would split the pattern into
    // two.
    if (text.toUtf8() != name || name.contains('\n') || name.contains('\r')) {
        // simplified() turns the line break into a space, which keeps the message on one line.
        setError(error, VLValidator::makeValidationErrorWithMessage(
                            QStringLiteral("“%1” cannot be ignored: a pattern cannot hold its name.")
                                .arg(QString::fromUtf8(name).simplified())));
        return std::nullopt;
    }
    return text;
}

} // namespace

std::optional<QStringList>
VLGitIgnoreEntriesAction::ignorePatternsForWorkingTreeEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                              ErrorPtr* error)
{
    QStringList patterns;
    for (const VLGitWorkingTreeEntry& entry : entries) {
        // Without this the pattern would be a lone slash.
        if (entry.filePath().isEmpty())
            continue;
        const std::optional<QString> path = patternTextForName(entry.filePath(), error);
        if (!path)
            return std::nullopt;
        // The slash anchors the pattern at the top; it must stay a slash.
        patterns.append(QLatin1Char('/') + ZODivIgnores::stringByEscapingReservedGitPatternCharacters(*path));
    }
    return patterns;
}

std::optional<QStringList>
VLGitIgnoreEntriesAction::ignoreAllPatternsForWorkingTreeEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                                 ErrorPtr* error)
{
    QStringList patterns;
    for (const VLGitWorkingTreeEntry& entry : entries) {
        const QByteArray& path = entry.filePath();
        // For "src/a.txt" the last slash is at 3, so mid(4) gives "a.txt". Without a slash
        // lastIndexOf() gives -1 and mid(0) keeps the whole path. A path ending in a slash leaves
        // an empty name, which is skipped below.
        const std::optional<QString> name = patternTextForName(path.mid(path.lastIndexOf('/') + 1), error);
        if (!name)
            return std::nullopt;
        if (!name->isEmpty())
            patterns.append(ZODivIgnores::stringByEscapingReservedGitPatternCharacters(*name));
    }
    return patterns;
}

void VLGitIgnoreEntriesAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    ErrorPtr error;
    const std::optional<QStringList> patterns = (m_options & VLGitIgnoreEntriesOptionAllWithName)
                                                    ? ignoreAllPatternsForWorkingTreeEntries(m_workingTreeEntries, &error)
                                                    : ignorePatternsForWorkingTreeEntries(m_workingTreeEntries, &error);
    // Without patterns no manager is looked up, so the error still tells which name was refused.
    const std::optional<VLGitIgnoresManager> manager =
        patterns ? VLGitIgnoresManager::managerForRepository(*repository(), m_mode, &error) : std::nullopt;
    if (!manager) {
        actionDidFailWithError(error);
        return;
    }
    if (m_options & VLGitIgnoreEntriesOptionUntrack) {
        QList<VLGitWorkingTreeEntry> tracked;
        for (const VLGitWorkingTreeEntry& entry : m_workingTreeEntries) {
            if (entry.isTracked())
                tracked.append(entry);
        }
        if (!tracked.isEmpty() &&
            !VLGitWorkingTreeManager::managerWithRepository(repository())->untrackEntries(tracked, &error)) {
            actionDidFailWithError(error);
            return;
        }
    }
    if (!manager->addPatterns(*patterns, &error)) {
        // What was untracked stays so: the list must show it.
        if (m_options & VLGitIgnoreEntriesOptionUntrack)
            setNeedsReloadWorkingTreeStatus(true);
        actionDidFailWithError(error);
        return;
    }
    actionDidFinish();
}

void VLGitIgnoreEntriesAction::actionDidFinish()
{
    // New patterns change which files are listed as untracked, so success reloads with or without
    // the untrack option.
    setNeedsReloadWorkingTreeStatus(true);
    VLGitAction::actionDidFinish();
}
