#pragma once

#include "Error.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class VLActionManager;
class VLDialogueWindowController;
class VLServiceAccount;
class VLServicePublicKey;

// The public-key commands of one account: reload the list, add a key after asking for it, delete
// a key after asking. A change reloads the list once; a failed create or delete is shown as an
// alert on the window, after which a create refused or failed (not one whose answer was lost) asks
// again with what was typed; a failed reload is kept for the page to show. Main thread only.
class VLServicePublicKeyController {
public:
    explicit VLServicePublicKeyController(std::shared_ptr<VLServiceAccount> account,
                                          VLActionManager* actionManager = nullptr);
    ~VLServicePublicKeyController();

    const std::shared_ptr<VLServiceAccount>& serviceAccount() const { return m_serviceAccount; }
    QWidget* window() const { return m_window; }
    void setWindow(QWidget* window) { m_window = window; }
    VLDialogueWindowController* dialogueWindowController() const { return m_dialogueWindowController.get(); }
    const ErrorPtr& lastReloadError() const { return m_lastReloadError; }

    // The handler runs once the reload has ended.
    void reload(std::function<void()> didEnd = {});
    // The form starts with the name and key given.
    void createPublicKey(const QString& name = {}, const QString& contents = {});
    void deletePublicKey(const std::shared_ptr<VLServicePublicKey>& key);
    void performCreatePublicKey(const QString& name, const QString& contents);
    void performDeletePublicKey(const std::shared_ptr<VLServicePublicKey>& key);

private:
    void showDialogue(std::shared_ptr<VLDialogueWindowController> dialogue,
                      std::function<void(int)> completion);
    void presentError(const ErrorPtr& error) const;
    // The alert of the error, then the form again with what was typed once it is dismissed.
    void presentErrorThenAskAgain(const ErrorPtr& error, const QString& name, const QString& contents);

    std::shared_ptr<VLServiceAccount> m_serviceAccount;
    VLActionManager* m_actionManager;
    QPointer<QWidget> m_window;
    std::shared_ptr<VLDialogueWindowController> m_dialogueWindowController;
    ErrorPtr m_lastReloadError;
    quint64 m_reloadsStarted = 0;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>();
};
