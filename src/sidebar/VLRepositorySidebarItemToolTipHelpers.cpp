/*
 * Turns records of the repository into the translated texts shown when the pointer rests on a
 * sidebar row. The member functions read their record, gather the lines that apply to it and join
 * them with newlines, so a missing value leaves its line out. The helpers in front of them shorten
 * commit hashes and cut tag messages to size. Nothing is kept between calls, so a text shows the
 * values its record has at that moment.
 */
#include "VLRepositorySidebarItemToolTipHelpers.h"

#include "VLGitBranch.h"
#include "VLGitHelpers.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLGitTag.h"
#include "VLGitWorkingTree.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// A free function has no translation context of its own, so the class name is given here as the
// one under which these texts are looked up.
QString tr(const char* text)
{
    return QCoreApplication::translate("VLRepositorySidebarItemToolTipHelpers", text);
}

QString shortHash(const VLGitRef& ref)
{
    return VLGitHelpers::makeShortObjectHash(ref.commitHash());
}

// A tool tip is never taller or wider than the screen, which cuts it: release notes of hundreds of
// lines showed their end only, without the tag's revision above them.
constexpr qsizetype MaximumTagMessageLines = 20;
// Counts the ellipsis too: a line of 121 characters shows its first 119 and "…", a line of 120 is
// shown whole.
constexpr qsizetype MaximumTagMessageLineLength = 120;

QString shownTagMessage(const QString& message)
{
    // git ends the message with a newline, which would close the quote on a line of its own.
    QString text = message;
    // Takes off all newlines at the end, so blank last lines neither show nor count as further
    // lines.
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    const QStringList lines = text.split(QLatin1Char('\n'));
    QStringList shown;
    for (const QString& line : lines.mid(0, MaximumTagMessageLines))
        shown.append(line.size() > MaximumTagMessageLineLength
                         ? line.left(MaximumTagMessageLineLength - 1) + QChar(0x2026)
                         : line);
    QString toolTip = tr("Tag Message: “%1”").arg(shown.join(QLatin1Char('\n')));
    // The note stands outside the quote: a message of 25 lines shows 20, then "(5 more lines)".
    if (lines.size() > MaximumTagMessageLines)
        toolTip += QLatin1Char('\n') + tr("(%1 more lines)").arg(lines.size() - MaximumTagMessageLines);
    return toolTip;
}

} // namespace

QString VLRepositorySidebarItemToolTipHelpers::toolTipForWorkingTree(const VLGitRepository& repository)
{
    const std::shared_ptr<VLGitBranch> head = repository.headBranch();
    // A detached HEAD has no ref name and goes by its short hash; with no HEAD branch the quotes
    // stay empty.
    const QString name = !head ? QString() : head->refName().isEmpty() ? shortHash(*head) : head->refName();
    return tr("Branch “%1” is your local HEAD. Currently, your working copy has %2 uncommitted local "
              "changes.")
        .arg(name)
        .arg(repository.workingTree().numberOfChangedWorkingTreeEntries());
}

QString VLRepositorySidebarItemToolTipHelpers::toolTipForBranch(const VLGitBranch& branch)
{
    QStringList lines;
    lines.append(branch.isDetached() ? tr("Detached branch at “%1”").arg(shortHash(branch))
                                     : tr("Local branch “%1”").arg(branch.refName()));
    if (branch.isTracking()) {
        const std::shared_ptr<VLGitRef> tracked = branch.trackedRef();
        const QString trackedName = tracked ? tracked->refName() : QString();
        lines.append(branch.isTrackingLocalBranch() ? tr("- tracks local branch “%1”").arg(trackedName)
                                                    : tr("- tracks remote branch “%1”").arg(trackedName));
        // Both numbers show as soon as one differs from zero, as in 2 ahead and 0 behind; a branch
        // level with its upstream gets no such line.
        if (branch.ahead() != 0 || branch.behind() != 0)
            lines.append(tr("- is %1 commits ahead and %2 commits behind branch “%3”")
                             .arg(branch.ahead())
                             .arg(branch.behind())
                             .arg(trackedName));
    } else if (branch.isUpstreamGone()) {
        const QString remoteName = branch.trackedRemoteName();
        const auto repository = branch.repository();
        // In git's configuration the remote "." means the repository itself, so the lost upstream
        // was a local branch. Without a repository to ask, the last wording is used, which does
        // not say that the remote is gone.
        if (remoteName == QLatin1String("."))
            lines.append(tr("- tracked a local branch that is gone"));
        else if (repository && !repository->remoteForName(remoteName))
            lines.append(tr("- tracks a branch of “%1”, a remote that no longer exists").arg(remoteName));
        else
            lines.append(tr("- tracked a branch of “%1” that is gone").arg(remoteName));
    }
    return lines.join(QLatin1Char('\n'));
}

QString VLRepositorySidebarItemToolTipHelpers::toolTipForTag(const VLGitTag& tag)
{
    QStringList lines{tr("Points at revision “%1”").arg(shortHash(tag))};
    if (!tag.message().isEmpty())
        lines.append(shownTagMessage(tag.message()));
    return lines.join(QLatin1Char('\n'));
}

QString VLRepositorySidebarItemToolTipHelpers::toolTipForRemote(const VLGitRemote& remote)
{
    QStringList lines{tr("Remote repository “%1”").arg(remote.name())};
    if (!remote.url().isEmpty()) {
        lines.append(tr("- Fetch URL: “%1”").arg(remote.url()));
        // git pushes to the fetch URL when no push URL is set, so that one is shown in its place.
        lines.append(
            tr("- Push URL: “%1”").arg(remote.pushURL().isEmpty() ? remote.url() : remote.pushURL()));
    }
    return lines.join(QLatin1Char('\n'));
}

QString VLRepositorySidebarItemToolTipHelpers::toolTipForRemoteBranch(const VLGitRemoteBranch& remoteBranch)
{
    return tr("Remote branch “%1”").arg(remoteBranch.refName());
}

QString VLRepositorySidebarItemToolTipHelpers::toolTipForSubmodule(const VLGitSubmodule& submodule)
{
    QString toolTip = tr("Submodule “%1”").arg(submodule.name());
    if (!submodule.url().isEmpty())
        toolTip += QLatin1Char('\n') + tr("- URL: “%1”").arg(submodule.url());
    return toolTip;
}
