#include "VLRepositoryIgnoresViewController.h"

#include "VLGitRepository.h"
#include "VLWorkingCopyRepositoryCommands.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

VLRepositoryIgnoresViewController::VLRepositoryIgnoresViewController(
    const std::shared_ptr<VLGitRepository>& repository, VLGitIgnoreEntriesMode ignoresType, QObject* parent)
    : VLAbstractRepositoryViewController(parent)
    , m_ignoresType(ignoresType)
{
    setRepository(repository);
}

QWidget* VLRepositoryIgnoresViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    auto* header = new QHBoxLayout;
    auto* title =
        new QLabel(m_ignoresType == VLGitIgnoreEntriesMode::Exclude ? tr("Excludes") : tr("Ignores"));
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    m_openInEditorButton = new QPushButton(tr("Open in Editor"));
    m_openInEditorButton->setObjectName(QStringLiteral("openInEditorButton"));
    connect(m_openInEditorButton, &QPushButton::clicked, this, [this] { openInEditor(); });
    header->addWidget(title, 1);
    header->addWidget(m_openInEditorButton);
    m_tableView = new QListWidget;
    m_tableView->setObjectName(QStringLiteral("ignorePatternsList"));
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addLayout(header);
    layout->addWidget(m_tableView, 1);
    return view;
}

void VLRepositoryIgnoresViewController::viewDidAppear()
{
    VLAbstractRepositoryViewController::viewDidAppear();
    reloadPatterns();
}

void VLRepositoryIgnoresViewController::reloadPatterns()
{
    QStringList patterns;
    if (repository()) {
        const auto manager = VLGitIgnoresManager::managerForRepository(*repository(), m_ignoresType, nullptr);
        if (manager)
            patterns = manager->loadDefaultPatterns(nullptr).value_or(QStringList());
    }
    if (patterns == m_ignorePatterns && m_tableView && m_tableView->count() == patterns.size())
        return;
    m_ignorePatterns = patterns;
    if (!m_tableView)
        return;
    m_tableView->clear();
    m_tableView->addItems(patterns);
}

void VLRepositoryIgnoresViewController::openInEditor()
{
    if (repository())
        VLWorkingCopyRepositoryCommands::forRepository(repository()).openPatternsInEditor(m_ignoresType);
}

void VLRepositoryIgnoresViewController::repositoryDidUpdateWorkingTree(const Notification&)
{
    reloadPatterns();
}

void VLRepositoryIgnoresViewController::repositoryDidUpdate(const Notification&)
{
    reloadPatterns();
}
