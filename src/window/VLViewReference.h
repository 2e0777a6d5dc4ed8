#pragma once

#include <QMap>
#include <QString>
#include <QUrl>

class VLViewReferenceDefinition;

using VLViewReferenceArguments = QMap<QString, QString>;

// A view-reference URL resolved by a route: the view's identifier, the window kind that shows it
// and the arguments taken from the URL.
class VLViewReference {
public:
    VLViewReference(const QString& identifier, const QString& windowIdentifier, const QUrl& URL,
                    const VLViewReferenceArguments& arguments);
    static VLViewReference
    viewReferenceFromViewReferenceDefinition(const VLViewReferenceDefinition& definition,
                                             const QUrl& viewReferenceURL);

    const QString& identifier() const { return m_identifier; }
    const QString& windowIdentifier() const { return m_windowIdentifier; }
    const QUrl& URL() const { return m_url; }
    const VLViewReferenceArguments& arguments() const { return m_arguments; }

private:
    QString m_identifier;
    QString m_windowIdentifier;
    QUrl m_url;
    VLViewReferenceArguments m_arguments;
};
