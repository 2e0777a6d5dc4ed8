/*
 * Shows the diff of one working tree entry, either its staged or its unstaged side, and turns
 * stage, unstage and discard requests into patches. Setters store what is wanted, and
 * updateDiffItemControllerIfNeeded() later compares that with what the table's
 * VLDiffItemController holds and reloads only on a difference. Requests from the table, the
 * registered actions and the mode change buttons end in applyPatch(), discards passing through
 * confirmDiscard() first. m_locked is raised when a patch is sent or a working copy update begins,
 * and drops when the table has new items or the update ends; the chunk actions do nothing in
 * between.
 */
#include "VLWorkingCopyFileDiffViewController.h"

#include "UserDefaults.h"
#include "VLAppErrors.h"
#include "VLDialogueWindowController.h"
#include "VLDiffContextLinesMenuController.h"
#include "VLDiffItemTableView.h"
#include "VLDiscardDiffContentDialogueViewController.h"
#include "VLGitRepositoryController.h"
#include "VLRepositoryViewSettingsController.h"
#include "VLUserDefaultsKeyObserver.h"
#include "VLWorkingCopyDefaults.h"
#include "VLWorkingTreeRepositoryCommands.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Context enough to show every line of any file the diff can hold.
constexpr quint64 fullDiffContextLines = 100000;

// Ties an action's name to its command kind. The constructor registers actions from this table and
// validation looks them up in it, so a new chunk command needs its row here to get both.
struct ChunkCommandItem {
    const char* action;
    VLDiffChunkCommandKind kind;
};
constexpr ChunkCommandItem chunkCommandItems[] = {{"stageChunk:", VLDiffChunkCommandKind::Stage},
                                                  {"unstageChunk:", VLDiffChunkCommandKind::Unstage},
                                                  {"discardChunk:", VLDiffChunkCommandKind::Discard}};

// Gives nullopt for an action that is not in the table, which validateUserInterfaceItem() takes as
// the sign to leave the item to the base class.
std::optional<VLDiffChunkCommandKind> chunkCommandKindOfAction(const QString& action)
{
    for (const ChunkCommandItem& item : chunkCommandItems)
        if (action == QLatin1String(item.action))
            return item.kind;
    return std::nullopt;
}

