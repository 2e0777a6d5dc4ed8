/*
 * Keeps a submodule destination as a path relative to the working folder and shows it on a tool
 * button whose menu leads to a folder panel. A path set by the caller and the panel's answer both
 * end in update(), which writes the button's text. Two paths are held: the current one, which may
 * name no folder while it is being typed, and the last one that did name a folder, which a
 * cancelled or refused choice restores.
 */
#include "VLSubmodulePathSelectionController.h"

#include "KDFileDialog.h"
#include "VLGitRepository.h"
#include "VLSubmoduleDestinationInputValidator.h"
#include "VLSubmodulePathSelectionMenuGenerator.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QToolButton>

VLSubmodulePathSelectionController::VLSubmodulePathSelectionController(std::shared_ptr<VLGitRepository> repository,
                                                                       QObject* parent)
    : QObject(parent)
    , m_repository(std::move(repository))
    , m_menuGenerator(std::make_unique<VLSubmodulePathSelectionMenuGenerator>())
{
}

VLSubmodulePathSelectionController::~VLSubmodulePathSelectionController() = default;

QToolButton* VLSubmodulePathSelectionController::popUpButton(QWidget* parent)
{
    // While the button lives, the first call has settled its parent and the one passed here is
    // ignored.
    if (m_popUpButton)
        return m_popUpButton;
    m_popUpButton = new QToolButton(parent);
    m_popUpButton->setObjectName(QStringLiteral("submoduleDestinationPopUp"));
    m_popUpButton->setPopupMode(QToolButton::InstantPopup);
    m_popUpButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QMenu* menu = m_menuGenerator->menu();
    m_popUpButton->setMenu(menu);
    // The folder is looked up at each opening, because it may have been made or removed on disk
    // since the path was set.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        m_menuGenerator->setDestinationURL(destinationFileURL());
        m_menuGenerator->update();
    });
    // No item acts by itself: any choice opens the panel, after the menu has closed.
    connect(menu, &QMenu::triggered, this, [this] {
        QMetaObject::invokeMethod(this, [this] { selectDestinationFolder(); }, Qt::QueuedConnection);
    });
    update();
    return m_popUpButton;
}

void VLSubmodulePathSelectionController::setDestinationPath(const QString& path)
{
    m_destinationPath = path;
    // A path naming no folder becomes current but is not remembered: after "libs/zip" was set and
    // "libs/zi" typed, a cancelled panel brings back "libs/zip".
    if (destinationFileURL().isValid())
        m_lastValidDestinationPath = path;
    update();
}

QUrl VLSubmodulePathSelectionController::destinationFileURL() const
{
    // An empty path would resolve to the working folder itself, which must not count as a
    // destination.
    if (!m_repository || m_destinationPath.isEmpty())
        return {};
    const QFileInfo folder(QDir(m_repository->fileURL().toLocalFile()).filePath(m_destinationPath));
    return folder.isDir() ? QUrl::fromLocalFile(folder.absoluteFilePath()) : QUrl();
}

void VLSubmodulePathSelectionController::update()
{
    if (!m_popUpButton)
        return;
    const QUrl folder = destinationFileURL();
    m_popUpButton->setText(folder.isValid() ? QFileInfo(folder.toLocalFile()).fileName() : tr("None Selected"));
}

void VLSubmodulePathSelectionController::selectDestinationFolder()
{
    if (!m_repository)
        return;
    const QUrl folder = destinationFileURL();
    auto* panel =
        new KDFileDialog(m_popUpButton ? m_popUpButton->window() : nullptr, tr("Select Destination"),
                         folder.isValid() ? folder.toLocalFile() : m_repository->fileURL().toLocalFile());
    panel->setObjectName(QStringLiteral("submoduleDestinationPanel"));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setFileMode(QFileDialog::Directory);
    panel->setOption(QFileDialog::ShowDirsOnly);
    panel->setOption(QFileDialog::DontUseNativeDialog);
    panel->setLabelText(QFileDialog::Accept, tr("Select"));
    panel->setWindowModality(Qt::WindowModal);
    // The panel's parent is the window, so it can outlive this controller; the guard is null then
    // and the answer is dropped.
    const QPointer<VLSubmodulePathSelectionController> guard(this);
    connect(panel, &QFileDialog::finished, panel, [guard, panel](int result) {
        if (!guard)
            return;
        const QStringList chosen = panel->selectedFiles();
        guard->folderPanelDidEnd(result == QDialog::Accepted && !chosen.isEmpty() ? std::optional(chosen.first())
                                                                                  : std::nullopt);
    });
    panel->open();
}

void VLSubmodulePathSelectionController::folderPanelDidEnd(const std::optional<QString>& folder)
{
    if (!folder) {
        m_destinationPath = m_lastValidDestinationPath;
        update();
        return;
    }
    // A chosen folder needs a repository, read here without a test: selectDestinationFolder()
    // opens no panel without one.
    VLSubmoduleDestinationInputValidator validator(m_repository->fileURL());
    validator.setDestinationURL(QUrl::fromLocalFile(*folder));
    ErrorPtr error;
    if (!validator.validate(&error)) {
        m_destinationPath = m_lastValidDestinationPath;
        update();
        Q_EMIT destinationRefused(error ? error->localizedFailureReason() : QString());
        return;
    }
    // Links are resolved on both sides, or the relative path could climb out of the root: with
    // /tmp/app linking to /data/app, the choice /data/app/libs gives "libs", not
    // "../../data/app/libs".
    const QString root = QFileInfo(m_repository->fileURL().toLocalFile()).canonicalFilePath();
    m_destinationPath = QDir(root).relativeFilePath(QFileInfo(*folder).canonicalFilePath());
    m_lastValidDestinationPath = m_destinationPath;
    update();
    Q_EMIT destinationPathChanged(m_destinationPath);
}
