#include "VLApplicationStyle.h"

#include "VLLazyStandardIconEngine.h"

#include <QApplication>

VLApplicationStyle::VLApplicationStyle(const QString& baseStyleName)
    : QProxyStyle(baseStyleName)
{
}

QStyle* VLApplicationStyle::imageStyle()
{
    QStyle* style = QApplication::style();
    if (auto* applicationStyle = qobject_cast<VLApplicationStyle*>(style))
        return applicationStyle->baseStyle();
    return style;
}

QIcon VLApplicationStyle::standardIcon(StandardPixmap image, const QStyleOption* option,
                                       const QWidget* widget) const
{
    if (image == SP_ToolBarHorizontalExtensionButton || image == SP_ToolBarVerticalExtensionButton)
        return VLLazyStandardIconEngine::icon(image);
    return QProxyStyle::standardIcon(image, option, widget);
}
