/*
 * Turns a list of theme file URLs into plain text and shows it in an InvalidThemesInfoView, which
 * loadView() creates as this controller's view.
 */
#include "UserPreferencesThemesInvalidThemesPopoverViewController.h"

#include "InvalidThemesInfoView.h"

#include <QPlainTextEdit>

UserPreferencesThemesInvalidThemesPopoverViewController::
    UserPreferencesThemesInvalidThemesPopoverViewController(QObject* parent)
    : KDViewController(parent)
{
}

QWidget* UserPreferencesThemesInvalidThemesPopoverViewController::loadView()
{
    return new InvalidThemesInfoView;
}

InvalidThemesInfoView* UserPreferencesThemesInvalidThemesPopoverViewController::infoView()
{
    // The cast is unchecked and holds because loadView() makes this very type; change the two
    // together.
    return static_cast<InvalidThemesInfoView*>(view());
}

QString UserPreferencesThemesInvalidThemesPopoverViewController::invalidThemesText(const QList<QUrl>& urls)
{
    QStringList names;
    for (const QUrl& url : urls)
        names.append(url.fileName());
    // Only file names are shown, without their folders: two URLs ending in A.veltotheme and
    // B.veltotheme give two lines below the sentence.
    return QStringLiteral(
               "The following theme files could not be loaded: each is damaged or cut off, or its name "
               "or identifier is incorrect or already another theme's:") +
           QStringLiteral("\n\n") + names.join(QLatin1Char('\n'));
}

void UserPreferencesThemesInvalidThemesPopoverViewController::setInvalidThemeURLs(const QList<QUrl>& urls)
{
    // Replaces the whole text, so names from an earlier load do not pile up.
    infoView()->textView()->setPlainText(invalidThemesText(urls));
}
