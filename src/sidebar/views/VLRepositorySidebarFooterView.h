#pragma once

#include <QWidget>
#include <functional>

class QToolButton;

// The foot of the sidebar: the remote activity list, and below it a bar with the add button's menu
// (a branch, a tag, a remote, a submodule) and the button that shows or hides the list.
class VLRepositorySidebarFooterView : public QWidget {
    Q_OBJECT
public:
    // The add menu's entries are on only while the window has a repository.
    VLRepositorySidebarFooterView(std::function<bool()> hasRepository, QWidget* parent);

    // Replaces the list shown above the bar.
    void setActivityView(QWidget* view);
    QToolButton* addButton() const { return m_addButton; }
    QToolButton* activityButton() const { return m_activityButton; }
    bool isActivityViewExpanded() const { return m_activityViewExpanded; }
    void toggleActivityView();
    void setActivityViewExpanded(bool isExpanded);

private:
    QWidget* makeActionBar();
    void validateAddMenu();

    std::function<bool()> m_hasRepository;
    QWidget* m_activityContainer = nullptr;
    QToolButton* m_addButton = nullptr;
    QToolButton* m_activityButton = nullptr;
    bool m_activityViewExpanded = true;
};
