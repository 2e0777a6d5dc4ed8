#pragma once

#include "NotificationCenter.h"
#include "VLQuickActionObjectActionPerforming.h"
#include "VLQuickActionObjectType.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>

class VLGitRemoteBranch;
class VLGitRepository;
class VLMainWindowController;

// The palette's side of one main window (its child): opens the palette over the window and runs a
// confirmed row's action through the window's navigation, the repository's commands or another
// controller. A performer knows the action names of one object type; a name it does not know, or
// a record of another type, does nothing, and what cannot be done beeps. Main thread only.
class VLQuickActionsController : public QObject, public VLQuickActionObjectActionPerforming {
    Q_OBJECT
public:
    using Performer =
        std::function<void(VLQuickActionsController& controller,
                           const std::shared_ptr<VLQuickActionObjectActionDescription>& actionDescription,
                           const std::shared_ptr<VLQuickActionObjectItem>& item)>;

    explicit VLQuickActionsController(VLMainWindowController& windowController);

    // The performer of an object type of an area above this one (themes); installed at start.
    static void registerPerformer(VLQuickActionObjectType type, Performer performer);

    // Shows the shared palette over the window, for its repository (none without one).
    void showQuickActions();
    void performActionWithDescription(
        const std::shared_ptr<VLQuickActionObjectActionDescription>& actionDescription,
        const std::shared_ptr<VLQuickActionObjectItem>& item) override;
    QString quickActionsIdentifier() const override;

    VLMainWindowController& windowController() const { return m_windowController; }
    // The system beep, the performers' only failure report.
    void beep();

Q_SIGNALS:
    void didBeep();

private:
    using Description = std::shared_ptr<VLQuickActionObjectActionDescription>;
    using Item = std::shared_ptr<VLQuickActionObjectItem>;

    void performAction(const QString& action, const Description& actionDescription, const Item& item);
    // Gives the keyboard to the place the window shows when an action took away the view that had it.
    void keepKeyboardInShownPlace();
    void performNavigationAction(const QString& action, const Item& item);
    void performTagAction(const QString& action, const Item& item);
    void performBranchAction(const QString& action, const Item& item);
    void performRemoteBranchAction(const QString& action, const Item& item);
    void createPullRequestFromRemoteBranch(const VLGitRemoteBranch& remoteBranch,
                                           const std::shared_ptr<VLGitRepository>& shown);
    void performCommitAction(const QString& action, const Item& item);
    void performStashAction(const QString& action, const Item& item);
    void performTreeEntryAction(const QString& action, const Item& item);
    void performSubmoduleAction(const QString& action, const Item& item);
    void performRemoteAction(const QString& action, const Item& item);
    void performUserProfileAction(const QString& action, const Item& item);

    std::shared_ptr<VLGitRepository> repository() const;
    QString repositoryUUID() const;
    // A repository command an area installed, with the sender's value (a revision, a list of
    // them); a beep when no area installed it or it cannot run now.
    void performRepositoryCommand(const QString& action, const QVariant& value);
    // Puts the text on the clipboard and says so.
    void copy(const QString& text, const QString& title, const QString& notifiedText);

    VLMainWindowController& m_windowController;
    // The Quick Open switch of the preferences, which the window's Quick Open items follow.
    ObserverToken m_quickOpenSwitchObserver;
};
