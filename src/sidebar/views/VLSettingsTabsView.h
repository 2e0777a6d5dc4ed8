#pragma once

#include <QWidget>

class QButtonGroup;
class QLabel;
class QStackedWidget;
class QToolButton;

// The frame of a tabbed settings view: a header with a title and one switch segment per tab
// (named "tab.<title>"), over the area that shows the chosen tab's page. Pages are handed in
// when first chosen; the owner makes them.
class VLSettingsTabsView : public QWidget {
    Q_OBJECT
public:
    VLSettingsTabsView(const QStringList& tabTitles, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    int currentIndex() const;
    // Marks the segment without telling; the owner shows the page.
    void setCurrentIndex(int index);
    // Shows the page in the content area; an empty page empties it.
    void displayContentView(QWidget* page);
    QWidget* displayedContentView() const;
    QToolButton* tabButton(int index) const;

Q_SIGNALS:
    // The user chose another tab.
    void contentViewSelectionDidChange(int index);

private:
    QLabel* m_title = nullptr;
    QButtonGroup* m_switch = nullptr;
    QStackedWidget* m_content = nullptr;
};
