/*
 * Keeps one path string that typing, a folder pick and a proposal derived from the remote's URL
 * all write to, and from which the clone's destination URL is computed on request. A new remote
 * URL replaces the path only until the user has typed or picked something; from then on it changes
 * just the name that the menu and the folder choice use. Programmatic changes go through one
 * setter, which also updates the line edit, while typing writes the string directly. Both paths
 * emit the same change signal, so a listener can read the destination again.
 */
#include "VLCloneDestinationMenuController.h"

#include "KDFileDialog.h"
#include "VLCloneDirectoryManager.h"
#include "VLGitRemoteURL.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLCloneDestinationMenuController", source);
}

// The slash in the test keeps sibling folders whole: with the home folder /home/me, /home/me/src
// becomes ~/src, but /home/me2/src stays as it is.
QString tildeAbbreviated(const QString& path)
{
    const QString home = QDir::homePath();
    if (path == home || path.startsWith(home + QLatin1Char('/')))
        return QLatin1Char('~') + path.mid(home.size());
    return path;
}

} // namespace

VLCloneDestinationMenuController::VLCloneDestinationMenuController(QObject* parent)
    : QObject(parent)
{
}

// The field starts with the current path, so a remote URL or destination set before the row exists
// still shows. The row has no parent here; the caller has to put it in a layout or widget that
// takes it over.
QLayout* VLCloneDestinationMenuController::makeRow()
{
    auto* row = new QHBoxLayout;
    m_field = new QLineEdit(m_destinationPath);
    m_field->setObjectName(QStringLiteral("destinationField"));
    // Room for a folder path under the home folder.
    m_field->setMinimumWidth(320);
    // textEdited fires for the user's typing but not for setText, so a proposal written by
    // setDestinationPath does not count as the user's choice.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& path) {
        m_destinationPath = path;
        m_userSelected = true;
        Q_EMIT cloneDestinationURLDidChange();
    });
    row->addWidget(m_field, 1);
    auto* choose = new QPushButton(text("Choose…"));
    choose->setObjectName(QStringLiteral("chooseDestinationButton"));
    // Return in the fields clones; it never opens this menu.
    choose->setAutoDefault(false);
    auto* menu = new QMenu(choose);
    menu->setObjectName(QStringLiteral("cloneDestinationMenu"));
    // Filled on each opening, so the entries follow the remote URL as it is at that moment.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { fillMenu(*menu); });
    choose->setMenu(menu);
    row->addWidget(choose);
    return row;
}

QString VLCloneDestinationMenuController::repositoryName() const
{
    return VLGitRemoteURL(m_remoteURL.trimmed()).repositoryName();
}

void VLCloneDestinationMenuController::setRemoteURL(const QString& remoteURL)
{
    m_remoteURL = remoteURL;
    if (m_userSelected)
        return;
    const QString name = repositoryName();
    // A URL that yields no name clears the path, so a proposal for an earlier remote does not
    // linger.
    setDestinationPath(name.isEmpty() ? QString()
                                      : VLCloneDirectoryManager()
                                            .proposedDefaultCloneDirectoryURLForRepositoryWithName(name)
                                            .toLocalFile());
}

QUrl VLCloneDestinationMenuController::cloneDestinationURL() const
{
    const QString path = m_destinationPath.trimmed();
    if (path.isEmpty())
        return {};
    // With the home folder /home/me, both ~/src/app and src/app give /home/me/src/app. An absolute
    // path keeps its root, and cleanPath then resolves dots: /srv/x/../app gives /srv/app.
    const QString absolute = path.startsWith(QLatin1String("~/")) ? QDir::home().filePath(path.mid(2))
                                                                  : QDir::home().absoluteFilePath(path);
    return QUrl::fromLocalFile(QDir::cleanPath(absolute));
}

void VLCloneDestinationMenuController::setCloneDestinationURL(const QUrl& url)
{
    // Set before the path changes, so a slot that calls setRemoteURL in answer to the signal no
    // longer replaces the pick.
    m_userSelected = true;
    setDestinationPath(url.toLocalFile());
}

void VLCloneDestinationMenuController::setDestinationPath(const QString& path)
{
    m_destinationPath = path;
    // The field is null until makeRow has run and again once the dialogue has destroyed it; the
    // path is kept either way.
    if (m_field)
        m_field->setText(path);
    Q_EMIT cloneDestinationURLDidChange();
}

void VLCloneDestinationMenuController::fillMenu(QMenu& menu)
{
    menu.clear();
    const VLCloneDirectoryManager directories;
    const QString name = repositoryName();
    QList<QUrl> entries;
    if (!name.isEmpty()) {
        entries << directories.proposedDefaultCloneDirectoryURLForRepositoryWithName(name);
        for (const QUrl& proposal : directories.proposedRecentCloneDirectoryURLsForRepositoryWithName(name))
            if (!entries.contains(proposal))
                entries << proposal;
    }
    for (const QUrl& entry : entries) {
        QAction* item = menu.addAction(tildeAbbreviated(entry.toLocalFile()));
        // The entry is captured by value, because the list is gone by the time the item is
        // clicked.
        connect(item, &QAction::triggered, this, [this, entry] { setCloneDestinationURL(entry); });
    }
    if (entries.isEmpty())
        menu.addAction(text("No destination selected"))->setEnabled(false);
    menu.addSeparator();
    connect(menu.addAction(text("Select Destination…")), &QAction::triggered, this,
            &VLCloneDestinationMenuController::selectCloneDirectory);
}

void VLCloneDestinationMenuController::selectCloneDirectory()
{
    // The panel opens in the folder that would hold the clone: for /home/me/src/app it starts in
    // /home/me/src.
    const QString start = m_destinationPath.isEmpty()
                              ? VLCloneDirectoryManager().defaultCloneDirectoryURL().toLocalFile()
                              : QFileInfo(m_destinationPath).path();
    const QString folder =
        KDFileDialog::chooseFolder(m_field ? m_field->window() : nullptr, text("Choose Destination"), start);
    if (folder.isEmpty())
        return;
    // A folder with something in it is where the clone goes, in a free folder of the repository's name.
    const QString name = repositoryName();
    const QUrl chosen = QUrl::fromLocalFile(QDir::cleanPath(folder));
    // Hidden and system entries count too, so a folder holding only .git is not taken as empty. An
    // empty folder, or any folder while the remote gives no name, becomes the destination itself.
    if (!name.isEmpty() &&
        !QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        setCloneDestinationURL(
            VLCloneDirectoryManager().proposedCloneDirectoryURLForRepositoryWithName(name, chosen));
    else
        setCloneDestinationURL(chosen);
}
