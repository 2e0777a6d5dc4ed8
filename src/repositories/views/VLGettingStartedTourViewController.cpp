/*
 * Shows one rich-text label whose two links open outside the application. The addresses are static
 * and shared, and are put into the text when the content is built, so setResourceURLs() has to run
 * before that.
 */
#include "VLGettingStartedTourViewController.h"

#include <QLabel>

namespace {
QUrl& quickStartURL()
{
    static QUrl url;
    return url;
}
QUrl& helpURL()
{
    static QUrl url;
    return url;
}
} // namespace

VLGettingStartedTourViewController::VLGettingStartedTourViewController(QObject* parent)
    : VLGettingStartedDetailController(tr("Ready to Go"), parent)
{
}

void VLGettingStartedTourViewController::setResourceURLs(const QUrl& quickStart, const QUrl& help)
{
    quickStartURL() = quickStart;
    helpURL() = help;
}

QWidget* VLGettingStartedTourViewController::loadContentView()
{
    // Escaping keeps an ampersand or quote in an address from breaking the attribute. Both
    // addresses go into a single arg() call, which replaces in one pass: percent signs in the
    // first address are not mistaken for a place marker.
    auto* text = new QLabel(tr("Check out our <a href=\"%1\">quick start guide</a> and the <a href=\"%2\">help "
                               "section</a><br>for tons of helpful resources!")
                                .arg(quickStartURL().toString(QUrl::FullyEncoded).toHtmlEscaped(),
                                     helpURL().toString(QUrl::FullyEncoded).toHtmlEscaped()));
    text->setObjectName(QStringLiteral("tourText"));
    text->setTextFormat(Qt::RichText);
    text->setOpenExternalLinks(true);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return text;
}
