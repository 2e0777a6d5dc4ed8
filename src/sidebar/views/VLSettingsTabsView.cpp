/*
 * Keeps an exclusive row of tab buttons above a stack that holds at most one page. A click goes
 * out as contentViewSelectionDidChange with the tab's index, and the stack changes once the owner
 * answers with displayContentView. Button and page are therefore set apart from each other, and
 * setCurrentIndex alone leaves the old page in place.
 */
#include "VLSettingsTabsView.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

VLSettingsTabsView::VLSettingsTabsView(const QStringList& tabTitles, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("settingsHeader"));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(20, 10, 20, 6);
    m_title = new QLabel(header);
    m_title->setObjectName(QStringLiteral("settingsTitle"));
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    m_title->setFont(titleFont);
    headerLayout->addWidget(m_title);
    headerLayout->addStretch(1);
    m_switch = new QButtonGroup(this);
    m_switch->setExclusive(true);
    for (int index = 0; index < tabTitles.size(); ++index) {
        auto* button = new QToolButton(header);
        button->setText(tabTitles.at(index));
        button->setObjectName(QStringLiteral("tab.") + tabTitles.at(index));
        button->setCheckable(true);
        button->setAutoRaise(true);
        // The button's id is its position in tabTitles, so checkedId, button() and idClicked all
        // speak in tab indexes.
        m_switch->addButton(button, index);
        headerLayout->addWidget(button);
    }
    // With the equal stretch before the buttons, this centres them in the space right of the
    // title.
    headerLayout->addStretch(1);
    layout->addWidget(header);
    m_content = new QStackedWidget(this);
    m_content->setObjectName(QStringLiteral("contentView"));
    layout->addWidget(m_content, 1);
    connect(m_switch, &QButtonGroup::idClicked, this, &VLSettingsTabsView::contentViewSelectionDidChange);
}

void VLSettingsTabsView::setTitle(const QString& title)
{
    m_title->setText(title);
}

int VLSettingsTabsView::currentIndex() const
{
    // Gives -1 while no tab is checked, as after construction.
    return m_switch->checkedId();
}

void VLSettingsTabsView::setCurrentIndex(int index)
{
    // An index without a button is ignored. Checking in code does not emit idClicked, so the owner
    // is not called back.
    if (QAbstractButton* button = m_switch->button(index))
        button->setChecked(true);
}

void VLSettingsTabsView::displayContentView(QWidget* page)
{
    // Showing the same page again must not hide and show it, which would stop and restart its
    // listening.
    if (page && m_content->currentWidget() == page)
        return;
    // A page that is not shown is hidden, so that it stops listening until it shows again.
    while (m_content->count() > 0) {
        QWidget* shown = m_content->widget(0);
        m_content->removeWidget(shown);
        shown->hide();
        // removeWidget leaves the page a child of the stack. Without a parent it outlives this
        // view, and its owner has to keep and delete it.
        shown->setParent(nullptr);
    }
    if (page) {
        m_content->addWidget(page);
        page->show();
    }
}

QWidget* VLSettingsTabsView::displayedContentView() const
{
    return m_content->currentWidget();
}

QToolButton* VLSettingsTabsView::tabButton(int index) const
{
    return qobject_cast<QToolButton*>(m_switch->button(index));
}