QPushButton* makeModeChangeButton(QWidget* parent, const QString& title)
{
    auto* button = new QPushButton(title, parent);
    // Chunk actions work only while the table has keyboard focus, so a click on one of these
    // buttons must not take the focus away from it.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

VLWorkingCopyFileDiffViewController::VLWorkingCopyFileDiffViewController(QObject* parent)
    : VLAbstractRepositoryViewController(parent)
{
    // The kind is copied into each handler, so the handler stays bound to its own row after the
    // loop has moved on.
    for (const ChunkCommandItem& item : chunkCommandItems)
        registerAction(QString::fromLatin1(item.action),
                       [this, kind = item.kind](QObject*) { performCommandOnCurrentChunk(kind); });
}

// The table calls back through its delegate pointer. It is cleared here so that a table still
// alive after this controller has nothing dangling to call; without a loaded view there is no
// table to detach.
VLWorkingCopyFileDiffViewController::~VLWorkingCopyFileDiffViewController()
{
    if (m_tableView)
        m_tableView->setDelegate(nullptr);
}

// Null until loadView() has made the table.
VLDiffItemController* VLWorkingCopyFileDiffViewController::diffItemController() const
{
    return m_tableView ? &m_tableView->diffItemController() : nullptr;
}

void VLWorkingCopyFileDiffViewController::setWorkingTreeEntry(
    const std::optional<VLGitWorkingTreeEntry>& entry)
{
    const auto path = [](const std::optional<VLGitWorkingTreeEntry>& e) {
        // No entry counts as an empty path, so going from a file to no file, or back, also ends
        // the entire-file display.
        return e ? e->filePath() : QByteArray();
    };
    // The entry is a new value after every status load; only another file starts afresh.
    if (path(entry) != path(m_workingTreeEntry))
        m_showsFullDiff = false;
    m_workingTreeEntry = entry;
    // Only marks the view as outdated. The table's controller keeps the old entry until the next
    // update, so an entry and a mode set one after the other can share a single reload.
    setNeedsUpdate(true);
}

void VLWorkingCopyFileDiffViewController::setDiffMode(VLDiffMode diffMode)
{
    if (diffMode == m_diffMode)
        return;
    m_diffMode = diffMode;
    setNeedsUpdate(true);
}

void VLWorkingCopyFileDiffViewController::setShowsFullDiff(bool shows)
{
    // Not written to the user defaults, unlike the whitespace choice: it lasts until another file
    // is set.
    m_showsFullDiff = shows;
    update();
}

void VLWorkingCopyFileDiffViewController::setIgnoresWhitespaceChanges(bool ignores)
{
    m_ignoresWhitespaceChanges = ignores;
    // Stored at once, so that the next view to load starts with the same choice; viewDidLoad()
    // reads it back.
    userDefaults().setValue(QString::fromLatin1(VLUserDefaultsDiffIgnoreWhitespace), ignores);
    update();
}

void VLWorkingCopyFileDiffViewController::setNeedsReload()
{
    // Needed when the file's content changed but its path and status did not, since the comparison
    // in updateDiffItemControllerIfNeeded() cannot see that. The flag stays up until that method
    // takes it, so several calls before an update cost one reload.
    m_needsReload = true;
    setNeedsUpdate(true);
}

QList<QPushButton*> VLWorkingCopyFileDiffViewController::visibleModeChangeButtons() const
{
    QList<QPushButton*> buttons;
    for (QPushButton* button :
         {m_discardModeChangeButton, m_stageModeChangeButton, m_unstageModeChangeButton}) {
        // isHidden() tells of the button itself and not of its ancestors, so a button switched on
        // by updateModeChangeView() is listed even while the window is off screen.
        if (button && !button->isHidden())
            buttons.append(button);
    }
    return buttons;
}

QWidget* VLWorkingCopyFileDiffViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("workingCopyFileDiff"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* options = new QWidget(view);
    auto* optionsLayout = new QHBoxLayout(options);
    optionsLayout->setContentsMargins(8, 2, 8, 2);
    m_contextLinesPopUpButton = new QComboBox(options);
    m_contextLinesPopUpButton->setObjectName(QStringLiteral("diffContextLines"));
    m_diffContextLinesMenuController = std::make_unique<VLDiffContextLinesMenuController>();
    m_diffContextLinesMenuController->setPopUpButton(m_contextLinesPopUpButton);
    m_ignoreWhitespaceCheckBox = new QCheckBox(tr("Ignore Whitespace"), options);
    m_fullDiffCheckBox = new QCheckBox(tr("Show Entire File"), options);
    m_fullDiffCheckBox->setObjectName(QStringLiteral("diffShowsEntireFile"));
    // toggled also fires when code changes the box, which is why update() blocks the signals of
    // both boxes before it sets them.
    connect(m_ignoreWhitespaceCheckBox, &QCheckBox::toggled, this,
            [this](bool checked) { setIgnoresWhitespaceChanges(checked); });
    connect(m_fullDiffCheckBox, &QCheckBox::toggled, this,
            [this](bool checked) { setShowsFullDiff(checked); });
    optionsLayout->addWidget(m_contextLinesPopUpButton);
    optionsLayout->addWidget(m_ignoreWhitespaceCheckBox);
    optionsLayout->addWidget(m_fullDiffCheckBox);
    optionsLayout->addStretch(1);

    m_modeChangeView = new QWidget(view);
    m_modeChangeView->setObjectName(QStringLiteral("modeChange"));
    auto* modeLayout = new QHBoxLayout(m_modeChangeView);
    modeLayout->setContentsMargins(8, 2, 20, 2);
    m_discardModeChangeButton = makeModeChangeButton(m_modeChangeView, tr("Discard Mode Change"));
    m_stageModeChangeButton = makeModeChangeButton(m_modeChangeView, tr("Stage Mode Change"));
    m_unstageModeChangeButton = makeModeChangeButton(m_modeChangeView, tr("Unstage Mode Change"));
    // The header row below already names both modes; this row only carries the commands.
    modeLayout->addStretch(1);
    modeLayout->addWidget(m_discardModeChangeButton);
    modeLayout->addWidget(m_stageModeChangeButton);
    modeLayout->addWidget(m_unstageModeChangeButton);
    connect(m_discardModeChangeButton, &QPushButton::clicked, this,
            [this] { performModeChangeCommand(VLDiffChunkCommandKind::Discard); });
    connect(m_stageModeChangeButton, &QPushButton::clicked, this,
            [this] { performModeChangeCommand(VLDiffChunkCommandKind::Stage); });
    connect(m_unstageModeChangeButton, &QPushButton::clicked, this,
            [this] { performModeChangeCommand(VLDiffChunkCommandKind::Unstage); });
    // Stays hidden until updateModeChangeView() finds a mode change in a loaded diff.
    m_modeChangeView->hide();

    // The table gets the repository as it is at this moment, so setRepository() has to come before
    // the view is first asked for.
    m_tableView = new VLDiffItemTableView(repository(), view);
    m_tableView->setObjectName(QStringLiteral("workingCopyDiffTable"));
    // Set after the mode change row and its buttons exist, because the delegate callback for new
    // items uses them.
    m_tableView->setDelegate(this);
    layout->addWidget(options);
    layout->addWidget(m_modeChangeView);
    layout->addWidget(m_tableView, 1);
    return view;
}

void VLWorkingCopyFileDiffViewController::viewDidLoad()
{
    VLAbstractRepositoryViewController::viewDidLoad();
    // Read before update(), which would otherwise show the box and load the diff with the member's
    // earlier value.
    m_ignoresWhitespaceChanges =
        userDefaults().boolForKey(QString::fromLatin1(VLUserDefaultsDiffIgnoreWhitespace));
    // Only the context line count is watched. A whitespace choice stored elsewhere does not reach
    // a view that is already loaded.
    userDefaultsObserver().setKeys({QString::fromLatin1(VLUserDefaultsDiffContextLines)});
    update();
}

void VLWorkingCopyFileDiffViewController::viewDidAppear()
{
    VLAbstractRepositoryViewController::viewDidAppear();
    userDefaultsObserver().startObserving();
    // Changes of the defaults go unnoticed while the view is away, so the context line count is
    // compared afresh on return.
    update();
}

void VLWorkingCopyFileDiffViewController::viewWillDisappear()
{
    userDefaultsObserver().stopObserving();
    VLAbstractRepositoryViewController::viewWillDisappear();
}

void VLWorkingCopyFileDiffViewController::update()
{
    VLAbstractRepositoryViewController::update();
    if (!isViewLoaded())
        return;
    m_diffContextLinesMenuController->reload();
    // Without the blockers, setChecked() would run the toggled handlers, which call update() again
    // and, for whitespace, write the default again. They last to the end of the method.
    const QSignalBlocker whitespaceBlocker(m_ignoreWhitespaceCheckBox);
    const QSignalBlocker fullDiffBlocker(m_fullDiffCheckBox);
    m_ignoreWhitespaceCheckBox->setChecked(m_ignoresWhitespaceChanges);
    m_fullDiffCheckBox->setChecked(m_showsFullDiff);
    updateDiffItemControllerIfNeeded();
}

// Brings the table's controller in line with the wanted mode, entry, context lines and whitespace
// choice. Differences are gathered in one flag, so however many there are, the diff reloads once,
// after all of them are set. Needs a loaded view.
void VLWorkingCopyFileDiffViewController::updateDiffItemControllerIfNeeded()
{
    VLDiffItemController& controller = m_tableView->diffItemController();
    // Reads the request and clears it in one step, so it is answered by this pass and not repeated
    // by the next.
    bool changed = std::exchange(m_needsReload, false);
    if (controller.diffMode() != m_diffMode) {
        controller.setDiffMode(m_diffMode);
        changed = true;
    }
    // Entries are compared by path and status, not as whole values. A modified file that is edited
    // again gives an equal key and so no reload from here; setNeedsReload() covers that case. Two
    // absent entries are equal, and an absent one differs from any present one.
    const auto key = [](const std::optional<VLGitWorkingTreeEntry>& e) {
        return e ? std::optional(
                       std::tuple(e->filePath(), e->isUntracked(), e->stagedStatus(), e->currentStatus()))
                 : std::nullopt;
    };
    // Has to come before the new entry is handed over, or the controller's entry would be compared
    // with itself.
    changed = changed || key(controller.workingTreeEntry()) != key(m_workingTreeEntry);
    controller.setWorkingTreeEntry(m_workingTreeEntry);
    // The stored count is signed. It is raised to at least 0 before the cast, since -1 would
    // otherwise become the largest quint64. A setting of 3 gives 3, or 100000 while the entire
    // file is shown.
    const quint64 contextLines =
        m_showsFullDiff ? fullDiffContextLines
                        : quint64(std::max<qint64>(
                              0, VLRepositoryViewSettingsController::sharedController().diffContextLines()));
    if (controller.diffContextLines() != contextLines) {
        controller.setDiffContextLines(contextLines);
        changed = true;
    }
    if (controller.ignoresWhitespaceChanges() != m_ignoresWhitespaceChanges) {
        controller.setIgnoresWhitespaceChanges(m_ignoresWhitespaceChanges);
        changed = true;
    }
    if (changed)
        controller.reload();
}

void VLWorkingCopyFileDiffViewController::diffItemTableViewDidRequestChunkCommand(
    VLDiffItemTableView* view, const VLDiffChunkCommand& command)
{
    // Staging and unstaging lose no work in the file, so only a discard has to be confirmed.
    if (command.kind != VLDiffChunkCommandKind::Discard) {
        performChunkCommand(command);
        return;
    }
    const QPointer<VLDiffItemTableView> table = view;
    const QString file = m_workingTreeEntry ? QString::fromUtf8(m_workingTreeEntry->filePath()) : QString();
    const QString discarded = command.isLinesCommand() ? tr("the selected lines of “%1”").arg(file)
                                                       : tr("this chunk of “%1”").arg(file);
    // The command names its chunk by index in the table that sent it. The answer may come much
    // later, so it is carried out only if that table is still the current one.
    confirmDiscard(discarded, [command, table](VLWorkingCopyFileDiffViewController& self) {
        if (table == self.m_tableView)
            self.performChunkCommand(command);
    });
}

// Also renames the item: with lines selected in the current chunk it speaks of lines, otherwise of
// the whole chunk. The text is set even when the item ends up disabled.
bool VLWorkingCopyFileDiffViewController::validateUserInterfaceItem(QAction* item)
{
    const std::optional<VLDiffChunkCommandKind> kind = chunkCommandKindOfAction(item->objectName());
    if (!kind)
        return VLAbstractRepositoryViewController::validateUserInterfaceItem(item);
    const bool isLines = m_tableView && !m_tableView->selectedLinesOfCurrentChunk().isEmpty();
    switch (*kind) {
    case VLDiffChunkCommandKind::Stage:
        item->setText(isLines ? tr("Stage Lines") : tr("Stage Chunk"));
        break;
    case VLDiffChunkCommandKind::Unstage:
        item->setText(isLines ? tr("Unstage Lines") : tr("Unstage Chunk"));
        break;
    case VLDiffChunkCommandKind::Discard:
        item->setText(isLines ? tr("Discard Lines…") : tr("Discard Chunk…"));
        break;
    }
    // While a command waits for the diff to follow, the rows it would act on are stale.
    return !m_locked && m_tableView && m_tableView->hasKeyboardFocus() &&
           m_tableView->chunkCommand(*kind, m_tableView->currentChunkIndex()).has_value();
}

void VLWorkingCopyFileDiffViewController::performCommandOnCurrentChunk(VLDiffChunkCommandKind kind)
{
    // The lock and the focus are tested again here, as they may have changed since the menu item
    // was validated.
    if (!m_locked && m_tableView && m_tableView->hasKeyboardFocus())
        m_tableView->performChunkCommand(kind, m_tableView->currentChunkIndex());
}

void VLWorkingCopyFileDiffViewController::performChunkCommand(const VLDiffChunkCommand& command)
{
    // Raised before the patch goes out, so that no second command is taken from rows the first is
    // about to change.
    m_locked = true;
    // The selection is gone once the lines are applied; a failed patch leaves the rows as they
    // were, and no stale selection on them.
    if (command.isLinesCommand())
        m_tableView->clearLineSelectionOfChunkAtIndex(command.chunkIndex);
    VLWorkingTreeRepositoryCommands::forController(repositoryController())
        .applyPatch(command.patch, command.applyOptions);
}

// Runs the discard at once if the user chose never to be asked, otherwise after the sheet is
// submitted. The action receives the controller as an argument instead of capturing it, because by
// then the controller may be gone.
void VLWorkingCopyFileDiffViewController::confirmDiscard(
    const QString& discarded, std::function<void(VLWorkingCopyFileDiffViewController&)> discard)
{
    if (userDefaults().boolForKey(QString::fromLatin1(VLUserDefaultsAlwaysDiscardDiffContent))) {
        discard(*this);
        return;
    }
    QWidget* window = view()->window();
    // Kept in a member because beginSheetModalForWindow() takes a callback for the answer, and the
    // dialogue has to outlive this call until then.
    m_dialogueWindowController = VLDialogueWindowController::dialogueWithViewController(
        std::make_unique<VLDiscardDiffContentDialogueViewController>(repository(), discarded));
    const QPointer<VLWorkingCopyFileDiffViewController> weakSelf = this;
    // The diff may reload while the sheet is open; what was asked about is then no longer what the
    // user sees, so nothing is discarded.
    m_dialogueWindowController->beginSheetModalForWindow(
        window, [weakSelf, shown = shownDiffBytes(), discard = std::move(discard)](int response) {
            if (!weakSelf || response != VLDialogueWindowController::Submitted)
                return;
            if (weakSelf->shownDiffBytes() == shown) {
                discard(*weakSelf);
                return;
            }
            const QString file = weakSelf->m_workingTreeEntry
                                     ? QString::fromUtf8(weakSelf->m_workingTreeEntry->filePath())
                                     : QString();
            weakSelf->repositoryController().presentError(VLAppErrors::appValidationErrorWithTitle(
                tr("Nothing Was Discarded"),
                tr("The changes of “%1” changed while you were asked. Look at its diff again and discard "
                   "what you still want to.")
                    .arg(file)));
        });
}

// A fingerprint of what the user sees, taken when the sheet opens and again when it is answered.
// Mode and path are part of it, so equal diff text on the other side or in another file does not
// match. Nullopt stands for no table, a failed load or no diff.
std::optional<QByteArray> VLWorkingCopyFileDiffViewController::shownDiffBytes() const
{
    if (!m_tableView || m_tableView->diffItemController().error())
        return std::nullopt;
    const std::optional<ZODivDiff>& diff = m_tableView->diffItemController().diff();
    if (!diff)
        return std::nullopt;
    return QByteArray::number(int(m_diffMode)) + '\0' + diff->filePathBytes() + '\0' + diff->rawDiff();
}

void VLWorkingCopyFileDiffViewController::performModeChangeCommand(VLDiffChunkCommandKind kind)
{
    const std::optional<ZODivDiff>& diff = m_tableView->diffItemController().diff();
    const VLDiffMode modeOfCommand =
        kind == VLDiffChunkCommandKind::Unstage ? VLDiffMode::IndexToBase : VLDiffMode::WorkingTreeToIndex;
    // Staging and discarding belong to the unstaged side, unstaging to the staged one. A request
    // for the side not shown is dropped, as its patch would come from the wrong diff.
    if (!diff || m_diffMode != modeOfCommand || m_tableView->diffItemController().error())
        return;
    // A copy of the patch, not a reference into the diff, goes into the command: the diff may be
    // replaced while the sheet is open.
    const QByteArray patch = diff->patchForModeChange();
    if (patch.isEmpty())
        return;
    const unsigned options = kind == VLDiffChunkCommandKind::Stage     ? 1
                             : kind == VLDiffChunkCommandKind::Unstage ? 5
                                                                       : 4;
    const auto apply = [patch, options](VLWorkingCopyFileDiffViewController& self) {
        self.m_locked = true;
        VLWorkingTreeRepositoryCommands::forController(self.repositoryController())
            .applyPatch(patch, options);
    };
    if (kind == VLDiffChunkCommandKind::Discard)
        confirmDiscard(tr("the mode change of “%1”").arg(QString::fromUtf8(diff->filePathBytes())), apply);
    else
        apply(*this);
}

void VLWorkingCopyFileDiffViewController::diffItemTableViewDidUpdateItems(VLDiffItemTableView*)
{
    // The rows now match a finished load, so commands may act on them again.
    m_locked = false;
    updateModeChangeView();
}

void VLWorkingCopyFileDiffViewController::updateModeChangeView()
{
    const VLDiffItemController& controller = m_tableView->diffItemController();
    const std::optional<ZODivDiff>& diff = controller.diff();
    // The same conditions under which performModeChangeCommand() finds a patch, so the row does
    // not offer a command that would have nothing to apply.
    const bool showsModeChange = diff && !controller.error() && !diff->patchForModeChange().isEmpty();
    m_modeChangeView->setVisible(showsModeChange);
    if (!showsModeChange)
        return;
    const bool isUnstaged = m_diffMode == VLDiffMode::WorkingTreeToIndex;
    m_discardModeChangeButton->setVisible(isUnstaged);
    m_stageModeChangeButton->setVisible(isUnstaged);
    m_unstageModeChangeButton->setVisible(m_diffMode == VLDiffMode::IndexToBase);
}

// Fetched on first use and kept from then on, so the repository must be set before the first
// command.
VLGitRepositoryController& VLWorkingCopyFileDiffViewController::repositoryController()
{
    if (!m_repositoryController)
        m_repositoryController = VLGitRepositoryController::sharedControllerForRepository(repository());
    return *m_repositoryController;
}

void VLWorkingCopyFileDiffViewController::repositoryDidChangeWorkingTree(const Notification&)
{
    // Goes through the reload flag because a file can change on disk with its status staying the
    // same.
    setNeedsReload();
}

void VLWorkingCopyFileDiffViewController::repositoryWillUpdateWorkingCopy(const Notification&)
{
    // The rows may go stale while the update runs, so chunk actions are refused until it ends.
    m_locked = true;
}

void VLWorkingCopyFileDiffViewController::repositoryDidUpdateWorkingCopy(const Notification&)
{
    // Releases the lock whoever raised it, including performChunkCommand().
    m_locked = false;
}

// Observation runs only between appearing and disappearing, so the view and its menu exist here.
// While the entire file is shown the wanted count stays 100000, so a new setting updates the menu
// without a reload.
void VLWorkingCopyFileDiffViewController::userDefaultsDidChangeKey(const QString&, const QVariantMap&)
{
    m_diffContextLinesMenuController->reload();
    updateDiffItemControllerIfNeeded();
}
