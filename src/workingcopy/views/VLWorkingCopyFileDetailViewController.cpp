#include "VLWorkingCopyFileDetailViewController.h"

#include "VLRepositoryHeaderView.h"
#include "VLSingleLineText.h"
#include "VLWorkingCopyConflictViewController.h"

#include "VLActionBarView.h"
#include "VLContentViewControllerFactory.h"
#include "VLDiffRepositoryCommands.h"
#include "VLElidingLabel.h"
#include "VLEmptyViewController.h"
#include "VLGitBranch.h"
#include "VLGitFileIcons.h"
#include "VLGitHelpers.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"
#include "VLImages.h"
#include "VLRepositoryUIController.h"
#include "VLWorkingCopyDiffImageViewController.h"
#include "VLWorkingCopyFileDiffViewController.h"
#include "VLWorkingCopySubmoduleDiffViewController.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const char EntryPathKey[] = "workingTreeEntryPath";
const char EntryStateKey[] = "workingTreeEntryState";
const char EntryStagedKey[] = "workingTreeEntryStagedEntries";
const char EntryUnstagedKey[] = "workingTreeEntryUnstagedEntries";
// The header's columns: icon, names, the two sides of the switch, the free room, the action bar.
constexpr int ActionBarColumn = 5;

} // namespace

VLWorkingCopyFileDetailViewController::VLWorkingCopyFileDetailViewController(QObject* parent)
    : VLAbstractRepositoryViewController(parent)
{
}

VLWorkingCopyFileDetailViewController::~VLWorkingCopyFileDetailViewController() = default;

VLWorkingCopyFileDiffViewController* VLWorkingCopyFileDetailViewController::fileDiffViewController()
{
    if (!m_fileDiffViewController) {
        m_fileDiffViewController = std::make_unique<VLWorkingCopyFileDiffViewController>();
        m_fileDiffViewController->setRepository(repository());
        m_fileDiffViewController->setWorkingTreeEntry(m_workingTreeEntry);
    }
    return m_fileDiffViewController.get();
}

VLWorkingCopyDiffImageViewController* VLWorkingCopyFileDetailViewController::diffImageViewController()
{
    if (!m_diffImageViewController)
        m_diffImageViewController = std::make_unique<VLWorkingCopyDiffImageViewController>();
    return m_diffImageViewController.get();
}

VLEmptyViewController* VLWorkingCopyFileDetailViewController::unchangedFileViewController()
{
    if (!m_unchangedFileViewController) {
        m_unchangedFileViewController = std::make_unique<VLEmptyViewController>();
        m_unchangedFileViewController->setIconImage(
            VLImages::imageNamed(QStringLiteral("empty_view_icon_unchanged_file")));
        m_unchangedFileViewController->setTitleText(tr("This file has no local modifications"));
    }
    return m_unchangedFileViewController.get();
}

QString VLWorkingCopyFileDetailViewController::fileName() const
{
    return m_workingTreeEntry ? VLSingleLineText::fromPath(m_workingTreeEntry->fileName()) : tr("(no file)");
}

void VLWorkingCopyFileDetailViewController::setWorkingTreeEntry(
    const std::optional<VLGitWorkingTreeEntry>& entry)
{
    const auto path = [](const std::optional<VLGitWorkingTreeEntry>& e) { return e ? e->path() : QString(); };
    if (path(entry) != path(m_workingTreeEntry) || !entry)
        m_currentFileContentType = ContentType::None;
    m_workingTreeEntry = entry;
    setNeedsUpdate(true);
}

QWidget* VLWorkingCopyFileDetailViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("workingCopyFileDetail"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new VLRepositoryHeaderView(view);
    m_headerView = header;
    auto* headerLayout = new QGridLayout(header);
    headerLayout->setContentsMargins(10, 4, 10, 4);
    headerLayout->setVerticalSpacing(0);
    m_headerLayout = headerLayout;
    m_iconLabel = new QLabel(header);
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    // A long name or path is cut in its middle, keeping the extension and the folder it starts in.
    // As wide as the text where there is room: the action bar beside them takes what is left.
    auto* name = new VLElidingLabel(header);
    name->setElideMode(Qt::ElideMiddle);
    name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_nameLabel = name;
    m_nameLabel->setObjectName(QStringLiteral("fileName"));
    QFont bold = m_nameLabel->font();
    bold.setBold(true);
    m_nameLabel->setFont(bold);
    auto* path = new VLElidingLabel(header);
    path->setElideMode(Qt::ElideMiddle);
    path->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_pathLabel = path;
    m_pathLabel->setObjectName(QStringLiteral("filePath"));
    // Secondary but readable: a disabled label's grey all but vanishes on the header.
    m_pathLabel->setForegroundRole(QPalette::PlaceholderText);
    m_pathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Both at the left whatever their script: plain alignment follows the text's direction, and a
    // right-to-left name stood away from its folder under it.
    for (QLabel* label : {m_nameLabel, m_pathLabel})
        label->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    names->addWidget(m_nameLabel);
    names->addWidget(m_pathLabel);
    m_stagedButton = new QToolButton(header);
    m_stagedButton->setText(tr("Staged"));
    m_stagedButton->setObjectName(QStringLiteral("stagedDiffButton"));
    m_unstagedButton = new QToolButton(header);
    m_unstagedButton->setText(tr("Unstaged"));
    m_unstagedButton->setObjectName(QStringLiteral("unstagedDiffButton"));
    m_switch = new QButtonGroup(header);
    for (QToolButton* button : {m_stagedButton, m_unstagedButton}) {
        button->setCheckable(true);
        button->setAutoRaise(true);
    }
    m_switch->addButton(m_stagedButton, 0);
    m_switch->addButton(m_unstagedButton, 1);
    connect(m_switch, &QButtonGroup::idClicked, this, [this](int id) {
        if (id == 0)
            showStagedDiff();
        else
            showUnstagedDiff();
    });
    // The switch follows the names and the free room after it takes the action bar when it shows,
    // so a long name uses the room of the hidden bar and only the shown bar cuts it shorter.
    headerLayout->addWidget(m_iconLabel, 0, 0);
    headerLayout->addLayout(names, 0, 1);
    headerLayout->addWidget(m_stagedButton, 0, 2);
    headerLayout->addWidget(m_unstagedButton, 0, 3);
    headerLayout->setColumnStretch(4, 1);
    m_actionBarView = new VLActionBarView(header);
    m_actionBarView->setObjectName(QStringLiteral("fileDetailActionBar"));
    m_actionBarView->setAlignment(VLActionBarView::Trailing);
    headerLayout->addWidget(m_actionBarView, 0, ActionBarColumn);
    header->setActionBarView(m_actionBarView);
    header->setKeepsActionBarRoomWhileHidden(false);
    header->setCanShowActionBar(true);
    header->installEventFilter(this);
    updateActionBar();
    m_contentView = new QStackedWidget(view);
    layout->addWidget(header);
    layout->addWidget(m_contentView, 1);
    return view;
}

void VLWorkingCopyFileDetailViewController::updateActionBar()
{
    const QPointer<VLWorkingCopyFileDetailViewController> guard(this);
    const auto fileActions = VLActionBarGroup::groupWithActions(
        {VLActionBarAction::actionWithTitle(tr("Blame"),
                                            [guard](VLActionBarAction&) {
                                                if (guard)
                                                    guard->showBlameView();
                                            }),
         VLActionBarAction::actionWithTitle(tr("File History"), [guard](VLActionBarAction&) {
             if (guard)
                 guard->showFileHistory();
         })});
    fileActions->setEnabled(
        VLContentViewControllerFactory::canPerformFileViewAction(QStringLiteral("showBlameView:")) &&
        VLContentViewControllerFactory::canPerformFileViewAction(QStringLiteral("showFileHistory:")));
    // The external diff tool on the side shown: the unstaged changes or the staged ones.
    const auto diffTool = VLActionBarGroup::groupWithActions(
        {VLActionBarAction::actionWithTitle(tr("Diff Tool"), [guard](VLActionBarAction&) {
            if (guard)
                guard->openDiffTool();
        })});
    diffTool->setEnabled(m_workingTreeEntry && m_workingTreeEntry->isModified());
    m_actionBarView->updateWithItems({fileActions, diffTool});
}

