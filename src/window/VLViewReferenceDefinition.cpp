/*
 * Matches view-reference URLs against a route's pattern and builds URLs from it. Pattern and URL
 * are both cut at slashes and compared by position: a static piece must be equal, a dynamic one
 * takes one component and a globbing one at the end takes the rest.
 * argumentsFromViewReferenceURL() relies on the match for its index bounds, and
 * makeViewReferenceURLWithArguments() goes the other way, from arguments to an escaped path.
 */
#include "VLViewReferenceDefinition.h"

#include "Assert.h"

namespace {

// Repeated slashes and "." components go, and so does a trailing slash and one leading slash.
QStringList standardizedPathPieces(const QString& path)
{
    QStringList pieces;
    for (const QString& piece : path.split(QLatin1Char('/'))) {
        // "/a//./b/" becomes "a" and "b"; ".." is kept as an ordinary piece.
        if (!piece.isEmpty() && piece != QLatin1String("."))
            pieces.append(piece);
    }
    return pieces;
}

// A path piece that stands in a URL path as it is: space, "%", "?", "#" and the like are escaped.
QString encodedPathPiece(const QString& piece)
{
    // The listed characters stay as they are; "a b#1" becomes "a%20b%231". "/" is not listed, so
    // one inside a piece would turn into "%2F".
    return QString::fromLatin1(QUrl::toPercentEncoding(piece, "!$&'()*+,;=:@-._~"));
}

} // namespace

VLViewReferenceDefinition::VLViewReferenceDefinition(const QString& identifier,
                                                     const QString& windowIdentifier,
                                                     const QString& URLPattern)
    : m_identifier(identifier)
    , m_windowIdentifier(windowIdentifier)
    , m_urlPattern(URLPattern)
{
    VL_PARAMETER_ASSERT(!identifier.isEmpty(), "identifier");
    VL_PARAMETER_ASSERT(!windowIdentifier.isEmpty(), "windowIdentifier");
    VL_PARAMETER_ASSERT(!URLPattern.isEmpty(), "URLPattern");
}

QList<VLViewReferenceURLPathComponent> VLViewReferenceDefinition::URLPathComponents() const
{
    QList<VLViewReferenceURLPathComponent> components;
    for (const QString& piece : standardizedPathPieces(m_urlPattern))
        components.append(VLViewReferenceURLPathComponent(piece));
    return components;
}

QStringList VLViewReferenceDefinition::normalizedPathComponentsForViewReferenceURL(const QUrl& URL)
{
    QStringList components;
    // Decoding before the split would turn "/a%2Fb/c" into three components instead of two.
    for (const QString& piece : standardizedPathPieces(URL.toString(QUrl::FullyEncoded)))
        components.append(QUrl::fromPercentEncoding(piece.toUtf8()));
    return components;
}

bool VLViewReferenceDefinition::isMatchedByViewReferenceURL(const QUrl& URL) const
{
    const QStringList urlComponents = normalizedPathComponentsForViewReferenceURL(URL);
    const QList<VLViewReferenceURLPathComponent> pattern = URLPathComponents();
    const qsizetype n = urlComponents.size();
    const qsizetype m = pattern.size();
    // pattern.last() needs at least one component; a pattern such as "/" has none and matches
    // nothing.
    if (m == 0)
        return false;
    const bool lastIsGlobbing = pattern.last().isGlobbingPathComponent();
    // A globbing end may stay empty only if the URL ends in a slash: with a static "tree" and a
    // globbing piece, "/tree/" matches and "/tree" does not. The split has dropped that slash, so
    // the URL text is asked again.
    if (n < m && lastIsGlobbing && !URL.toString(QUrl::FullyEncoded).endsWith(QLatin1Char('/')))
        return false;
    // Only a globbing end can take up surplus components.
    if (n > m && !lastIsGlobbing)
        return false;
    for (qsizetype i = 0; i < m; ++i) {
        const VLViewReferenceURLPathComponent& component = pattern.at(i);
        if (i < n) {
            // The URL side is already decoded and the comparison is case-sensitive: "my%20repo"
            // equals the name "my repo", "My%20repo" does not.
            if (component.isStaticPathComponent() && component.name() != urlComponents.at(i))
                return false;
        } else if (!component.isGlobbingPathComponent()) {
            // The URL has run out of components, and only a globbing one may go without; this also
            // refuses short URLs when the pattern ends in another kind.
            return false;
        }
    }
    return true;
}

std::optional<VLViewReferenceArguments>
VLViewReferenceDefinition::argumentsFromViewReferenceURL(const QUrl& URL) const
{
    if (!isMatchedByViewReferenceURL(URL))
        return std::nullopt;
    const QStringList urlComponents = normalizedPathComponentsForViewReferenceURL(URL);
    VLViewReferenceArguments arguments;
    const QList<VLViewReferenceURLPathComponent> pattern = URLPathComponents();
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const VLViewReferenceURLPathComponent& component = pattern.at(i);
        if (component.isDynamicPathComponent()) {
            // The index is in range, because a match leaves no dynamic component without its URL
            // component.
            arguments.insert(component.argumentName(), urlComponents.at(i));
        } else if (component.isGlobbingPathComponent()) {
            // With "tree" before the globbing piece, "/tree/a/b" gives "a/b"; for "/tree/" mid(1)
            // is an empty list and the argument an empty string.
            arguments.insert(component.argumentName(), urlComponents.mid(i).join(QLatin1Char('/')));
            break;
        }
    }
    return arguments;
}

std::optional<QUrl>
VLViewReferenceDefinition::makeViewReferenceURLWithArguments(const VLViewReferenceArguments& arguments) const
{
    QString path;
    for (const VLViewReferenceURLPathComponent& component : URLPathComponents()) {
        if (component.isStaticPathComponent()) {
            path += QLatin1Char('/') + encodedPathPiece(component.name());
            continue;
        }
        const auto value = arguments.constFind(component.argumentName());
        if (value == arguments.constEnd())
            return std::nullopt;
        // A "/" inside a value stays a separator; the pieces between are encoded one by one.
        QStringList pieces;
        // The value "src/a b" gives "src/a%20b". An empty value splits into one empty piece and
        // leaves a trailing slash, as in "/tree/", the form in which isMatchedByViewReferenceURL()
        // accepts an empty rest.
        for (const QString& piece : value->split(QLatin1Char('/')))
            pieces.append(encodedPathPiece(piece));
        path += QLatin1Char('/') + pieces.join(QLatin1Char('/'));
    }
    // Happens when the pattern has no components, as with "/".
    if (path.isEmpty())
        path = QStringLiteral("/");
    // Strict parsing fits because the pieces are already escaped; the tolerant mode would try to
    // repair the text.
    return QUrl(path, QUrl::StrictMode);
}
