/*
 * Turns each theme command into an action object and runs it through perform, which brings
 * failures back to the main queue for presentError. Import and export look at the destination
 * first and ask when a file is already there; askToDeleteTheme asks in front of deleteTheme.
 * Answers and results may arrive after the command has returned, so the callbacks hold weak
 * pointers and do nothing once the controller is gone. Questions and errors share the window last
 * found active.
 */
#include "VLThemeActionController.h"

#include "ActivateThemeAction.h"
#include "Assert.h"
#include "CreateThemeAction.h"
#include "DeleteThemeAction.h"
#include "ExportThemeAction.h"
#include "ImportThemeAction.h"
#include "KDSheet.h"
#include "MainQueue.h"
#include "RenameThemeAction.h"
#include "ThemeMigrationManager.h"
#include "ThemeQueue.h"
#include "ThemeStyling.h"
#include "ThemeValidator.h"
#include "UpdateThemeAction.h"
#include "UserDefaults.h"
#include "VLActionManager.h"
#include "VLErrorController.h"
#include "VLThemeErrors.h"
#include "VLThemeFileLocations.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Asked anew for each action rather than kept, because the key depends on the current appearance.
QString userDefaultsKey()
{
    return QString::fromLatin1(ThemeValidator::userDefaultsKey());
}

// With a home of /home/me, "/home/me/a" becomes "~/a" and "/home/me" becomes "~", while
// "/home/me2/a" stays whole because a slash must follow the home part.
QString abbreviatedPath(const QString& path)
{
    const QString home = QDir::homePath();
    if (path == home || path.startsWith(home + QLatin1Char('/')))
        return QLatin1Char('~') + path.mid(home.size());
    return path;
}

} // namespace

VLThemeActionController& VLThemeActionController::sharedController()
{
    static const std::shared_ptr<VLThemeActionController> shared =
        makeController(VLThemeFileLocations::themesFolderURL());
    return *shared;
}

// The controller must be owned by a shared_ptr: otherwise weak_from_this gives an empty pointer
// and the guarded callbacks would do nothing. make_shared cannot reach the private constructor,
// hence the plain new.
std::shared_ptr<VLThemeActionController> VLThemeActionController::makeController(const QUrl& themesFolderURL)
{
    return std::shared_ptr<VLThemeActionController>(new VLThemeActionController(themesFolderURL));
}

VLThemeActionController::VLThemeActionController(QUrl themesFolderURL)
    : m_themesFolderURL(std::move(themesFolderURL))
    , m_actionManager(std::make_unique<VLActionManager>())
    , m_errorController(std::make_unique<VLErrorController>())
{
}

VLThemeActionController::~VLThemeActionController() = default;

// The file the theme was read from wins, so a theme "Night" read from a file of another name still
// leads to that file and not to one named after it.
QUrl VLThemeActionController::themeFileURL(const VLTheme& theme) const
{
    if (!theme.fileURL().isEmpty())
        return theme.fileURL();
    return QUrl::fromLocalFile(
        QDir(m_themesFolderURL.toLocalFile()).filePath(VLThemeFileLocations::themeFileName(theme.name())));
}

// A success ends silently. A failure is posted to the main queue, whatever thread the completion
// runs on, because presenting it touches windows; the weak pointer is locked only there, so the
// controller may go away in between.
void VLThemeActionController::perform(const std::shared_ptr<VLAction>& action)
{
    VL_ASSERT_MAIN_THREAD();
    m_actionManager->performAction(action, [weak = weak_from_this()](const ErrorPtr& error) {
        if (!error)
            return;
        MainQueue::async([weak, error] {
            if (const auto controller = weak.lock())
                controller->presentError(error);
        });
    });
}

QWidget* VLThemeActionController::presentingWindow()
{
    if (QWidget* window = QApplication::activeWindow())
        m_presentingWindow = window;
    // A question that just ended may leave no window active yet; its window still shows.
    return m_presentingWindow && m_presentingWindow->isVisible() ? m_presentingWindow.data() : nullptr;
}

void VLThemeActionController::presentError(const ErrorPtr& error)
{
    if (QWidget* window = presentingWindow())
        m_errorController->presentError(error, window);
    else
        m_errorController->presentError(error);
}

void VLThemeActionController::createThemeWithName(const QString& name)
{
    const QUrl fileURL = QUrl::fromLocalFile(
        QDir(m_themesFolderURL.toLocalFile()).filePath(VLThemeFileLocations::themeFileName(name)));
    perform(std::make_shared<CreateThemeAction>(name, fileURL, userDefaultsKey(),
                                                UserDefaults::standardUserDefaults()));
}

// Deletes without a question; askToDeleteTheme is the way in that asks. The theme must not be
// null.
void VLThemeActionController::deleteTheme(const VLThemePtr& theme)
{
    perform(std::make_shared<DeleteThemeAction>(themeFileURL(*theme)));
}

void VLThemeActionController::activateTheme(const VLThemePtr& theme)
{
    perform(std::make_shared<ActivateThemeAction>(theme, userDefaultsKey(),
                                                  UserDefaults::standardUserDefaults()));
}

// A theme whose font family is missing is refused before an action exists, so its file stays
// untouched and the user gets the reason.
void VLThemeActionController::updateTheme(const VLThemePtr& theme)
{
    if (!ThemeStyling::hasFontFamily(theme->fontName()))
        return presentError(VLThemeErrors::error(
            VLThemesErrorCode::FontNotFound,
            QCoreApplication::translate("ThemeActions", "The theme “%1” could not be saved.")
                .arg(theme->name()),
            QCoreApplication::translate("ThemeActions", "The font “%1” is not installed.")
                .arg(theme->fontName())));
    perform(std::make_shared<UpdateThemeAction>(theme, themeFileURL(*theme)));
}

