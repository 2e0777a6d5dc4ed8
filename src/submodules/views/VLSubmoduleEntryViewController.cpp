/*
 * Turns a working tree entry and the submodule record at its path into a title, a description and
 * a set of buttons on a placeholder view. A new entry or a submodule notification takes the same
 * path: show what is known now, then start the background reads of tags and of moved commits.
 * Either read ends with another update on the main queue. Two stored keys tell which state was
 * last read, so repeated notifications don't repeat the work, and a commit listing that arrives
 * late is dropped.
 */
#include "VLSubmoduleEntryViewController.h"

#include "MainQueue.h"
#include "VLEmptyViewButton.h"
#include "VLEmptyViewController.h"
#include "VLGitHelpers.h"
#include "VLGitOpenSubmoduleActionValidator.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLGitSubmoduleViewHelpers.h"
#include "VLGitTagManager.h"
#include "VLGitUpdateSubmoduleActionValidator.h"
#include "VLGitViewHelpers.h"
#include "VLGitWorkingTreeManager.h"
#include "VLImages.h"
#include "VLMainWindowControllerManager.h"
#include "VLSubmodulesRepositoryCommands.h"
#include "VLWorkingCopyRepositoryCommands.h"

#include <QPointer>
#include <QVBoxLayout>

VLSubmoduleEntryViewController::VLSubmoduleEntryViewController(QObject* parent)
    : VLWorkingCopySubmoduleDiffViewController(parent)
{
}

VLSubmoduleEntryViewController::~VLSubmoduleEntryViewController() = default;

// The first update shows the entry at once, without waiting for git. Both reloads look up the
// submodule through m_workingTreeEntry, so it must be set before them.
void VLSubmoduleEntryViewController::setWorkingTreeEntry(const VLGitWorkingTreeEntry& entry)
{
    m_workingTreeEntry = entry;
    update();
    reloadSubmoduleTagsIfNeeded();
    reloadCommitsBetweenRevisionsIfNeeded();
}

void VLSubmoduleEntryViewController::reloadSubmoduleTagsIfNeeded()
{
    const auto shown = submodule();
    const auto own = shown ? shown->submoduleRepository() : nullptr;
    if (!own || !own->isValid())
        return;
    // The key changes when another submodule is shown or its checkout moves. For path "libs/a" at
    // commit 1a2b it is "libs/a", a newline and "1a2b"; a checkout of 3c4d gives a new key and so
    // a new read.
    const QString key = shown->path() + QLatin1Char('\n') + shown->commitHash();
    if (key == m_tagsReloadKey)
        return;
    // Stored before the read starts, so a notification that arrives while it runs finds the same
    // key and starts no second one.
    m_tagsReloadKey = key;
    // The submodule's tags are read only when asked for: its window may never have been open.
    QPointer<VLSubmoduleEntryViewController> self(this);
    VLGitTagManager::managerWithRepository(own)->reloadWithCompletionHandler([self](const ErrorPtr&) {
        // The controller may be destroyed while the tags are read. The QPointer is therefore
        // tested on the main queue, right before its use.
        MainQueue::async([self] {
            if (self)
                self->update();
        });
    });
}

QString VLSubmoduleEntryViewController::commitsBetweenRevisionsKey() const
{
    // A submodule found here implies that m_workingTreeEntry is set, since submodule() looks it up
    // by the entry's path. The dereference further down relies on that.
    const auto shown = submodule();
    if (!shown || !(shown->isStatusUpdated() || shown->isStatusClean()) ||
        !VLGitHelpers::isValidCommitHash(shown->indexCommitHash()))
        return {};
    // Off the recorded commit: what staging the checkout would record. At it, with the commit
    // staged: what the staged commit moves over since HEAD's.
    const bool isOffRecordedCommit =
        shown->isStatusUpdated() && VLGitHelpers::isValidCommitHash(shown->commitHash());
    // With the checkout on its recorded commit there is something to list only when the entry has
    // staged changes. A checkout that is off the recorded commit goes first, even if another
    // commit is staged as well.
    if (!isOffRecordedCommit && !m_workingTreeEntry->hasStagedChanges())
        return {};
    // For path "libs/a" with commit 1a2b in the index, a checkout at 3c4d gives the parts
    // "libs/a", "1a2b", "3c4d". The same path clean but staged gives "libs/a", "1a2b", "staged".
    // The last part also selects the comparison in reloadCommitsBetweenRevisionsIfNeeded.
    return shown->path() + QLatin1Char('\n') + shown->indexCommitHash() + QLatin1Char('\n') +
           (isOffRecordedCommit ? shown->commitHash() : QStringLiteral("staged"));
}

