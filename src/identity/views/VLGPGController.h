#pragma once

#include "Error.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class VLDialogueViewController;
class VLDialogueWindowController;
class VLGitRepository;

// Creates a GPG key for the global identity or a repository's: asks for the passphrase in a sheet,
// has gpg make the key, reloads the key records and makes the new key the signing key of that
// identity (a repository's as an undoable step). Its error is shown in the window that asked.
// Main thread only.
class VLGPGController {
public:
    // The handler (optional) runs once everything is written, with the new fingerprint; not at all
    // when the sheet is cancelled.
    using CompletionHandler = std::function<void(const QString& fingerprint, const ErrorPtr& error)>;
    static VLGPGController& sharedController();

    void createGlobalGPGKeyWithUsername(const QString& username, const QString& email, QWidget* window,
                                        CompletionHandler completionHandler = {});
    void createRepositoryGPGKeyWithUsername(const QString& username, const QString& email,
                                            const std::shared_ptr<VLGitRepository>& repository,
                                            QWidget* window, CompletionHandler completionHandler = {});
    // Without the sheet; without a repository for the global identity.
    void performCreateGPGKeyWithUsername(const QString& username, const QString& email, QByteArray password,
                                         const std::shared_ptr<VLGitRepository>& repository = nullptr,
                                         CompletionHandler completionHandler = {});

private:
    VLGPGController() = default;
    void createGPGKeyWithUsername(const QString& username, const QString& email,
                                  const std::shared_ptr<VLGitRepository>& repository, QWidget* window,
                                  CompletionHandler completionHandler);
    void releaseDialogue(VLDialogueViewController* dialogue);
    void controllerDidCreateRealKey(const QString& fingerprint, const ErrorPtr& error,
                                    const CompletionHandler& completionHandler);

    QPointer<QWidget> m_window;
    std::shared_ptr<VLDialogueWindowController> m_dialogueWindowController;
};
