#pragma once

#include "VLViewReferenceDefinition.h"

#include <QHash>
#include <optional>

inline constexpr char VLMainWindowIdentifier[] = "VLMainWindowIdentifier";
inline constexpr char VLActivityWindowIdentifier[] = "VLActivityWindowIdentifier";

// The one registry of routes: resolves a view-reference URL to its view and arguments and builds the
// URL of a view. Routes are registered at start, before any lookup; main thread afterwards.
class VLViewReferenceManager {
public:
    static VLViewReferenceManager& sharedManager();
    // The main window's 23 routes and the activity window's 3.
    static void loadMainWindowViewReferences();
    static void loadActivityWindowViewReferences();

    // Registering an identifier again replaces its route.
    void registerViewReferenceWithIdentifier(const QString& identifier, const QString& windowIdentifier,
                                             const QString& URLPattern);
    void unregisterViewReferenceWithIdentifier(const QString& identifier);
    std::optional<VLViewReference> viewReferenceForURL(const QUrl& URL) const;
    // None for an unregistered identifier or without an argument the pattern needs.
    std::optional<QUrl> viewReferenceURLForIdentifier(const QString& identifier,
                                                      const VLViewReferenceArguments& arguments = {}) const;

private:
    QHash<QString, VLViewReferenceDefinition> m_viewReferenceDefinitionsByIdentifier;
};
