#include "VLStashesViewController.h"

#include "MainQueue.h"
#include "VLEmptyViewController.h"
#include "VLGitCommit.h"
#include "VLGitHistoryManager.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitStash.h"
#include "VLHistoryCommitDetailOutlineView.h"
#include "VLRepositoryStashesTouchBarController.h"
#include "VLWindowTitleManager.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The user's message, else the one git wrote.
QString subjectOfStash(const VLGitStash& stash)
{
    return stash.userMessage().isEmpty() ? stash.message() : stash.userMessage();
}

} // namespace

VLStashesViewController::VLStashesViewController(QObject* parent)
    : VLNavigableViewController(QString::fromLatin1(VLStashesNavigationIdentifier), parent)
{
    registerAction(QStringLiteral("applyStash:"), [this](QObject*) { applySelectedStash(); });
    for (const QString& action : {QStringLiteral("deleteStashes:"), QStringLiteral("delete:")})
        registerAction(action, [this](QObject*) { deleteSelectedStashes(); });
}

QString VLStashesViewController::windowSubtitle() const
{
    return VLWindowTitleManager::stashesWindowSubtitle(repository().get(), quint64(m_stashes.size()))
        .value_or(QString());
}

VLStashesViewController::~VLStashesViewController() = default;

VLTouchBarController* VLStashesViewController::contentTouchBarController()
{
    if (!m_touchBarController)
        m_touchBarController = std::make_unique<VLRepositoryStashesTouchBarController>(this);
    return m_touchBarController.get();
}

bool VLStashesViewController::validateUserInterfaceItem(QAction* item)
{
    const qsizetype selected = selectedStashes().size();
    if (item->objectName() == QLatin1String("applyStash:"))
        return repository() && selected == 1;
    if (item->objectName() == QLatin1String("deleteStashes:") || item->objectName() == QLatin1String("delete:"))
        return repository() && selected > 0;
    return VLNavigableViewController::validateUserInterfaceItem(item);
}

void VLStashesViewController::applySelectedStash()
{
    const auto selected = selectedStashes();
    if (repository() && selected.size() == 1)
        VLGitRepositoryController::sharedControllerForRepository(repository())->applyStash(selected.first());
}

void VLStashesViewController::deleteSelectedStashes()
{
    const auto selected = selectedStashes();
    if (repository() && !selected.isEmpty())
        VLGitRepositoryController::sharedControllerForRepository(repository())->deleteStashes(selected);
}

QWidget* VLStashesViewController::loadView()
{
    auto* view = new QWidget;
    auto* viewLayout = new QVBoxLayout(view);
    viewLayout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, view);
    splitter->setObjectName(QStringLiteral("VLStashesViewController"));
    splitter->setChildrenCollapsible(false);
    viewLayout->addWidget(splitter);
    auto* master = new QWidget(splitter);
    auto* layout = new QVBoxLayout(master);
    m_stashesList = new QTreeWidget(master);
    m_stashesList->setObjectName(QStringLiteral("stashesList"));
    m_stashesList->setHeaderLabels({tr("Stash"), tr("Branch"), tr("Date")});
    m_stashesList->setRootIsDecorated(false);
    m_stashesList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_stashesList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    layout->addWidget(m_stashesList);
    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const QString& title, const char* name) {
        auto* button = new QPushButton(title, master);
        button->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(button);
        return button;
    };
    m_saveButton = addButton(tr("Save Stash…"), "saveStashButton");
    buttons->addStretch();
    m_applyButton = addButton(tr("Apply…"), "applyStashButton");
    m_deleteButton = addButton(tr("Delete…"), "deleteStashButton");
    layout->addLayout(buttons);
    m_detailStack = new QStackedWidget(splitter);
    m_detailStack->addWidget(emptySelectionViewController().view());
    // The changes take the size changes; the list keeps its width.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({320, 640});

    connect(m_stashesList, &QTreeWidget::itemSelectionChanged, this, [this] {
        updateButtons();
        updateDetailView();
    });
    connect(m_saveButton, &QPushButton::clicked, this, [this] {
        if (repository())
            VLGitRepositoryController::sharedControllerForRepository(repository())->saveStash();
    });
    connect(m_applyButton, &QPushButton::clicked, this, [this] { applySelectedStash(); });
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { deleteSelectedStashes(); });
    reloadList();
    return view;
}

void VLStashesViewController::viewDidAppear()
{
    VLNavigableViewController::viewDidAppear();
    reloadList();
    // Stashes saved outside Velto since the last reload.
    if (!m_reloadedStashes && repository()) {
        m_reloadedStashes = true;
        VLGitRepositoryController::sharedControllerForRepository(repository())
            ->reloadWithOptions(qint64(VLGitReloadRepositoryOption::Stashes));
    }
}

void VLStashesViewController::repositoryDidUpdateStashes(const Notification&)
{
    reloadList();
}

QTreeWidget* VLStashesViewController::stashesList() const
{
    return m_stashesList;
}

