/*
 * Builds the menu for a list of changed files and decides which of its items are enabled. The
 * setters must run before the items are made, because titles and payloads copy the revisions and
 * paths at that point, while Open reads the members again when it is triggered. The other commands
 * are known by their object name, which serves both to validate them and to send them, first to
 * the pane and then up the responder chain. Deleted files shift the target from the commit to its
 * first parent, and that one choice feeds the titles, the payloads and the validation.
 */
#include "VLHistoryChangesetMenuGenerator.h"

#include "KDResponder.h"
#include "KDResponderChain.h"
#include "VLGitHelpers.h"
#include "VLGitRepository.h"
#include "VLMenuItem.h"
#include "VLRevisionFilesOpener.h"

#include <QPointer>
#include <algorithm>

VLHistoryChangesetMenuGenerator::VLHistoryChangesetMenuGenerator(QWidget* window, KDResponder* pane)
    : m_window(window)
    , m_pane(pane)
{
}

// The order of the tests matters. The check for a mix of deleted and kept files comes before the
// pane is asked, so the pane cannot enable Restore or Export when no single revision holds all the
// files.
void VLHistoryChangesetMenuGenerator::validateMenuItems()
{
    for (QAction* item : menuItems()) {
        const QString action = item->objectName();
        // Items without an object name have no command to ask about and keep the state they have.
        if (item->isSeparator() || action.isEmpty())
            continue;
        // Open and Open With are the menu's own. The pane knows its files, such as one its commit
        // deleted, wherever the focus is: a click into a window that is not active leaves it elsewhere.
        if (action == QLatin1String("open") || action == QLatin1String("openWith"))
            item->setEnabled(hasOnlyFiles() && !m_repository.expired());
        else if (!revisionOfEntries() && (action == QLatin1String("resetFilesToRevision:") ||
                                          action == QLatin1String("exportFilesAtRevision:")))
            item->setEnabled(false);
        else if (m_pane->respondsToAction(action))
            item->setEnabled(m_pane->validateUserInterfaceItem(item));
        else
            item->setEnabled(KDResponderChain::validateItem(item, m_window));
    }
}

bool VLHistoryChangesetMenuGenerator::hasOnlyFiles() const
{
    // The test for an empty list is needed because all_of is true for one, which would enable Open
    // with nothing to open.
    return !m_changesetEntries.isEmpty() &&
           std::all_of(m_changesetEntries.begin(), m_changesetEntries.end(),
                       [](const VLGitChangesetEntry& entry) {
                           return entry.fileStatus != VLGitFileStatus::Deleted &&
                                  (entry.fileMode == VLGitFileMode::RegularFile ||
                                   entry.fileMode == VLGitFileMode::ExecutableFile);
                       });
}

std::optional<QString> VLHistoryChangesetMenuGenerator::revisionOfEntries() const
{
    // With three entries, none deleted gives the commit, three deleted give the parent, and one
    // deleted gives none. An empty list counts zero deleted and gives the commit.
    const auto deleted = std::count_if(
        m_changesetEntries.begin(), m_changesetEntries.end(),
        [](const VLGitChangesetEntry& entry) { return entry.fileStatus == VLGitFileStatus::Deleted; });
    if (deleted == 0)
        return m_revision;
    // While the parent is unknown, deleted files have no revision to come from, so the result is
    // none and Restore and Export stay disabled.
    if (deleted == m_changesetEntries.size() && !m_parentRevision.isEmpty())
        return m_parentRevision;
    return std::nullopt;
}

void VLHistoryChangesetMenuGenerator::openEntries(const std::optional<QString>& application) const
{
    const auto repository = m_repository.lock();
    // Checked again at the time of the click: the entries may have been replaced or the repository
    // released since the menu was validated. The locked pointer keeps the repository alive through
    // the call below.
    if (!repository || !hasOnlyFiles())
        return;
    // By path: the export looks each file up in the commit.
    QList<VLGitTreeEntry> entries;
    for (const VLGitChangesetEntry& entry : m_changesetEntries)
        entries.append(VLGitTreeEntry(repository->repositoryDescriptor(), entry.filePath, std::nullopt,
                                      entry.fileMode, VLGitObjectType::Blob));
    VLRevisionFilesOpener::openTreeEntries(repository, m_revision, entries, application, m_window);
}

// The handler looks up the command from the sender when it fires, so the name set after the item
// is created is still found. The window is held by a QPointer and reads as null once destroyed;
// the pane is a plain pointer and must outlive the items.
QAction* VLHistoryChangesetMenuGenerator::addCommand(const QString& title, const char* action,
                                                     const QVariant& representedObject)
{
    const QPointer<QWidget> window = m_window;
    KDResponder* pane = m_pane;
    QAction* item = addMenuItemWithTitle(
        title,
        [window, pane](QAction* sender) {
            // The pane goes first, and the chain is tried only when the pane returns false, so a
            // command is not performed by both.
            if (!pane->performAction(sender->objectName(), sender))
                KDResponderChain::sendAction(sender->objectName(), sender, window);
        },
        representedObject);
    item->setObjectName(QString::fromLatin1(action));
    return item;
}