void VLSubmoduleEntryViewController::reloadCommitsBetweenRevisionsIfNeeded()
{
    const QString key = commitsBetweenRevisionsKey();
    // The stored key starts out empty, so an entry with nothing to compare returns here without
    // touching git.
    if (key == m_commitsReloadKey)
        return;
    m_commitsReloadKey = key;
    // The old subjects must go as soon as the key changes. descriptionText lists them whenever the
    // stored key matches the current one, so until the new result arrives they would appear under
    // the wrong revisions.
    m_newCommitSubjects.clear();
    m_rewoundCommitSubjects.clear();
    if (key.isEmpty())
        return;
    QPointer<VLSubmoduleEntryViewController> self(this);
    // The submodule's diff carries the commits it moves over; one that cannot be listed (not
    // checked out, not fetched) lists nothing.
    const auto listCommits = [self, key](const std::optional<ZODivDiff>& diff, const ErrorPtr&) {
        const auto range = diff ? diff->submoduleCommitRange() : std::nullopt;
        if (!range || range->state != ZODivSubmoduleCommitRange::State::Listed)
            return;
        MainQueue::async([self, key, range] {
            // Entries can change faster than git answers. If A is selected and then B, A's result
            // finds B's key stored here and is dropped instead of filling B's lists.
            if (!self || self->m_commitsReloadKey != key)
                return;
            self->m_newCommitSubjects = range->newCommitSubjects;
            self->m_rewoundCommitSubjects = range->rewoundCommitSubjects;
            self->update();
        });
    };
    const auto manager = VLGitWorkingTreeManager::managerWithRepository(repository());
    // The marker can't be mistaken for a revision: in the other form the key ends with a valid
    // commit hash. Staged entries compare the index with its base, the others the working tree
    // with the index.
    if (key.endsWith(QStringLiteral("\nstaged")))
        manager->diffByComparingIndexToBaseForEntry(*m_workingTreeEntry, nullptr, listCommits);
    else
        manager->diffByComparingWorkingTreeToIndexForEntry(*m_workingTreeEntry, nullptr, listCommits);
}

QStringList VLSubmoduleEntryViewController::commitsBetweenRevisionsLines() const
{
    QStringList lines;
    const auto list = [&lines](const QString& heading, const QString& mark, const QStringList& subjects) {
        // An empty list adds no heading, so a plain move forward shows only the new commits and a
        // plain rewind only the rewound ones.
        if (subjects.isEmpty())
            return;
        lines.append(heading);
        // The surplus subject is never printed; it only shows that there are more. With a maximum
        // of 3 and 4 subjects the result is the heading, three subjects and a line with "…".
        for (const QString& subject : subjects.mid(0, ZODivSubmoduleCommitRange::maximumListedCommits))
            lines.append(mark + subject);
        if (subjects.size() > ZODivSubmoduleCommitRange::maximumListedCommits)
            lines.append(mark + QStringLiteral("…"));
    };
    list(tr("New commits:"), QStringLiteral("> "), m_newCommitSubjects);
    list(tr("Rewound commits:"), QStringLiteral("< "), m_rewoundCommitSubjects);
    return lines;
}

std::shared_ptr<VLGitSubmodule> VLSubmoduleEntryViewController::submodule() const
{
    // Looked up on each call instead of being kept, because a reload of the repository may replace
    // the records.
    return m_workingTreeEntry && repository() ? repository()->submoduleForPath(m_workingTreeEntry->path())
                                              : nullptr;
}

