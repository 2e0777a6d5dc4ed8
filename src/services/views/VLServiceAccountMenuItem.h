#pragma once

#include <memory>

class QAction;
class QObject;
class VLServiceAccount;

// A menu item that stands for an account: its user name, the account as represented object, the
// logo of its service, no command.
class VLServiceAccountMenuItem {
public:
    static QAction*
    serviceAccountMenuItemWithServiceAccount(const std::shared_ptr<VLServiceAccount>& serviceAccount,
                                             QObject* parent);
};
