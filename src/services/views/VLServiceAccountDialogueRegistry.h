#pragma once

#include "VLServiceAccountCredentials.h"
#include "VLServiceEnumerations.h"

#include <QHash>
#include <functional>
#include <memory>
#include <optional>

class VLDialogueViewController;
class VLServiceAccount;

// The add and edit dialogues of each service type, registered by the area that builds them; the
// account controller opens them. A type without one cannot be added or edited yet.
class VLServiceAccountDialogueRegistry {
public:
    struct Dialogue {
        std::unique_ptr<VLDialogueViewController> viewController;
        // The validated credentials, read once the dialogue was submitted.
        std::function<VLServiceAccountCredentials()> serviceAccountCredentials;
    };
    // With an account the dialogue edits it, else it adds one.
    using Factory = std::function<Dialogue(const std::shared_ptr<VLServiceAccount>& account)>;

    static VLServiceAccountDialogueRegistry& sharedRegistry();

    void registerFactory(VLServiceType type, Factory factory);
    void unregisterFactory(VLServiceType type);
    bool hasFactory(VLServiceType type) const { return m_factories.contains(quint64(type)); }
    std::optional<Dialogue> makeDialogue(VLServiceType type,
                                         const std::shared_ptr<VLServiceAccount>& account) const;

private:
    QHash<quint64, Factory> m_factories;
};