// The file URL is taken before the action runs, so it still points to where the theme lies under
// its old name.
void VLThemeActionController::renameTheme(const VLThemePtr& theme, const QString& name)
{
    perform(std::make_shared<RenameThemeAction>(theme, name, userDefaultsKey(), themeFileURL(*theme)));
}

// Loads the theme first to learn its name, which decides the destination: "download.veltotheme"
// holding the theme "Night" is filed under Night. If that place is taken, the user is asked. The
// load's callback leads to perform, which asserts the main thread, so it has to arrive there.
void VLThemeActionController::importThemeAt(const QUrl& fileURL)
{
    if (!VLTheme::isThemeFileAt(fileURL))
        return;
    // The copy is named after its theme, so that every later command finds it by that name.
    ThemeQueue::enqueueLoadThemeOperation(
        fileURL, [weak = weak_from_this(), fileURL](VLThemePtr theme, const ErrorPtr&) {
            const auto controller = weak.lock();
            if (!controller)
                return;
            // A failed load is not yet an error, so its ErrorPtr is ignored: the file may be an
            // older one, and only when that reading fails too is the user told.
            if (!theme)
                theme = ThemeMigrationManager::themeFromOlderFile(fileURL.toLocalFile());
            if (!theme)
                return controller->presentError(VLThemeErrors::importError(
                    VLThemeImportErrorCode::SourceUnreadable, QStringLiteral("Theme Could Not Be Loaded"),
                    QStringLiteral("The theme file at '%1' could not be read.").arg(fileURL.toLocalFile())));
            const QString destination = QDir(controller->m_themesFolderURL.toLocalFile())
                                            .filePath(VLThemeFileLocations::themeFileName(theme->name()));
            // Everything is captured by value because the answer can come after this callback has
            // returned. Only a confirmed question passes true for replacesFile.
            const auto import = [weak, fileURL, destination](bool replacesFile) {
                if (const auto controller = weak.lock())
                    controller->perform(std::make_shared<ImportThemeAction>(
                        controller->m_themesFolderURL, fileURL, QUrl::fromLocalFile(destination),
                        userDefaultsKey(), UserDefaults::standardUserDefaults(), replacesFile));
            };
            if (!QFileInfo::exists(destination))
                return import(false);
            controller->askToOverwrite(QCoreApplication::translate("ThemeActions", "Theme Exists"),
                                       destination, [import] { import(true); });
        });
}

// The copy is named after the theme, whatever the source file is called. Both paths are fixed
// before the question, so a later answer acts on the same files.
void VLThemeActionController::exportThemeWithTheme(const VLThemePtr& theme, const QUrl& destinationFolderURL)
{
    const QUrl source = themeFileURL(*theme);
    const QString destination =
        QDir(destinationFolderURL.toLocalFile()).filePath(VLThemeFileLocations::themeFileName(theme->name()));
    const auto exportTheme = [weak = weak_from_this(), source, destination](bool replacesFile) {
        if (const auto controller = weak.lock())
            controller->perform(
                std::make_shared<ExportThemeAction>(source, QUrl::fromLocalFile(destination), replacesFile));
    };
    if (!QFileInfo::exists(destination))
        return exportTheme(false);
    askToOverwrite(QCoreApplication::translate("ThemeActions", "Theme Exists at Destination"), destination,
                   [exportTheme] { exportTheme(true); });
}

void VLThemeActionController::askToOverwrite(const QString& title, const QString& destinationPath,
                                             std::function<void()> overwrite)
{
    ask(QStringLiteral("themeOverwriteAlert"), title,
        QStringLiteral("A theme already exists at '%1'. Do you want to overwrite it?")
            .arg(abbreviatedPath(destinationPath)),
        QCoreApplication::translate("ThemeActions", "Overwrite"), std::move(overwrite));
}

void VLThemeActionController::askToDeleteTheme(const VLThemePtr& theme)
{
    // A theme holds colours and a font the user chose, and nothing brings a deleted file back.
    ask(QStringLiteral("themeDeleteAlert"),
        QCoreApplication::translate("ThemeActions", "Delete the Theme “%1”?").arg(theme->name()),
        QCoreApplication::translate(
            "ThemeActions", "Its file is deleted from the themes folder, and its colours and font "
                            "cannot be brought back. To keep a copy, drag the theme out of the list first."),
        QCoreApplication::translate("ThemeActions", "Delete Theme"), [weak = weak_from_this(), theme] {
            if (const auto controller = weak.lock())
                controller->deleteTheme(theme);
        });
}

// With a window to attach to, the question becomes a sheet and this method can return before it is
// answered, so whatever depends on the answer belongs in action.
void VLThemeActionController::ask(const QString& objectName, const QString& title,
                                  const QString& informativeText, const QString& actionTitle,
                                  std::function<void()> action)
{
    auto* alert = new QMessageBox;
    // Nothing else owns the box: closing it frees it, and m_alert, a QPointer, then turns null by
    // itself.
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setObjectName(objectName);
    alert->setIcon(QMessageBox::Warning);
    alert->setText(title);
    alert->setInformativeText(informativeText);
    QPushButton* actionButton = alert->addButton(actionTitle, QMessageBox::AcceptRole);
    alert->addButton(QMessageBox::Cancel);
    alert->setDefaultButton(actionButton);
    m_alert = alert;
    const auto answered = [alert, actionButton, action] {
        if (alert->clickedButton() == actionButton)
            action();
    };
    if (QWidget* window = presentingWindow()) {
        // The sheet's result code is ignored; answered looks at the clicked button, so Cancel, or
        // Escape in its place, leaves action uncalled.
        KDBeginSheet(alert, window, [answered](int) { answered(); });
        return;
    }
    alert->exec();
    answered();
}
