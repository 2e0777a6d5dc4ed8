#include "VLLazyStandardIconEngine.h"

#include <QApplication>
#include <QPainter>

VLLazyStandardIconEngine::VLLazyStandardIconEngine(QStyle::StandardPixmap image)
    : m_image(image)
{
}

QIcon VLLazyStandardIconEngine::icon(QStyle::StandardPixmap image)
{
    return QIcon(new VLLazyStandardIconEngine(image));
}

const QIcon& VLLazyStandardIconEngine::styleIcon()
{
    if (!m_loaded) {
        m_icon = QApplication::style()->standardIcon(m_image);
        m_loaded = true;
    }
    return m_icon;
}

void VLLazyStandardIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                                     QIcon::State state)
{
    styleIcon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize VLLazyStandardIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return styleIcon().actualSize(size, mode, state);
}

QPixmap VLLazyStandardIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return styleIcon().pixmap(size, mode, state);
}

QPixmap VLLazyStandardIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                               qreal scale)
{
    return styleIcon().pixmap(size, scale, mode, state);
}

QList<QSize> VLLazyStandardIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return styleIcon().availableSizes(mode, state);
}

QString VLLazyStandardIconEngine::key() const
{
    return QStringLiteral("VLLazyStandardIconEngine");
}

QIconEngine* VLLazyStandardIconEngine::clone() const
{
    return new VLLazyStandardIconEngine(m_image);
}

// The style has an image for every standard one it is asked for here.
bool VLLazyStandardIconEngine::isNull()
{
    return false;
}
