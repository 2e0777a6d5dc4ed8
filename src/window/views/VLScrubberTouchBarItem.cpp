/*
 * Holds the titles and the selected index of a Touch Bar scrubber, pulling titles from the
 * delegate and telling views of changes through signals. Programmatic selection and user clicks
 * share `setSelectedIndex`, but only clicks reach the delegate.
 */
#include "VLScrubberTouchBarItem.h"

#include "VLScrubberTouchBarItemDelegate.h"
#include "VLTouchBarScrubberView.h"

VLScrubberTouchBarItem::VLScrubberTouchBarItem(const QString& identifier, QObject* parent)
    : VLTouchBarItem(identifier, QString(), QIcon(), QString(), nullptr, parent)
{
    // It sends no command, so nothing in the responder chain would enable it.
    setValidated(false);
}

void VLScrubberTouchBarItem::reloadData()
{
    m_titles.clear();
    const int count = m_delegate ? m_delegate->numberOfItemsForScrubber(*this) : 0;
    for (int index = 0; index < count; ++index)
        m_titles.append(m_delegate->scrubberTitleForItemAtIndex(*this, index));
    // With index 3 selected and three items left, the selection drops to -1. Only `dataDidReload`
    // reports this, not `selectionDidChange`.
    if (m_selectedIndex >= count)
        m_selectedIndex = -1;
    Q_EMIT dataDidReload();
}

void VLScrubberTouchBarItem::setSelectedIndex(int index)
{
    // An index out of range clears the selection.
    const int selected = index >= 0 && index < m_titles.size() ? index : -1;
    if (selected == m_selectedIndex)
        return;
    m_selectedIndex = selected;
    Q_EMIT selectionDidChange();
}

void VLScrubberTouchBarItem::scrollItemToCentre(int index)
{
    if (index >= 0 && index < m_titles.size())
        Q_EMIT scrollToItemRequested(index);
}

void VLScrubberTouchBarItem::selectItemByUser(int index)
{
    if (index < 0 || index >= m_titles.size())
        return;
    // Selecting first lets the delegate read the new index; it is told even when the item was
    // already selected.
    setSelectedIndex(index);
    if (m_delegate)
        m_delegate->scrubberDidSelectItemAtIndex(*this, index);
}

QWidget* VLScrubberTouchBarItem::makeView(QWidget* parent)
{
    return new VLTouchBarScrubberView(*this, parent);
}
