#pragma once

#include "VLAbstractRepositoryViewController.h"
#include "VLContentViewArguments.h"
#include "VLNavigationComponent.h"

class VLNavigationController;
class VLTouchBarController;
class VLUndoController;

// Base of the views a window navigates to: a navigation component of the kind it was made for,
// whose URL and path follow from its repository and arguments. It registers with its window's
// navigation controller each time it is shown, and reloads it when its arguments change.
class VLNavigableViewController : public VLAbstractRepositoryViewController, public VLNavigationComponent {
    Q_OBJECT
public:
    explicit VLNavigableViewController(const QString& navigationIdentifier, QObject* parent = nullptr);

    QString navigationIdentifier() const override { return m_navigationIdentifier; }
    QUrl navigationURL() const override;
    std::optional<QList<VLNavigationPathComponent>> navigationPathComponents() const override;
    // The window's title and subtitle while this view is shown; an empty title leaves the window's
    // title as it is. A view that knows more (counts, the refs shown) gives its own.
    virtual QString windowTitle() const;
    virtual QString windowSubtitle() const;
    // The repositories manager selects the bookmark (and answers whether it is shown); the window
    // asks through this, being below that area. Other views have no bookmarks.
    virtual bool showBookmarkWithID(const QString& bookmarkIdentifier);
    // The services view shows the account's page of that navigation identifier (and answers
    // whether it could); the window asks through this, being below that area. Other views have
    // no accounts.
    virtual bool showServicesPage(const QString& navigationIdentifier, const QString& accountUUID);
    // The bar this view adds to its window's Touch Bar strip while it is shown; none by default.
    virtual VLTouchBarController* contentTouchBarController() { return nullptr; }
    // The Edit menu's steps of a view that shows no repository (a repository's are its own); the
    // repositories manager has its own, the window asking through this, being below that area.
    virtual VLUndoController* undoController() const { return nullptr; }
    // A commit message from elsewhere for the working copy's composer, which the window reaches
    // through this, being below that area; an empty message only focuses the composer. Other
    // views have no composer.
    virtual void updateComposeCommitMessage(const QString& message);
    // History selects the commit (loading pages until it comes); the window reaches it through
    // this, being below that area. Other views list no commits.
    virtual void showRevision(const QString& revision);
    // Whether a commit's changes are on screen, for Expand All and Collapse All Diffs to act on;
    // the views that show them say so.
    virtual bool showsChangeset() const { return false; }
    // A view of several tabs shows that one (the settings show Ignores for the working copy's
    // menu, which lies below them); others have none.
    virtual void showContentViewWithIndex(int index) { Q_UNUSED(index) }
    // Asks the window that shows this view, if any, for its title again.
    void invalidateWindowTitle();

    const VLContentViewArguments& arguments() const { return m_arguments; }
    void setArguments(const VLContentViewArguments& arguments);
    // After new arguments arrived; views that show them follow here.
    virtual void argumentsDidChange() {}
    // Shows what the arguments name again where the view went on to other things by itself (History
    // after its ref menu); the window asks when the sidebar row the view stands for is clicked again.
    virtual void returnToArguments() {}
    // The window's navigation controller, or null.
    std::shared_ptr<VLNavigationController> navigationController();
    // Registers this view with the window's navigation controller when the view is shown.
    void registerWithNavigationController();
    // The head branch shows in the path, and while a rebase detaches HEAD the branch it rewrites,
    // which the working tree's merge status tells.
    void repositoryDidUpdateBranches(const Notification& notification) override;
    void repositoryDidUpdateWorkingTree(const Notification& notification) override;

protected:
    void viewDidAppear() override;

private:
    QString m_navigationIdentifier;
    VLContentViewArguments m_arguments;
};
