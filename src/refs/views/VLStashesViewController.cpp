#include "VLStashesViewController.h"

#include "VLGitReloadRepositoryAction.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitStash.h"
#include "VLRepositoryStashesTouchBarController.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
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
    registerAction(QStringLiteral("deleteStashes:"), [this](QObject*) { deleteSelectedStashes(); });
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
    if (item->objectName() == QLatin1String("deleteStashes:"))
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
    auto* layout = new QVBoxLayout(view);
    m_stashesList = new QTreeWidget(view);
    m_stashesList->setObjectName(QStringLiteral("stashesList"));
    m_stashesList->setHeaderLabels({tr("Stash"), tr("Branch"), tr("Date")});
    m_stashesList->setRootIsDecorated(false);
    m_stashesList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_stashesList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    layout->addWidget(m_stashesList);
    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const QString& title, const char* name) {
        auto* button = new QPushButton(title, view);
        button->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(button);
        return button;
    };
    m_saveButton = addButton(tr("Save Stash…"), "saveStashButton");
    buttons->addStretch();
    m_applyButton = addButton(tr("Apply…"), "applyStashButton");
    m_deleteButton = addButton(tr("Delete…"), "deleteStashButton");
    layout->addLayout(buttons);

    connect(m_stashesList, &QTreeWidget::itemSelectionChanged, this, [this] { updateButtons(); });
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
