#pragma once

#include "VLNavigableViewController.h"

#include <memory>

class QSplitter;
class QStackedWidget;
class VLBookmark;
class VLBookmarksDetailViewController;
class VLBookmarksEmptySelectionViewController;
class VLBookmarksSidebarViewController;
class VLBookmarksTouchBarController;
class VLEmptyViewController;

// Which pane the repositories manager shows beside its outline.
enum class VLBookmarksDetailViewType : qint64 { None = 0, Empty = 1, Detail = 2, MultipleSelection = 3 };

// The repositories manager, a main window's content: the bookmark outline on the left and, by its
// selection, the empty pane (nothing or one group selected, with its commands to add repositories),
// the detail pane of one repository bookmark, or the multiple-selection pane.
class VLBookmarksViewController : public VLNavigableViewController {
    Q_OBJECT
public:
    explicit VLBookmarksViewController(QObject* parent = nullptr);
    ~VLBookmarksViewController() override;
    // Main windows show this view for "mainView.Bookmarks".
    static void registerContentViewControllerFactory();

    VLBookmarksSidebarViewController& sidebarViewController() const { return *m_sidebarViewController; }
    VLBookmarksDetailViewController& detailViewController() const { return *m_detailViewController; }
    VLBookmarksEmptySelectionViewController& emptySelectionViewController() const
    {
        return *m_emptySelectionViewController;
    }
    VLEmptyViewController& multipleSelectionViewController() const
    {
        return *m_multipleSelectionViewController;
    }
    VLBookmarksDetailViewType detailViewType() const { return m_detailViewType; }
    // The group new bookmarks of the empty pane go into; null: the root.
    const std::shared_ptr<VLBookmark>& emptySelectionParentBookmark() const;

    // Selects the bookmark with that identifier and shows it; false when there is none.
    bool showBookmarkWithID(const QString& bookmarkIdentifier) override;
    VLTouchBarController* contentTouchBarController() override;
    VLUndoController* undoController() const override;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    void registerCommands();

    std::unique_ptr<VLBookmarksSidebarViewController> m_sidebarViewController;
    std::unique_ptr<VLBookmarksDetailViewController> m_detailViewController;
    std::unique_ptr<VLBookmarksEmptySelectionViewController> m_emptySelectionViewController;
    std::unique_ptr<VLEmptyViewController> m_multipleSelectionViewController;
    std::unique_ptr<VLBookmarksTouchBarController> m_touchBarController;
    QSplitter* m_splitter = nullptr;
    QStackedWidget* m_contentStack = nullptr;
    VLBookmarksDetailViewType m_detailViewType = VLBookmarksDetailViewType::None;
    bool m_hasAppeared = false;
};
