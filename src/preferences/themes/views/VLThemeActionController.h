#pragma once

#include "Error.h"
#include "VLTheme.h"

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QWidget;
class VLAction;
class VLActionManager;
class VLErrorController;

// Every change of the themes and of the active theme: create, delete, activate, update, rename,
// import and export. Each command finds the theme's file (the file it was read from, else the
// one its name gives) and the key of the current appearance, runs one action on its own action
// manager and presents a failure: as a sheet on the active window, else application-modal. It
// asks before a file is overwritten. Main thread only.
class VLThemeActionController : public std::enable_shared_from_this<VLThemeActionController> {
public:
    static VLThemeActionController& sharedController();
    static std::shared_ptr<VLThemeActionController> makeController(const QUrl& themesFolderURL);
    ~VLThemeActionController();

    void createThemeWithName(const QString& name);
    void deleteTheme(const VLThemePtr& theme);
    // Asks first, naming the theme; deleteTheme runs only for "Delete Theme".
    void askToDeleteTheme(const VLThemePtr& theme);
    void activateTheme(const VLThemePtr& theme);
    void updateTheme(const VLThemePtr& theme);
    void renameTheme(const VLThemePtr& theme, const QString& name);
    // A file whose extension is not exactly "veltotheme" is left alone.
    void importThemeAt(const QUrl& fileURL);
    void exportThemeWithTheme(const VLThemePtr& theme, const QUrl& destinationFolderURL);

    QUrl themeFileURL(const VLTheme& theme) const;
    // The overwrite or delete question shown last, while it is shown.
    QMessageBox* alert() const { return m_alert; }
    VLErrorController& errorController() const { return *m_errorController; }

private:
    explicit VLThemeActionController(QUrl themesFolderURL);
    void perform(const std::shared_ptr<VLAction>& action);
    // The active window, else the one a sheet was last shown on while it is visible.
    QWidget* presentingWindow();
    void presentError(const ErrorPtr& error);
    // Asks "Overwrite" or "Cancel" about the destination; the handler runs only for Overwrite.
    void askToOverwrite(const QString& title, const QString& destinationPath,
                        std::function<void()> overwrite);
    // A question with Cancel and one button that runs the action.
    void ask(const QString& objectName, const QString& title, const QString& informativeText,
             const QString& actionTitle, std::function<void()> action);

    const QUrl m_themesFolderURL;
    std::unique_ptr<VLActionManager> m_actionManager;
    std::unique_ptr<VLErrorController> m_errorController;
    QPointer<QMessageBox> m_alert;
    QPointer<QWidget> m_presentingWindow;
};
