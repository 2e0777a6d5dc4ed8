/*
 * Builds navigation path entries and condenses each into one string for equality checks.
 */
#include "VLNavigationPathComponent.h"

#include "KDStringAdditions.h"

VLNavigationPathComponent::VLNavigationPathComponent(VLNavigationPathComponentType type, const QString& title,
                                                     const QUrl& navigationURL)
    : m_type(type)
    , m_title(title)
    , m_navigationURL(navigationURL)
{
}

// Title "ab", type Tag and no URL hash the text "ab", NUL, "8", NUL, so renumbering a type changes
// its hashes.
QString VLNavigationPathComponent::hashStringValue() const
{
    // A separator keeps "ab"+"1" apart from "a"+"b1".
    return KDMD5HexString((m_title + QChar(0) + QString::number(qint64(m_type)) + QChar(0) +
                           m_navigationURL.toString(QUrl::FullyEncoded))
                              .toUtf8());
}
