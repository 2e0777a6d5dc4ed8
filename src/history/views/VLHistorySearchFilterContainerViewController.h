#pragma once

#include "NotificationCenter.h"
#include "VLHistorySearchFilterViewController.h"
#include "VLSearchToken.h"
#include "VLViewController.h"

#include <memory>
#include <vector>

class QLabel;
class QToolButton;
class QVBoxLayout;
class VLSearchScopeConfiguration;

// Told after every rebuild of the filter bars.
class VLHistorySearchFilterContainerViewControllerDelegate {
public:
    virtual ~VLHistorySearchFilterContainerViewControllerDelegate() = default;
    virtual void filterContainerViewControllerDidUpdate() = 0;
};

// The History's filter area over its list, showing the History scope's tokens: nothing for no token
// or one empty one; for one token a 30-pixel line naming it ("Message: 'fix'") with buttons that
// remove it or add another; for two or more one bar per token, date tokens sharing one bar. It
// keeps no tokens of its own: every edit goes to the search manager, and every announcement (of
// any scope) brings the scope's tokens back. The list lets it show only once it has loaded for
// the tokens, so that the bars never stand over rows of an older search. Main thread.
class VLHistorySearchFilterContainerViewController : public VLViewController,
                                                     private VLHistorySearchFilterViewControllerDelegate {
    Q_OBJECT
public:
    // Height of the one-token line.
    static constexpr int InfoViewHeight = 30;

    VLHistorySearchFilterContainerViewController(std::shared_ptr<VLSearchScopeConfiguration> configuration,
                                                 QObject* parent = nullptr);
    ~VLHistorySearchFilterContainerViewController() override;

    void setDelegate(VLHistorySearchFilterContainerViewControllerDelegate* delegate)
    {
        m_delegate = delegate;
    }
    void showView();
    // Only while the scope holds fewer than two tokens and no new bar waits for the focus.
    void hideView();
    void update() override;

    const QList<VLSearchToken>& searchTokens() const { return m_searchTokens; }
    QList<VLHistorySearchFilterViewController*> filterViewControllers() const;
    VLHistorySearchFilterViewController* filterViewControllerForToken(const VLSearchToken& token) const;
    // The line's text, "Message: 'fix'".
    QString infoViewLabel() const;
    QWidget* infoContainerView() const { return m_infoContainerView; }
    QToolButton* infoAddButton() const { return m_addButton; }
    QToolButton* infoRemoveButton() const { return m_removeButton; }

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;

private:
    void filterViewControllerWillAddNewSearchToken() override;
    void searchTokensDidUpdate();
    void updateFilterViews();
    void insertFilterViewForToken(const VLSearchToken& token, qsizetype index);
    void removeFilterView(VLHistorySearchFilterViewController* controller);
    bool hasTokenForFilterViewController(const VLHistorySearchFilterViewController& controller) const;

    std::shared_ptr<VLSearchScopeConfiguration> m_configuration;
    VLHistorySearchFilterContainerViewControllerDelegate* m_delegate = nullptr;
    QList<VLSearchToken> m_searchTokens;
    std::vector<std::unique_ptr<VLHistorySearchFilterViewController>> m_filterViewControllers;
    bool m_canShowView = false;
    bool m_shouldChangeFirstResponder = false;
    bool m_updating = false;
    QWidget* m_infoContainerView = nullptr;
    QLabel* m_infoLabel = nullptr;
    QToolButton* m_removeButton = nullptr;
    QToolButton* m_addButton = nullptr;
    QVBoxLayout* m_stackView = nullptr;
    ObserverToken m_searchObserver;
};
