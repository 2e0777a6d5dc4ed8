#pragma once

#include "VLViewReference.h"
#include "VLViewReferenceURLPathComponent.h"

#include <QList>
#include <QStringList>
#include <optional>

// One route: a view identifier, the window kind that shows the view and the URL pattern.
class VLViewReferenceDefinition {
public:
    VLViewReferenceDefinition(const QString& identifier, const QString& windowIdentifier,
                              const QString& URLPattern);

    const QString& identifier() const { return m_identifier; }
    const QString& windowIdentifier() const { return m_windowIdentifier; }
    const QString& URLPattern() const { return m_urlPattern; }
    QList<VLViewReferenceURLPathComponent> URLPathComponents() const;

    bool isMatchedByViewReferenceURL(const QUrl& URL) const;
    // None when the URL does not match.
    std::optional<VLViewReferenceArguments> argumentsFromViewReferenceURL(const QUrl& URL) const;
    // None when an argument the pattern needs is missing.
    std::optional<QUrl> makeViewReferenceURLWithArguments(const VLViewReferenceArguments& arguments) const;

    // The URL's path components, each percent-decoded after splitting, so "%2F" stays inside one.
    static QStringList normalizedPathComponentsForViewReferenceURL(const QUrl& URL);

private:
    QString m_identifier;
    QString m_windowIdentifier;
    QString m_urlPattern;
};