QWidget* VLStashesViewController::currentDetailView() const
{
    return m_detailStack ? m_detailStack->currentWidget() : nullptr;
}

VLEmptyViewController& VLStashesViewController::emptySelectionViewController()
{
    if (!m_emptySelectionViewController) {
        m_emptySelectionViewController = std::make_unique<VLEmptyViewController>();
        m_emptySelectionViewController->view()->setObjectName(QStringLiteral("stashesEmptySelection"));
    }
    return *m_emptySelectionViewController;
}

void VLStashesViewController::updateDetailView()
{
    if (!m_detailStack)
        return;
    const auto selected = selectedStashes();
    const QString commitHash = selected.size() == 1 ? selected.first()->commitHash() : QString();
    if (commitHash.isEmpty() || !repository()) {
        m_shownCommitHash.clear();
        ++m_commitLoadGeneration;
        VLEmptyViewController& empty = emptySelectionViewController();
        std::vector<std::unique_ptr<VLEmptyViewButton>> buttons;
        if (selected.isEmpty()) {
            empty.setTitleText(tr("No stashes selected"));
        } else {
            empty.setTitleText(tr("%1 stashes selected").arg(selected.size()));
            auto button = VLEmptyViewButton::buttonWithTitle(tr("Delete"), [this] { deleteSelectedStashes(); });
            button->setObjectName(QStringLiteral("deleteSelectedStashesButton"));
            buttons.push_back(std::move(button));
        }
        empty.setButtons(std::move(buttons));
        empty.updateIfNeeded();
        m_detailStack->setCurrentWidget(empty.view());
        return;
    }
    // Selecting the stash shown again keeps its pane as it is.
    if (commitHash == m_shownCommitHash)
        return;
    m_shownCommitHash = commitHash;
    if (!m_commitDetailView) {
        m_commitDetailView = new VLHistoryCommitDetailOutlineView(repository(), m_detailStack);
        m_commitDetailView->setObjectName(QStringLiteral("stashCommitDetail"));
        m_detailStack->addWidget(m_commitDetailView);
    }
    // Loaded on the repository's queue by the stash's hash, never on the main thread.
    const quint64 generation = ++m_commitLoadGeneration;
    const QPointer<QStackedWidget> guard(m_detailStack);
    VLGitHistoryManager::managerWithRepository(repository())
        ->loadCommitForRevision(commitHash, false,
                                [this, guard, generation](const VLGitCommit& commit, const ErrorPtr& error) {
                                    MainQueue::async([this, guard, generation, commit, error] {
                                        if (!guard || generation != m_commitLoadGeneration || !m_commitDetailView)
                                            return;
                                        if (error) {
                                            m_shownCommitHash.clear();
                                            m_detailStack->setCurrentWidget(emptySelectionViewController().view());
                                            return;
                                        }
                                        m_commitDetailView->setCommit(commit);
                                        m_detailStack->setCurrentWidget(m_commitDetailView);
                                    });
                                });
}

QList<std::shared_ptr<VLGitStash>> VLStashesViewController::selectedStashes() const
{
    QList<std::shared_ptr<VLGitStash>> selected;
    if (!m_stashesList)
        return selected;
    for (int row = 0; row < m_stashesList->topLevelItemCount(); ++row) {
        if (m_stashesList->topLevelItem(row)->isSelected() && row < m_stashes.size())
            selected.append(m_stashes[row]);
    }
    return selected;
}

void VLStashesViewController::reloadList()
{
    if (!m_stashesList)
        return;
    QStringList selectedHashes;
    for (const auto& stash : selectedStashes())
        selectedHashes.append(stash->commitHash());
    m_stashes = repository() ? repository()->allStashesSortedByIndex() : QList<std::shared_ptr<VLGitStash>>();
    // One update of the panes once the rows are back, not one per row.
    const QSignalBlocker blocker(m_stashesList);
    m_stashesList->clear();
    const QLocale locale;
    for (const auto& stash : std::as_const(m_stashes)) {
        auto* item = new QTreeWidgetItem(
            m_stashesList, {subjectOfStash(*stash), stash->originBranch(),
                            locale.toString(stash->creationDate().toLocalTime(), QLocale::ShortFormat)});
        item->setToolTip(0, stash->message());
        item->setSelected(selectedHashes.contains(stash->commitHash()));
    }
    updateButtons();
    updateDetailView();
    invalidateWindowTitle();
}

void VLStashesViewController::updateButtons()
{
    const qsizetype selected = selectedStashes().size();
    if (m_applyButton)
        m_applyButton->setEnabled(selected == 1);
    if (m_deleteButton)
        m_deleteButton->setEnabled(selected > 0);
    if (m_saveButton)
        m_saveButton->setEnabled(repository() && !repository()->isBare());
    if (m_touchBarController && m_touchBarController->hasTouchBar())
        m_touchBarController->validateTouchBarItems();
}
