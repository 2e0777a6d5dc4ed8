/*
 * Builds a resolved view reference from a route and a URL, taking the identifiers from the
 * definition and the arguments from the match.
 */
#include "VLViewReference.h"

#include "VLViewReferenceDefinition.h"

VLViewReference::VLViewReference(const QString& identifier, const QString& windowIdentifier, const QUrl& URL,
                                 const VLViewReferenceArguments& arguments)
    : m_identifier(identifier)
    , m_windowIdentifier(windowIdentifier)
    , m_url(URL)
    , m_arguments(arguments)
{
}

VLViewReference
VLViewReference::viewReferenceFromViewReferenceDefinition(const VLViewReferenceDefinition& definition,
                                                          const QUrl& viewReferenceURL)
{
    // A URL that the route does not match still yields a reference, with empty arguments, just
    // like a match on a route without parameters.
    return VLViewReference(
        definition.identifier(), definition.windowIdentifier(), viewReferenceURL,
        definition.argumentsFromViewReferenceURL(viewReferenceURL).value_or(VLViewReferenceArguments()));
}
