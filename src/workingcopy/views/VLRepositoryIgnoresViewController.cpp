/*
 * Lists ignore or exclude patterns in a settings table. reloadPatterns() reads them and hands over
 * to reloadTable(), which rebuilds the rows from the stored list. Appearing and both repository
 * notifications lead to a new read.
 */
#include "VLRepositoryIgnoresViewController.h"

#include "VLGitRepository.h"
#include "VLSettingsGroupItem.h"
#include "VLSettingsIgnorePatternItem.h"
#include "VLSettingsTableView.h"
#include "VLWorkingCopyRepositoryCommands.h"

#include <QPushButton>
#include <QVBoxLayout>

VLRepositoryIgnoresViewController::VLRepositoryIgnoresViewController(
    const std::shared_ptr<VLGitRepository>& repository, VLGitIgnoreEntriesMode ignoresType, QObject* parent)
    : VLAbstractRepositoryViewController(parent)
    , m_ignoresType(ignoresType)
{
    setRepository(repository);
    // The same name is given to the table's action in reloadTable() and looked up in
    // openInEditorButton(), so the three have to change together.
    registerAction(QStringLiteral("openInEditor:"), [this](QObject*) { openInEditor(); });
}

QPushButton* VLRepositoryIgnoresViewController::openInEditorButton() const
{
    // Null until the view is loaded, and also when the table has no such button.
    return m_tableView ? m_tableView->findChild<QPushButton*>(QStringLiteral("openInEditor:")) : nullptr;
}

VLSettingsTableView* VLRepositoryIgnoresViewController::tableView() const
{
    return m_tableView;
}

QWidget* VLRepositoryIgnoresViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tableView = new VLSettingsTableView(view);
    m_tableView->setObjectName(QStringLiteral("ignorePatternsList"));
    layout->addWidget(m_tableView);
    // Fills the table from the stored patterns, which may still be empty; viewDidAppear() then
    // reads the file.
    reloadTable();
    return view;
}

void VLRepositoryIgnoresViewController::viewDidAppear()
{
    VLAbstractRepositoryViewController::viewDidAppear();
    reloadPatterns();
}

void VLRepositoryIgnoresViewController::reloadPatterns()
{
    // A missing repository, a missing manager and a failed load all end in an empty list.
    QStringList patterns;
    if (repository()) {
        const auto manager = VLGitIgnoresManager::managerForRepository(*repository(), m_ignoresType, nullptr);
        if (manager)
            patterns = manager->loadDefaultPatterns(nullptr).value_or(QStringList());
    }
    // Skips the rebuild when nothing changed. A table without rows is still filled, even if the
    // old and new lists are both empty.
    if (patterns == m_ignorePatterns && m_tableView && !m_tableView->items().isEmpty())
        return;
    m_ignorePatterns = patterns;
    reloadTable();
}

void VLRepositoryIgnoresViewController::reloadTable()
{
    // Before the view is loaded the patterns are just kept; loadView() shows them later.
    if (!m_tableView)
        return;
    auto group = std::make_shared<VLSettingsGroupItem>(
        m_ignoresType == VLGitIgnoreEntriesMode::Exclude ? tr("Excludes") : tr("Ignores"));
    group->setAutomaticallyHidesActions(false);
    // A bare repository has an exclude file but no working tree to hold a ".gitignore".
    if (m_ignoresType == VLGitIgnoreEntriesMode::Exclude || !repository() || !repository()->isBare())
        group->addActionWithTitle(tr("Open in Editor"), QStringLiteral("openInEditor:"), this);
    // The group row comes first, so two patterns make three items.
    QList<std::shared_ptr<VLSettingsItem>> items{group};
    for (const QString& pattern : std::as_const(m_ignorePatterns))
        items.append(std::make_shared<VLSettingsIgnorePatternItem>(pattern));
    m_tableView->reloadWithItems(items);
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
