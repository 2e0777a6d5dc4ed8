#pragma once

#include "VLGitCommit.h"
#include "VLMenuGenerator.h"

#include <QStringList>

class KDResponder;
class QWidget;

// The context menu of commits in the history list. Each item names its command as its
// objectName ("checkout:") and carries what it acts on; choosing it sends the command up the
// responder chain of the window, and the menu enables only what someone there answers.
class VLHistoryMenuGenerator : public VLMenuGenerator {
    Q_OBJECT
public:
    // The window whose responders perform and validate the items; the list's own commands go to
    // `list` first, wherever the focus is (not owned, outlives the generator).
    explicit VLHistoryMenuGenerator(QWidget* window, KDResponder* list = nullptr);

    // The list shows the current branch: only then are the rewriting commands offered.
    void setHead(bool head) { m_head = head; }
    bool isHead() const { return m_head; }
    // In the list's order.
    void setCommits(const QList<VLGitCommit>& commits) { m_commits = commits; }
    void setBehindCommitHashes(const QStringList& hashes) { m_behindCommitHashes = hashes; }
    // The commits HEAD holds, never picked onto it; none for an unborn HEAD.
    void setHeadCommitHashes(const QStringList& hashes) { m_headCommitHashes = hashes; }
    bool commitIsBehind(const VLGitCommit& commit) const;
    bool commitsAreBehind(const QList<VLGitCommit>& commits) const;
    // Enables each item as the responder chain answers.
    void validateMenuItems();
    // Alternates (quick save, the other comparison order) replace their items while Alt is held
    // as the menu opens.
    void showAlternates(bool showsAlternates);

    static QString copyCommitHashMenuItemTitle(qsizetype count);

protected:
    void makeMenuItems() override;

private:
    void makeMenuForCommit(const VLGitCommit& commit);
    void makeMenuForCommits(const QList<VLGitCommit>& commits);
    QAction* addCommand(const QString& title, const QString& action, const QVariant& representedObject);
    void addDisabledItem(const QString& title);
    // The command, or its title disabled when the commits are not all on the branch.
    void addBranchCommand(bool isOnBranch, const QString& title, const QString& action,
                          const QVariant& representedObject);
    void addAlternate(QAction* item);

    // The list when it answers the command, else the window's responder chain.
    KDResponder* targetForAction(const QString& action) const;

    QWidget* m_window;
    KDResponder* m_list;
    bool m_head = false;
    QList<VLGitCommit> m_commits;
    QStringList m_behindCommitHashes;
    QStringList m_headCommitHashes;
};
