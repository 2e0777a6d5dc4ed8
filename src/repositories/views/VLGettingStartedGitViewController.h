#pragma once

#include "Error.h"
#include "VLGettingStartedDetailController.h"

#include <functional>

class QFormLayout;
class QLabel;
class QLineEdit;

// The "Git Config" page: the global Git identity, loaded from the global configuration and
// written back once, on Next, trimmed, and only when it changed (a configuration git cannot read is
// said on the page, in git's words); the default clone folder; and the
// external diff and merge tools. The identity area installs how
// the global configuration is read and written, since it lies above this one.
class VLGettingStartedGitViewController : public VLGettingStartedDetailController {
    Q_OBJECT
public:
    // Reloads the global records (VLGitUser::globalUser) and then calls its argument on the main
    // thread with the reload's error, if any.
    using GlobalConfigReloader = std::function<void(std::function<void(const ErrorPtr& error)> didLoad)>;
    // Calls didWrite on the main thread with the write's error, if any.
    using GlobalUserWriter = std::function<void(const QString& name, const QString& email,
                                                std::function<void(const ErrorPtr& error)> didWrite)>;
    static void setGlobalConfigReloader(GlobalConfigReloader reloader);
    static void setGlobalUserWriter(GlobalUserWriter writer);
    // Adds the rows that choose the external diff and merge tools to the page's form and answers
    // what to store when the page is left with Next; the diff area installs it, being above this one.
    using CompareToolRowsMaker = std::function<std::function<void()>(QFormLayout& form)>;
    static void setCompareToolRowsMaker(CompareToolRowsMaker maker);
    // Adds the default clone folder's pop-up to the page's form; the clone area installs it.
    using CloningDirectoryRowMaker = std::function<void(QFormLayout& form)>;
    static void setCloningDirectoryRowMaker(CloningDirectoryRowMaker maker);

    explicit VLGettingStartedGitViewController(QObject* parent = nullptr);

    QLineEdit* usernameField() const { return m_usernameField; }
    QLineEdit* emailField() const { return m_emailField; }
    QLabel* writeErrorLabel() const { return m_writeErrorLabel; }
    void loadGitInformation();
    void didTriggeredNext() override;

protected:
    QWidget* loadContentView() override;
    void viewDidLoad() override;

private:
    void controllerDidLoadGitConfig(const ErrorPtr& error);
    void globalUserDidWrite(const ErrorPtr& error);

    QLineEdit* m_usernameField = nullptr;
    QLineEdit* m_emailField = nullptr;
    QLabel* m_writeErrorLabel = nullptr;
    QString m_loadedUsername;
    QString m_loadedEmail;
    std::function<void()> m_compareToolsDidFinish;
};