QString VLSubmoduleEntryViewController::titleText() const
{
    const auto shown = submodule();
    // Without a record the title can speak only of the entry itself, as for a plain file.
    if (!shown)
        return m_workingTreeEntry && m_workingTreeEntry->isUntracked()
                   ? tr("This file is untracked")
                   : tr("This file has no local modifications");
    // This comes before the status checks, so an invalid submodule gets its own title whatever
    // status it reports.
    if (!shown->isValid())
        return VLGitSubmoduleViewHelpers::invalidSubmoduleTitle(*shown);
    // Clean means at the recorded commit; with changes inside, "clean" would contradict the count below.
    if (shown->isStatusClean() && shown->numberOfDirtyChanges() > 0)
        return shown->commitHash().isEmpty()
                   ? tr("Submodule has uncommitted changes")
                   : tr("Submodule is at its recorded revision %1")
                         .arg(VLGitViewHelpers::shortCommitHashFromCommitHash(shown->commitHash()));
    const QString status = VLGitSubmoduleViewHelpers::displayNameForSubmoduleStatus(shown->status());
    // A checkout without a commit yet has no revision to name.
    if ((shown->isStatusClean() || shown->isStatusUpdated()) && !shown->commitHash().isEmpty())
        return tr("Submodule is “%1” at revision %2")
            .arg(status, VLGitViewHelpers::shortCommitHashFromCommitHash(shown->commitHash()));
    // Reached by the remaining statuses, and by a clean or updated checkout without a commit; the
    // title then names the status alone.
    return tr("Submodule is “%1”").arg(status);
}

QString VLSubmoduleEntryViewController::descriptionText() const
{
    // An invalid submodule has no description, since its title already tells the problem.
    const auto shown = submodule();
    if (!shown || !shown->isValid())
        return {};
    QStringList lines;
    if (shown->isStatusUpdated())
        lines.append(tr("Checked out: %1\nRecorded in the index: %2")
                         .arg(VLGitSubmoduleViewHelpers::currentSubmoduleRevisionForSubmodule(shown.get()),
                              VLGitSubmoduleViewHelpers::indexSubmoduleRevisionForSubmodule(shown.get())));
    // Only while the record's revisions are the ones the subjects were read for.
    if (const QString key = commitsBetweenRevisionsKey(); !key.isEmpty() && key == m_commitsReloadKey)
        lines.append(commitsBetweenRevisionsLines());
    // One change has its own sentence to get the singular right; zero adds no line.
    if (shown->numberOfDirtyChanges() == 1)
        lines.append(tr("1 uncommitted change inside the submodule"));
    else if (shown->numberOfDirtyChanges() > 1)
        lines.append(tr("%1 uncommitted changes inside the submodule").arg(shown->numberOfDirtyChanges()));
    // At the recorded commit git has nothing to stage: what changed is the submodule's own.
    if (m_workingTreeEntry && m_workingTreeEntry->currentStatus() == VLGitFileStatus::DirtySubmodule)
        lines.append(
            tr("Nothing to stage here: commit them inside the submodule, then stage its new commit."));
    return lines.join(QLatin1Char('\n'));
}

// The entry stays the same here, but its record may be new, so the texts and buttons are built
// again and both keys are compared with the new revisions.
void VLSubmoduleEntryViewController::repositoryDidUpdateSubmodules(const Notification&)
{
    update();
    reloadSubmoduleTagsIfNeeded();
    reloadCommitsBetweenRevisionsIfNeeded();
}

QWidget* VLSubmoduleEntryViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("submoduleEntryView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    // updateViewComponents uses the placeholder without a null check, so the view has to be loaded
    // before it runs.
    m_placeholder = std::make_unique<VLEmptyViewController>();
    // The submodule's own picture, as its sidebar row shows it: a file's would say it is a file.
    m_placeholder->setIconImage(VLImages::imageNamed(QStringLiteral("sidebar_submodule")));
    layout->addWidget(m_placeholder->view());
    return view;
}

bool VLSubmoduleEntryViewController::canOpenSubmodule() const
{
    // The validator gets the submodule before it is asked, and the result is false without one, so
    // an entry that has no record offers no button.
    VLGitOpenSubmoduleActionValidator validator(repository());
    validator.submodule = submodule();
    return validator.submodule && validator.validateBefore(nullptr);
}

