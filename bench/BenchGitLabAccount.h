#pragma once

#include "VLServiceAccount.h"

#include <QUrl>
#include <memory>

class ManagedObjectContext;

// A GitLab CE/EE service of its own at the server's address, with the loopback dialect's user
// "ada" (ID 7) as a valid account that signs in by the method given; inserted, not saved, so that
// the bench adds its repositories first.
std::shared_ptr<VLServiceAccount> makeBenchGitLabAccount(const QUrl& server,
                                                         VLServiceAccountAuthenticationMethod method,
                                                         ManagedObjectContext& context);