void VLWorkingCopyFileDetailViewController::placeActionBar()
{
    const QMargins margins = m_headerLayout->contentsMargins();
    const int spacing = m_headerLayout->horizontalSpacing();
    int labels = 0;
    for (const QLabel* label : {m_nameLabel, m_pathLabel})
        labels = std::max({labels, label->minimumWidth(), label->minimumSizeHint().width()});
    int names = margins.left() + margins.right() + m_iconLabel->sizeHint().width() + spacing + labels;
    for (const QToolButton* button : {m_stagedButton, m_unstagedButton})
        names += spacing + button->sizeHint().width();
    const int bar = m_actionBarView->sizeHint().width();
    // The header is as narrow as the wider of its two rows, so that a narrow window puts the bar
    // under the names instead of squeezing them; the bar keeps its row while hidden, so that the
    // diff stays put as the pointer brings it.
    m_headerView->setMinimumWidth(std::max(names, margins.left() + margins.right() + bar));
    const bool wraps = m_headerView->width() < names + spacing + bar;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    m_headerLayout->getItemPosition(m_headerLayout->indexOf(m_actionBarView), &row, &column, &rowSpan, &columnSpan);
    if (wraps == (row == 1))
        return;
    m_headerLayout->removeWidget(m_actionBarView);
    if (wraps)
        m_headerLayout->addWidget(m_actionBarView, 1, 0, 1, ActionBarColumn + 1, Qt::AlignRight);
    else
        m_headerLayout->addWidget(m_actionBarView, 0, ActionBarColumn);
    m_headerView->setKeepsActionBarRoomWhileHidden(wraps);
}

bool VLWorkingCopyFileDetailViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_headerView && event->type() == QEvent::Resize)
        placeActionBar();
    return VLAbstractRepositoryViewController::eventFilter(watched, event);
}

void VLWorkingCopyFileDetailViewController::repositoryUICommandInvokeDiffTool(const Notification&)
{
    if (isViewLoaded() && view()->isVisible())
        openDiffTool();
}

void VLWorkingCopyFileDetailViewController::openDiffTool()
{
    if (!m_workingTreeEntry || !repository()) {
        QApplication::beep();
        return;
    }
    VLDiffRepositoryCommands& commands = VLDiffRepositoryCommands::forRepository(repository());
    if (m_currentFileContentType == ContentType::StagedDiff)
        commands.compareIndexWithBaseForEntries({*m_workingTreeEntry});
    else
        commands.compareWorkingTreeWithIndexForEntries({*m_workingTreeEntry});
}

void VLWorkingCopyFileDetailViewController::showBlameView()
{
    const auto head = repository() ? repository()->headBranch() : nullptr;
    if (!m_workingTreeEntry || !head || head->commitHash().isEmpty()) {
        QApplication::beep();
        return;
    }
    VLRepositoryUIController::sharedControllerForRepository(repository())
        ->showBlameForFilePath(m_workingTreeEntry->path(), VLGitHelpers::workingTreeRevision());
}

void VLWorkingCopyFileDetailViewController::showFileHistory()
{
    const auto head = repository() ? repository()->headBranch() : nullptr;
    if (!m_workingTreeEntry || !head || head->commitHash().isEmpty()) {
        QApplication::beep();
        return;
    }
    VLRepositoryUIController::sharedControllerForRepository(repository())
        ->showFileHistoryForFilePath(m_workingTreeEntry->path(), head->commitHash());
}

void VLWorkingCopyFileDetailViewController::viewDidAppear()
{
    VLAbstractRepositoryViewController::viewDidAppear();
    update();
}

void VLWorkingCopyFileDetailViewController::viewWillDisappear()
{
    VLAbstractRepositoryViewController::viewWillDisappear();
    update();
}

void VLWorkingCopyFileDetailViewController::updateViewState()
{
    VLAbstractRepositoryViewController::updateViewState();
    VLStateManager& state = viewState();
    const auto& entry = m_workingTreeEntry;
    state.setObject(QString::fromLatin1(EntryPathKey),
                    entry ? QVariant(entry->absoluteFilePath()) : QVariant());
    state.setInteger(QString::fromLatin1(EntryStateKey), entry ? qint64(entry->currentStatus()) : -1);
    state.setBool(QString::fromLatin1(EntryStagedKey), entry && entry->hasStagedChanges());
    state.setBool(QString::fromLatin1(EntryUnstagedKey), entry && entry->hasUnstagedChanges());
}

