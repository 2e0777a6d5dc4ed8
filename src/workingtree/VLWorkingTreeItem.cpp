/*
 * Turns a working-tree entry into a list or tree row: its identifier, title, colour, staging
 * state, tooltip and sort values. Most answers are computed from the held entry on each call,
 * while the title is stored in the node and so must be renewed together with the entry, as
 * `updateWithWorkingTreeItem` does. The sort descriptors name keys that `valueForKey` answers,
 * which ties the two together.
 */
#include "VLWorkingTreeItem.h"

#include "KDSortDescriptor.h"
#include "VLGitHelpers.h"
#include "VLGitViewHelpers.h"
#include "VLSingleLineText.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>

namespace {

// The context must equal the one in the QT_TRANSLATE_NOOP marks below, or the conflict names would
// not be found in the translations.
QString translated(const char* text)
{
    return QCoreApplication::translate("VLWorkingTreeItem", text);
}

} // namespace

// Identifier and title come from static functions fed with the parameters, because the base is
// constructed before the members hold anything.
VLWorkingTreeItem::VLWorkingTreeItem(const VLGitWorkingTreeEntry& workingTreeEntry, int displayMode)
    : KDTreeNode(makeIdentifierForWorkingTreeEntry(workingTreeEntry),
                 makeDisplayTitle(workingTreeEntry, displayMode))
    , m_workingTreeEntry(workingTreeEntry)
    , m_displayMode(displayMode)
{
}

QString VLWorkingTreeItem::makeIdentifierForWorkingTreeEntry(const VLGitWorkingTreeEntry& workingTreeEntry)
{
    return workingTreeEntry.isDirectory() ? makeDirectoryIdentifierWithPath(workingTreeEntry.filePath())
                                          : makeFileIdentifierWithPath(workingTreeEntry.filePath());
}

// Latin-1 maps each byte to one character: a UTF-8 "é" (bytes C3 A9) becomes the two characters
// "Ã©". The identifier is therefore a key, not text to show.
QString VLWorkingTreeItem::makeFileIdentifierWithPath(const QByteArray& filePath)
{
    return QStringLiteral("file:") + QString::fromLatin1(filePath);
}

QString VLWorkingTreeItem::makeDirectoryIdentifierWithPath(const QByteArray& filePath)
{
    return QStringLiteral("dir:") + QString::fromLatin1(filePath);
}

const KDSortDescriptor& VLWorkingTreeItem::workingTreeItemFilePathSortDescriptor()
{
    static const KDSortDescriptor descriptor{QStringLiteral("path"), true,
                                             KDSortDescriptor::Comparison::LocalizedCaseInsensitive};
    return descriptor;
}

// False means descending, so the higher order number comes first. The value read is the held order
// where a row has one.
const KDSortDescriptor& VLWorkingTreeItem::workingTreeItemFileStatusSortDescriptor()
{
    static const KDSortDescriptor descriptor{QStringLiteral("fileStatusOrder"), false,
                                             KDSortDescriptor::Comparison::Plain};
    return descriptor;
}

// For src/a.cpp, mode 1 gives "a.cpp" and any other mode the full path.
QString VLWorkingTreeItem::makeDisplayTitle(const VLGitWorkingTreeEntry& entry, int displayMode)
{
    // A rename names both paths in tree mode too; a moved submodule's also says its commit.
    const QString name =
        entry.isRenamed() ? QStringLiteral("%1 → %2").arg(
                                VLSingleLineText::fromPath(entry.originalRelativePath().value_or(QString())),
                                VLSingleLineText::fromPath(entry.path()))
                          : VLSingleLineText::fromPath(displayMode == 1 ? entry.fileName() : entry.path());
    // Both values go into one `arg` call, so a "%2" inside the file name is not taken for a
    // placeholder.
    if (entry.isSubmodule() && entry.currentSubmoduleRevision())
        return QStringLiteral("%1 (@%2)")
            .arg(name, VLGitHelpers::makeShortObjectHash(*entry.currentSubmoduleRevision()));
    return name;
}

// Children and a held status order are left alone, so an updated row keeps its place when sorted
// by status.
void VLWorkingTreeItem::updateWithWorkingTreeItem(const VLWorkingTreeItem& item)
{
    setTitle(item.title());
    m_workingTreeEntry = item.m_workingTreeEntry;
    m_displayMode = item.m_displayMode;
}

// Recursive, and the cast relies on every child being a VLWorkingTreeItem. A held status order is
// not carried over: the copy sorts by its entry's own.
VLWorkingTreeItem::Pointer VLWorkingTreeItem::copy() const
{
    auto item = std::make_shared<VLWorkingTreeItem>(m_workingTreeEntry, m_displayMode);
    for (const KDTreeNode::Pointer& child : childNodes())
        item->addChildNode(static_cast<const VLWorkingTreeItem&>(*child).copy());
    return item;
}

// The palette is read at each call, so a changed colour scheme shows at the next one.
QColor VLWorkingTreeItem::displayTitleTextColor() const
{
    const QPalette palette = QGuiApplication::palette();
    return isIgnored() || isAssumeUnchanged() ? palette.color(QPalette::Disabled, QPalette::Text)
                                              : palette.color(QPalette::Active, QPalette::Text);
}

