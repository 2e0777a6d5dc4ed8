#pragma once

#include "VLAbstractRepositoryViewController.h"
#include "VLGitIgnoresManager.h"

#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

// The patterns of one of the repository's pattern files, read-only, under a group title with
// "Open in Editor"; read again whenever it appears and whenever the repository's working tree is
// updated while it shows. A file that cannot be read shows no patterns.
class VLRepositoryIgnoresViewController : public VLAbstractRepositoryViewController {
    Q_OBJECT
public:
    explicit VLRepositoryIgnoresViewController(const std::shared_ptr<VLGitRepository>& repository,
                                               VLGitIgnoreEntriesMode ignoresType, QObject* parent = nullptr);

    VLGitIgnoreEntriesMode ignoresType() const { return m_ignoresType; }
    const QStringList& ignorePatterns() const { return m_ignorePatterns; }
    QListWidget* tableView() const { return m_tableView; }
    QPushButton* openInEditorButton() const { return m_openInEditorButton; }
    void openInEditor();
    void reloadPatterns();

    void repositoryDidUpdateWorkingTree(const Notification& notification) override;
    void repositoryDidUpdate(const Notification& notification) override;

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;

private:
    VLGitIgnoreEntriesMode m_ignoresType;
    QStringList m_ignorePatterns;
    QListWidget* m_tableView = nullptr;
    QPushButton* m_openInEditorButton = nullptr;
};
