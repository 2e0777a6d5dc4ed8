#pragma once

#include "KDViewController.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <functional>

class QPropertyAnimation;
class QStackedWidget;

// The preferences' seven panes, made once and kept, one shown at a time. Switching resizes the
// window to the incoming pane's height in 0.2 s, its top edge kept, the content hidden meanwhile.
class UserPreferencesTabViewController : public KDViewController {
    Q_OBJECT
public:
    static constexpr int defaultTabWidth = 750;

    struct Tab {
        QString identifier;
        QString label;
        QString imageName; // shipped, where the desktop's icon theme has no themeIconName
        QString themeIconName;
        int height = 0;
        KDViewController* paneViewController = nullptr;
    };

    explicit UserPreferencesTabViewController(QObject* parent = nullptr);

    const QList<Tab>& tabs() const { return m_tabs; }
    int selectedTabIndex() const { return m_selectedTabIndex; }
    // The window follows at once while it is not shown.
    void setSelectedTabIndex(int index);
    // Told the selected label after each switch.
    std::function<void(const QString& label)> didSelectTab;

protected:
    QWidget* loadView() override;

private:
    void transitionToTab(int index);
    // The pane's size, or as much of its height as the window's screen has room for, with a scroll bar.
    QSize shownSize(int paneHeight);

    QList<Tab> m_tabs;
    QPointer<QStackedWidget> m_stack;
    QPointer<QPropertyAnimation> m_transition;
    int m_selectedTabIndex = -1;
};
