#pragma once

#include "VLAbstractRepositoryViewController.h"
#include "VLGitIgnoresManager.h"

#include <QPointer>
#include <QStringList>

class QPushButton;
class VLSettingsTableView;

// The patterns of one of the repository's pattern files as a settings table, read-only: a group
// row titled after the file's kind with "Open in Editor", then one row per pattern. Read again
// whenever it appears and whenever the repository's working tree is updated while it shows. A file
// that cannot be read shows no patterns.
class VLRepositoryIgnoresViewController : public VLAbstractRepositoryViewController {
    Q_OBJECT
public:
    explicit VLRepositoryIgnoresViewController(const std::shared_ptr<VLGitRepository>& repository,
                                               VLGitIgnoreEntriesMode ignoresType, QObject* parent = nullptr);

    VLGitIgnoreEntriesMode ignoresType() const { return m_ignoresType; }
    const QStringList& ignorePatterns() const { return m_ignorePatterns; }
    VLSettingsTableView* tableView() const;
    QPushButton* openInEditorButton() const;
    void openInEditor();
    void reloadPatterns();

    void repositoryDidUpdateWorkingTree(const Notification& notification) override;
    void repositoryDidUpdate(const Notification& notification) override;

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;

private:
    void reloadTable();

    VLGitIgnoreEntriesMode m_ignoresType;
    QStringList m_ignorePatterns;
    QPointer<VLSettingsTableView> m_tableView;
};
