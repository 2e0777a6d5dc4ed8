#pragma once

#include "KDWindowController.h"
#include "VLViewReferenceManager.h"

#include <QPointer>
#include <QUrl>
#include <memory>

class QLineEdit;
class QTabWidget;
class VLActivityTouchBarController;
class VLTouchBarStripView;
class VLRemoteActivityViewController;
class VLRepositoryActivityViewController;
class VLSearchController;
class VLServiceActivityViewController;

// The one Activity window (Window ▸ Activity): a page of the remote runs, one of the other
// repository operations' runs of every repository and one of the hosting services' runs. The window
// comes back at launch with the page it showed ("/remote", "/repository", "/service"). The search
// field above the pages searches the shown page, each page with its own scope and search; Find puts
// the cursor in it.
class VLActivityWindowController : public KDWindowController {
    Q_OBJECT
public:
    enum class ContentViewType { Remote = 0, Repository = 1, Services = 2 };

    VLActivityWindowController();
    ~VLActivityWindowController() override;

    // Made on first use; destroyed when the application ends, before QApplication itself goes.
    static VLActivityWindowController& sharedController();
    // Shows the window with the page it shows, in front ("showActivityWindow:").
    void showActivityWindow();
    void showRemoteActivities();
    void showRepositoryActivities();
    void showServiceActivities();
    // The page a view reference names; nothing for another URL.
    void showViewForViewReferenceURL(const QUrl& URL);
    QUrl viewReferenceURLForCurrentView() const;
    ContentViewType selectedContentViewType() const;

    VLRemoteActivityViewController& remoteActivityViewController() const { return *m_remoteActivities; }
    VLRepositoryActivityViewController& repositoryActivityViewController() const
    {
        return *m_repositoryActivities;
    }
    VLServiceActivityViewController& serviceActivityViewController() const { return *m_serviceActivities; }
    QTabWidget* pages() const;
    QLineEdit* searchField() const;
    VLSearchController& searchController() const { return *m_searchController; }
    // The bar of page segments, in the strip under the window's top while the user shows strips.
    VLActivityTouchBarController& touchBarController() const { return *m_touchBarController; }
    VLTouchBarStripView* touchBarStrip() const { return m_touchBarStrip; }
    // Find (Ctrl+F, "findInContext:"): the shown page's search takes the typing.
    void activateSearchField();

    // Saved and restored with the other windows.
    static void registerWindowRestoration();

private:
    void showPage(ContentViewType type);
    void activateShownPageSearch();
    void updateTouchBar();

    std::unique_ptr<VLRemoteActivityViewController> m_remoteActivities;
    std::unique_ptr<VLRepositoryActivityViewController> m_repositoryActivities;
    std::unique_ptr<VLServiceActivityViewController> m_serviceActivities;
    QPointer<QTabWidget> m_pages;
    QPointer<QLineEdit> m_searchField;
    std::unique_ptr<VLActivityTouchBarController> m_touchBarController;
    VLTouchBarStripView* m_touchBarStrip = nullptr; // owned by the window
    // Declared after the pages, so it goes first: it holds their scopes.
    std::unique_ptr<VLSearchController> m_searchController;
};