// 0 covers both an entry that can only be staged and one that can be neither staged nor unstaged;
// `isStageable` tells them apart.
int VLWorkingTreeItem::stagingStatus() const
{
    const bool canBeStaged = m_workingTreeEntry.canBeStaged();
    const bool canBeUnstaged = m_workingTreeEntry.canBeUnstaged();
    if (canBeStaged && canBeUnstaged)
        return -1;
    return canBeUnstaged ? 1 : 0;
}

// In mode 0 even a folder is a leaf, as the list is flat. In tree mode a folder is never one, even
// without children.
bool VLWorkingTreeItem::isLeaf() const
{
    return m_displayMode == 0 || !m_workingTreeEntry.isDirectory();
}

bool VLWorkingTreeItem::isStageable() const
{
    return !isIgnored() && (m_workingTreeEntry.canBeStaged() || m_workingTreeEntry.canBeUnstaged());
}

// A conflict replaces the other lines. Otherwise there is up to one line per side: a file staged
// and then edited again gets two, an entry with nothing to name an empty text.
QString VLWorkingTreeItem::statusToolTip() const
{
    if (isUnmerged())
        return mergeConflictToolTip();
    // Git's "unchanged" side (and the index side of an untracked file) is no change to name.
    QStringList lines;
    if (m_workingTreeEntry.hasStagedChanges())
        lines.append(
            translated("Staged changes to be committed: %1")
                .arg(VLGitViewHelpers::displayTitleForFileStatus(m_workingTreeEntry.shownLeftStatus())));
    // Git cannot stage uncommitted changes inside a submodule from the outer repository, so this
    // case says what to do instead of naming a status.
    if (rightStatus() == VLGitFileStatus::DirtySubmodule)
        lines.append(translated("Changed inside the submodule: commit there, then stage its new commit"));
    else if (rightStatus() != VLGitFileStatus::None && rightStatus() != VLGitFileStatus::Unchanged)
        lines.append(
            translated("Changed but unstaged: %1")
                .arg(VLGitViewHelpers::displayTitleForFileStatus(m_workingTreeEntry.shownRightStatus())));
    return lines.join(QLatin1Char('\n'));
}

QString VLWorkingTreeItem::mergeConflictToolTip() const
{
    const VLGitWorkingTreeEntry& entry = m_workingTreeEntry;
    // The macro only marks the names for translation; the matching one is translated in the loop
    // below. The first match wins, so the order counts should two ever apply.
    const std::pair<bool, const char*> conflicts[] = {
        {entry.isUnmergedStatusBothModified(), QT_TRANSLATE_NOOP("VLWorkingTreeItem", "Both Modified")},
        {entry.isUnmergedStatusBothDeleted(), QT_TRANSLATE_NOOP("VLWorkingTreeItem", "Both Deleted")},
        {entry.isUnmergedStatusBothAdded(), QT_TRANSLATE_NOOP("VLWorkingTreeItem", "Both Added")},
        {entry.isUnmergedStatusAddedByThem(), QT_TRANSLATE_NOOP("VLWorkingTreeItem", "Added By Them")},
        {entry.isUnmergedStatusAddedByUs(), QT_TRANSLATE_NOOP("VLWorkingTreeItem", "Added By Us")},
        {entry.isUnmergedStatusDeletedByThem(), QT_TRANSLATE_NOOP("VLWorkingTreeItem", "Deleted By Them")},
        {entry.isUnmergedStatusDeletedByUs(), QT_TRANSLATE_NOOP("VLWorkingTreeItem", "Deleted By Us")},
    };
    // A pair git has no name for is named by its two statuses.
    QString name = QStringLiteral("%1/%2").arg(
        VLGitViewHelpers::displayTitleForFileStatus(entry.unmergedOursStatus()),
        VLGitViewHelpers::displayTitleForFileStatus(entry.unmergedTheirsStatus()));
    for (const auto& [matches, conflictName] : conflicts) {
        if (matches) {
            name = translated(conflictName);
            break;
        }
    }
    return translated("File requires merging: %1").arg(name);
}

// Display mode, title, children and held order are not compared: a list row and a tree row of
// equal entries are equal here.
bool VLWorkingTreeItem::isEqualToWorkingTreeItem(const VLWorkingTreeItem& item) const
{
    return this == &item || (stagingStatus() == item.stagingStatus() &&
                             m_workingTreeEntry.isEqualToWorkingTreeEntry(item.m_workingTreeEntry));
}

QString VLWorkingTreeItem::debugDescription() const
{
    // The first `arg` fills %1 to %3 and each later one the lowest number left, so the calls must
    // keep the order of the placeholders.
    return QStringLiteral(
               "<VLWorkingTreeItem %1 left: %2 right: %3 staging: %4 leaf: %5 stageable: %6 unmerged: %7>")
        .arg(displayTitle(), VLGitHelpers::shortStringRepresentationForFileStatus(leftStatus()),
             VLGitHelpers::shortStringRepresentationForFileStatus(rightStatus()))
        .arg(stagingStatus())
        .arg(isLeaf())
        .arg(isStageable())
        .arg(isUnmerged());
}

QVariant VLWorkingTreeItem::valueForKey(const QString& key) const
{
    if (key == QLatin1String("path"))
        return path();
    // With an order of 5 held, a row whose entry changes to 2 still answers 5 here, while
    // `fileStatusOrder()` answers 2.
    if (key == QLatin1String("fileStatusOrder"))
        return m_heldFileStatusOrder.value_or(fileStatusOrder());
    return KDTreeNode::valueForKey(key);
}