void VLWorkingCopyFileDetailViewController::updateViewComponents()
{
    VLAbstractRepositoryViewController::updateViewComponents();
    updateActionBar();
    const auto& entry = m_workingTreeEntry;
    m_iconLabel->setPixmap(entry ? VLGitFileIcons::fileIconForWorkingTreeEntry(*entry).pixmap(32, 32)
                                 : QPixmap());
    m_nameLabel->setText(fileName());
    m_pathLabel->setText(entry ? VLSingleLineText::fromPath(entry->path()) : QString());
    // About twenty characters of the name stay in sight however narrow the pane; the rest gives way.
    const QFontMetrics metrics = m_nameLabel->fontMetrics();
    m_nameLabel->setMinimumWidth(
        std::min(metrics.horizontalAdvance(fileName()), metrics.averageCharWidth() * 20));
    placeActionBar();
    if (m_fileDiffViewController)
        m_fileDiffViewController->setWorkingTreeEntry(entry);
    m_stagedButton->setEnabled(entry && entry->hasStagedChanges());
    m_unstagedButton->setEnabled(entry && entry->hasUnstagedChanges());
    // A conflict has no staged or unstaged side to switch to: its view shows both versions whole.
    // A folder or an unchanged file shows no diff at all, so neither side is there to choose.
    const bool hasDiff =
        entry && !entry->isUnmerged() &&
        (entry->isSubmodule() || (!entry->isDirectory() && (entry->isModified() || entry->isUntracked())));
    m_stagedButton->setVisible(hasDiff);
    m_unstagedButton->setVisible(hasDiff);
    if (!entry) {
        m_currentFileContentType = ContentType::None;
        showContent(nullptr);
        return;
    }
    if (entry->isDirectory() || !(entry->isModified() || entry->isUntracked() || entry->isUnmerged())) {
        m_currentFileContentType = ContentType::None;
        if (showsSubmoduleEntry())
            return;
        VLEmptyViewController* unchanged = unchangedFileViewController();
        // A folder git lists as untracked holds only new files: those are its local changes.
        unchanged->setTitleText(!entry->isDirectory() ? tr("This file has no local modifications")
                                : entry->isModified() || entry->isUntracked()
                                    ? tr("Contained files have local modifications")
                                    : tr("No local modifications in this directory"));
        showContent(unchanged);
        return;
    }
    if (!entry->isUnmerged() && showsSubmoduleEntry())
        return;
    // An unmerged file shows its conflict, where the merge area is installed; else its diff.
    if (entry->isUnmerged() && !m_conflictViewController)
        m_conflictViewController = VLWorkingCopyConflictViewController::make();
    if (entry->isUnmerged() && m_conflictViewController) {
        m_conflictViewController->setRepository(repository());
        m_conflictViewController->setWorkingTreeEntry(*entry);
        m_currentFileContentType = ContentType::Merge;
        showContent(m_conflictViewController.get());
        return;
    }
    if (m_currentFileContentType == ContentType::Merge)
        m_currentFileContentType = ContentType::None;
    const ContentType type = m_currentFileContentType;
    const bool needsDefault = type == ContentType::None ||
                              (type == ContentType::StagedDiff && !entry->hasStagedChanges()) ||
                              (type == ContentType::UnstagedDiff && !entry->hasUnstagedChanges());
    if (needsDefault)
        showDefaultDiff();
    else
        showDiffWithMode(type);
}

bool VLWorkingCopyFileDetailViewController::showsSubmoduleEntry()
{
    if (!m_workingTreeEntry || !m_workingTreeEntry->isSubmodule())
        return false;
    if (!m_submoduleDiffViewController)
        m_submoduleDiffViewController = VLWorkingCopySubmoduleDiffViewController::make();
    if (!m_submoduleDiffViewController)
        return false;
    // Its commits are no text to stage in parts: the switch has nothing to choose, and the page
    // offers what can be done with the submodule instead.
    m_currentFileContentType = ContentType::None;
    m_stagedButton->setVisible(false);
    m_unstagedButton->setVisible(false);
    m_submoduleDiffViewController->setRepository(repository());
    m_submoduleDiffViewController->setWorkingTreeEntry(*m_workingTreeEntry);
    showContent(m_submoduleDiffViewController.get());
    m_submoduleDiffViewController->update();
    return true;
}