void VLHistoryChangesetMenuGenerator::makeMenuItems()
{
    const qsizetype count = m_changesetEntries.size();
    // Returning here also guards first() below, which needs at least one path.
    if (count == 0)
        return;
    QStringList filePaths;
    // The diff tool gets the compared paths of the entries, while Restore, Export and Open With
    // get the plain file path of each.
    QStringList comparedFilePaths;
    for (const VLGitChangesetEntry& entry : m_changesetEntries) {
        filePaths.append(entry.filePath);
        comparedFilePaths.append(entry.comparedFilePaths());
    }
    const QString& filePath = filePaths.first();
    const QString shortRevision = VLGitHelpers::makeShortObjectHash(m_revision);
    // A payload holds a revision, one path and a list of paths. Commands for one file fill the
    // path; those that can take several fill the list, even when it comes from a single entry.
    const QVariant file = VLMenuItem::Payload{m_revision, filePath, {}}.value();
    const QVariant files = VLMenuItem::Payload{m_revision, {}, comparedFilePaths}.value();
    // Path and hash go into the title in one arg() call, so a path such as "a%2.txt" stays as it
    // is; chained calls would put the hash inside it.
    QAction* open =
        addMenuItemWithTitle(count == 1 ? tr("Open “%1” at Revision “%2”").arg(filePath, shortRevision)
                                        : tr("Open %1 Items at Revision “%2”").arg(count).arg(shortRevision),
                             [this](QAction*) { openEntries(std::nullopt); });
    open->setObjectName(QStringLiteral("open"));
    QAction* openWith = addMenuItemWithTitle(
        count == 1 ? tr("Open “%1” at Revision “%2” With").arg(filePath, shortRevision)
                   : tr("Open %1 Items at Revision “%2” With").arg(count).arg(shortRevision));
    openWith->setObjectName(QStringLiteral("openWith"));
    // Without openable files the item gets no submenu, and validateMenuItems disables it.
    if (hasOnlyFiles())
        VLRevisionFilesOpener::attachOpenWithMenu(
            openWith, filePaths, [this](const QString& application) { openEntries(application); });
    addSeparatorMenuItem();
    // Files the commit deleted are shown, restored and exported as they were before it, and the
    // titles say from where.
    const QString entriesRevision = revisionOfEntries().value_or(m_revision);
    // A mix of deleted and kept files has fallen back to the commit here, as has a deletion whose
    // parent is unknown. The titles then name the commit, and validateMenuItems disables Restore
    // and Export.
    const QString shortEntriesRevision = VLGitHelpers::makeShortObjectHash(entriesRevision);
    if (count == 1) {
        const QVariant fileAtEntriesRevision = VLMenuItem::Payload{entriesRevision, filePath, {}}.value();
        addCommand(tr("Show “%1” at Revision “%2”").arg(filePath, shortEntriesRevision), "rawFileAtRevision:",
                   fileAtEntriesRevision);
        addCommand(tr("Show Blame for “%1” at Revision “%2”").arg(filePath, shortEntriesRevision),
                   "blameAtRevision:", fileAtEntriesRevision);
        // History takes the payload with the commit itself, even for a deleted file, unlike the
        // two items above, which use the revision that still has the file.
        addCommand(tr("Show File History of “%1”").arg(filePath), "showFileHistory:", file);
        addSeparatorMenuItem();
    }
    addCommand(count == 1 ? tr("Open Diff Tool for “%1” at Revision “%2”").arg(filePath, shortRevision)
                          : tr("Open Diff Tool for %1 Items at Revision “%2”").arg(count).arg(shortRevision),
               "compareFilesToPreviousRevision:", files);
    addSeparatorMenuItem();
    const QVariant entriesFiles = VLMenuItem::Payload{entriesRevision, {}, filePaths}.value();
    addCommand(
        count == 1
            ? tr("Restore “%1” at Revision “%2” in Working Copy…").arg(filePath, shortEntriesRevision)
            : tr("Restore %1 Items at Revision “%2” in Working Copy…").arg(count).arg(shortEntriesRevision),
        "resetFilesToRevision:", entriesFiles);
    addCommand(count == 1 ? tr("Export “%1” at Revision “%2”…").arg(filePath, shortEntriesRevision)
                          : tr("Export %1 Items at Revision “%2”…").arg(count).arg(shortEntriesRevision),
               "exportFilesAtRevision:", entriesFiles);
    if (count == 1) {
        addSeparatorMenuItem();
        addCommand(tr("Copy File Path to Clipboard"),
                   "copyFilePathToClipboard:", VLMenuItem::Payload{{}, filePath, {}}.value());
    }
}