bool VLSubmoduleEntryViewController::canUpdateSubmodule() const
{
    VLGitUpdateSubmoduleActionValidator validator(repository());
    validator.submodule = submodule();
    return validator.submodule && validator.validateBefore(nullptr);
}

void VLSubmoduleEntryViewController::updateViewState()
{
    VLWorkingCopySubmoduleDiffViewController::updateViewState();
    VLStateManager& state = viewState();
    state.setObject(QStringLiteral("submoduleEntryTitle"), titleText());
    state.setObject(QStringLiteral("submoduleEntryDescription"), descriptionText());
    // The repository is tested first because the validator is built from it. updateViewComponents
    // later reads these four flags to choose its buttons, so the key strings in both methods must
    // match.
    state.setBool(QStringLiteral("submoduleEntryCanOpen"), repository() && canOpenSubmodule());
    state.setBool(QStringLiteral("submoduleEntryCanUpdate"), repository() && canUpdateSubmodule());
    state.setBool(QStringLiteral("submoduleEntryCanStage"),
                  m_workingTreeEntry && m_workingTreeEntry->canBeStaged());
    state.setBool(QStringLiteral("submoduleEntryCanUnstage"),
                  m_workingTreeEntry && m_workingTreeEntry->canBeUnstaged());
}

void VLSubmoduleEntryViewController::updateViewComponents()
{
    VLWorkingCopySubmoduleDiffViewController::updateViewComponents();
    m_placeholder->setTitleText(titleText());
    m_placeholder->setDescriptionText(descriptionText());
    // Each finds the record again when pressed: a reload may have replaced it.
    const auto withSubmodule = [this](auto command) {
        // The lookup happens at the press, not when the button is made. If the submodule has gone
        // by then, the press does nothing.
        return [this, command] {
            if (const auto pressed = submodule())
                command(pressed);
        };
    };
    // The buttons are made anew on each update and handed over to the placeholder, so no button
    // outlasts the flags it was made for. The order of the blocks is their order in the list.
    std::vector<std::unique_ptr<VLEmptyViewButton>> buttons;
    if (viewState().boolForKey(QStringLiteral("submoduleEntryCanOpen")))
        buttons.push_back(VLEmptyViewButton::buttonWithTitle(
            tr("Open Submodule"), withSubmodule([](const std::shared_ptr<VLGitSubmodule>& pressed) {
                VLMainWindowControllerManager::sharedManager().openRepository(pressed->submoduleRepository(),
                                                                              nullptr);
            })));
    if (viewState().boolForKey(QStringLiteral("submoduleEntryCanUpdate")))
        buttons.push_back(VLEmptyViewButton::buttonWithTitle(
            tr("Update Submodule…"), withSubmodule([this](const std::shared_ptr<VLGitSubmodule>& pressed) {
                VLSubmodulesRepositoryCommands::forRepository(repository()).updateSubmodule(pressed);
            })));
    // Its commit is staged or unstaged whole, as the file list's box would.
    const auto entryCommand = [this](void (VLWorkingCopyRepositoryCommands::*command)(
                                  const QList<VLGitWorkingTreeEntry>&, std::function<void()>)) {
        // The entry is read when the button is pressed, so the command gets the one shown at that
        // moment. The list holds just this entry, and the completion function is left empty.
        return [this, command] {
            if (m_workingTreeEntry && repository())
                (VLWorkingCopyRepositoryCommands::forRepository(repository()).*command)({*m_workingTreeEntry},
                                                                                        {});
        };
    };
    if (viewState().boolForKey(QStringLiteral("submoduleEntryCanStage")))
        buttons.push_back(VLEmptyViewButton::buttonWithTitle(
            tr("Stage Submodule"), entryCommand(&VLWorkingCopyRepositoryCommands::stageEntries)));
    if (viewState().boolForKey(QStringLiteral("submoduleEntryCanUnstage")))
        buttons.push_back(VLEmptyViewButton::buttonWithTitle(
            tr("Unstage Submodule"), entryCommand(&VLWorkingCopyRepositoryCommands::unstageEntries)));
    m_placeholder->setButtons(std::move(buttons));
    m_placeholder->update();
}
