#include "VLPathControl.h"

#include "KDLayoutAdditions.h"
#include "KDMenu.h"
#include "VLSingleLineText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

VLPathControl::VLPathControl(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(2);
}

const QUrl& VLPathControl::baseURL()
{
    static const QUrl url(QStringLiteral("pathcontrol://nav/"));
    return url;
}

void VLPathControl::setURL(const QUrl& url)
{
    m_url = url;
    rebuild();
}

QString VLPathControl::titleOfItemAtIndex(int index) const
{
    return index >= 0 && index < m_titles.size() ? m_titles[index] : QString();
}

void VLPathControl::activatePathComponentAtIndex(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    m_activeIndex = index;
    updateActiveItem();
}

void VLPathControl::activateLastPathComponent()
{
    activatePathComponentAtIndex(int(m_items.size()) - 1);
}

void VLPathControl::deactivateActivePathComponent()
{
    m_activeIndex = -1;
    updateActiveItem();
}

void VLPathControl::rebuild()
{
    KDRemoveAllLayoutItems(m_layout, true);
    m_items.clear();
    m_titles.clear();
    m_activeIndex = -1;
    // Split the encoded path, so that an encoded '/' inside a component does not split it.
    const QStringList components = m_url.path(QUrl::FullyEncoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int index = 0; index < components.size(); ++index) {
        if (index > 0) {
            auto* divider = new QLabel(QStringLiteral("›"), this);
            m_layout->addWidget(divider);
            divider->show();
        }
        auto* item = new QToolButton(this);
        item->setAutoRaise(true);
        item->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        QString title = QUrl::fromPercentEncoding(components[index].toUtf8());
        QIcon image;
        if (m_delegate) {
            title = m_delegate->pathControlTitleForComponentAtIndex(*this, index).value_or(title);
            image = m_delegate->pathControlImageForComponentAtIndex(*this, index);
        }
        // A repository's or branch's '&' is text, not the mark of a shortcut letter; a line break
        // of a folder name would make the bar two lines high.
        const QString line = VLSingleLineText::fromText(title);
        // A long name is cut in its middle, whole in its tool tip: a path bar as wide as a
        // 200-letter file name widened the window past the screen.
        const QString shown =
            item->fontMetrics().elidedText(line, Qt::ElideMiddle, item->fontMetrics().averageCharWidth() * 48);
        item->setText(KDMenuItemTitle(shown));
        if (shown != line)
            item->setToolTip(line);
        m_titles << line;
        item->setIcon(image);
        connect(item, &QToolButton::clicked, this, [this, index] {
            if (m_delegate)
                m_delegate->pathControlDidSelectComponentAtIndex(*this, index);
        });
        m_layout->addWidget(item);
        // A child added to a shown widget would otherwise wait for a later turn of the event
        // loop, and a paint in between (the window's first) would show an empty path.
        item->show();
        m_items << item;
    }
    m_layout->addStretch();
}

void VLPathControl::updateActiveItem()
{
    for (int index = 0; index < m_items.size(); ++index) {
        QFont font = m_items[index]->font();
        font.setBold(index == m_activeIndex);
        m_items[index]->setFont(font);
    }
}