void VLWorkingCopyFileDetailViewController::showDefaultDiff()
{
    if (m_workingTreeEntry && !m_workingTreeEntry->hasUnstagedChanges() &&
        m_workingTreeEntry->hasStagedChanges())
        showStagedDiff();
    else
        showUnstagedDiff();
}

void VLWorkingCopyFileDetailViewController::showUnstagedDiff()
{
    showDiffWithMode(ContentType::UnstagedDiff);
}

void VLWorkingCopyFileDetailViewController::showStagedDiff()
{
    showDiffWithMode(ContentType::StagedDiff);
}

void VLWorkingCopyFileDetailViewController::showDiffWithMode(ContentType type)
{
    const VLDiffMode mode =
        type == ContentType::StagedDiff ? VLDiffMode::IndexToBase : VLDiffMode::WorkingTreeToIndex;
    if (m_workingTreeEntry && VLGitHelpers::filePathRepresentsImageType(m_workingTreeEntry->path())) {
        VLWorkingCopyDiffImageViewController* image = diffImageViewController();
        image->setRepository(repository());
        image->setWorkingTreeEntry(m_workingTreeEntry);
        image->setDiffMode(mode);
        m_currentFileContentType = type;
        if (isViewLoaded())
            (type == ContentType::StagedDiff ? m_stagedButton : m_unstagedButton)->setChecked(true);
        showContent(image);
        image->updateIfNeeded();
        return;
    }
    VLWorkingCopyFileDiffViewController* diff = fileDiffViewController();
    diff->setWorkingTreeEntry(m_workingTreeEntry);
    diff->setDiffMode(mode);
    m_currentFileContentType = type;
    if (isViewLoaded())
        (type == ContentType::StagedDiff ? m_stagedButton : m_unstagedButton)->setChecked(true);
    showContent(diff);
    diff->updateIfNeeded();
}

void VLWorkingCopyFileDetailViewController::showContent(KDViewController* controller)
{
    if (!isViewLoaded())
        return;
    if (!controller) {
        m_contentView->hide();
        return;
    }
    QWidget* content = controller->view();
    if (m_contentView->indexOf(content) < 0)
        m_contentView->addWidget(content);
    m_contentView->setCurrentWidget(content);
    m_contentView->show();
}

void VLWorkingCopyFileDetailViewController::repositoryDidUpdateWorkingTree(const Notification&)
{
    // The entry is the new load's, found by its path; a vanished path leaves the last one shown.
    if (!m_workingTreeEntry || !repository())
        return;
    if (const auto entry =
            repository()->workingTree().workingTreeEntryForPath(m_workingTreeEntry->filePath()))
        m_workingTreeEntry = entry;
    // The file may have changed while its status did not: the shown diff loads again, once.
    if (m_fileDiffViewController && (m_currentFileContentType == ContentType::UnstagedDiff ||
                                     m_currentFileContentType == ContentType::StagedDiff))
        m_fileDiffViewController->setNeedsReload();
    if (m_diffImageViewController && m_currentFileContentType != ContentType::None)
        m_diffImageViewController->setNeedsReload();
    update();
}

void VLWorkingCopyFileDetailViewController::repositoryDidChangeWorkingTree(const Notification&)
{
    // A picture saved again keeps its status, and a status that did not change announces nothing:
    // the pictures load again here, as the text diff does.
    if (m_diffImageViewController && m_contentView &&
        m_contentView->currentWidget() == m_diffImageViewController->view())
        m_diffImageViewController->setNeedsReload();
    // A conflicted file edited by hand keeps its status: its conflict loads again to show the edit.
    if (m_conflictViewController && m_currentFileContentType == ContentType::Merge && m_workingTreeEntry &&
        m_workingTreeEntry->isUnmerged())
        m_conflictViewController->setWorkingTreeEntry(*m_workingTreeEntry);
}
