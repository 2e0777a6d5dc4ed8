/*
 * Replaces secrets in free text and in nested QVariant values by a fixed marker. A text first
 * passes a cheap character check, then runs through URL user info, headers, a list of pattern
 * rules and name=value assignments, each step working on the result of the one before. Values with
 * a name are sorted by that name first: a secret name drops the whole value, a proxy name drops
 * the user info, and what is left goes through the text rules. Containers are walked recursively,
 * and a decision made at an outer key holds for everything beneath it.
 */
#include "VLSecretRedactor.h"

#include <QRegularExpression>
#include <QUrl>
#include <functional>

// The patterns and word lists are never destroyed: a worker may still redact an error while the
// process ends.
namespace {

QString redactedText()
{
    return QString::fromLatin1(VLRedactedText);
}

// Replaces every match of the expression by what the function makes of it.
QString replaced(const QString& text, const QRegularExpression& expression,
                 const std::function<QString(const QRegularExpressionMatch&)>& replacement)
{
    QString result;
    // End of the previous match: the text between it and the next match is copied unchanged.
    qsizetype last = 0;
    QRegularExpressionMatchIterator matches = expression.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        result += QStringView(text).mid(last, match.capturedStart() - last);
        result += replacement(match);
        last = match.capturedEnd();
    }
    // Still 0 when nothing matched, as the expressions passed in never match an empty stretch; the
    // text is then returned without being rebuilt.
    if (last == 0)
        return text;
    result += QStringView(text).mid(last);
    return result;
}

QString redactedURLUserInfo(const QString& text)
{
    // The user info ends at the last "@" before the host: a raw "@" may sit in a password.
    static const QRegularExpression& url =
        *new QRegularExpression(QStringLiteral("\\b([a-z][a-z0-9+-]*)://([^\\s/?#'\"<>]*)@"),
                                QRegularExpression::CaseInsensitiveOption);
    return replaced(text, url, [](const QRegularExpressionMatch& match) {
        const QString scheme = match.captured(1).toLower();
        // Over HTTP a user name alone is often a token; "ssh://git@host" says nothing secret.
        const bool isHTTP = scheme == QLatin1String("http") || scheme == QLatin1String("https");
        if (!isHTTP && !match.captured(2).contains(u':'))
            return match.captured(0);
        return match.captured(1) + QStringLiteral("://") + redactedText() + u'@';
    });
}

QString redactedSecretHeaders(const QString& text)
{
    static const QRegularExpression& header = *new QRegularExpression(
        QStringLiteral(
            "\\b((?:[A-Za-z][A-Za-z0-9]*(?:-[A-Za-z0-9]+)+|Cookie|Authorization)\\s*:\\s*)[^\\r\\n'\"]+"),
        QRegularExpression::CaseInsensitiveOption);
    // The expression takes any hyphenated name and the rest of its line up to a quote; the name
    // then decides. "X-Auth-Token: abc" keeps only its name and colon before the marker,
    // "Content-Type: text/html" is returned as matched.
    return replaced(text, header, [](const QRegularExpressionMatch& match) {
        const QString name = match.captured(1).section(u':', 0, 0).trimmed();
        return VLSecretRedactor::isSecretName(name) ? match.captured(1) + redactedText() : match.captured(0);
    });
}

QString redactedSecretAssignments(const QString& text)
{
    static const QRegularExpression& assignment = *new QRegularExpression(
        QStringLiteral("(?<![\\w.-])([A-Za-z_][A-Za-z0-9_.-]*=)([^\\s&;'\"]+)"));
    // The first capture ends with "=", which is cut off before the name is judged:
    // "DOCKER_PASS=abc" becomes "DOCKER_PASS=<redacted>" and "LANG=C" stays. The lookbehind keeps
    // a match from starting inside a longer word or an option such as "--token=", which the
    // pattern rules handle.
    return replaced(text, assignment, [](const QRegularExpressionMatch& match) {
        return VLSecretRedactor::isSecretName(match.captured(1).chopped(1))
                   ? match.captured(1) + redactedText()
                   : match.captured(0);
    });
}

// The replacement may use \1 and \2 to put back captured text that must survive, such as an
// option's name or a host.
struct Rule {
    QRegularExpression pattern;
    QString replacement;
};

const QList<Rule>& patternRules()
{
    static const QString& redacted = *new QString(redactedText());
    static const auto caseless = QRegularExpression::CaseInsensitiveOption;
    // The rules run in this order over the whole text. The first turns "me:pw@proxy:3128" into
    // "<redacted>@proxy:3128"; its lookahead wants a delimiter or the end after the host. The
    // "bearer|basic|token" rule asks for at least eight characters after the word, so "token
    // expired" is left alone. A new rule also needs one of its characters or words in
    // mayHoldSecrets, or texts that hold nothing else never reach it.
    static const QList<Rule>& all = *new QList<Rule>{
        // git's scheme-less proxy form "user:password@host:port".
        {QRegularExpression(
             QStringLiteral("(^|[\\s'\"=,;(])[^\\s:@/'\"=<>]+:[^\\s/'\"<>]*@((?:[A-Za-z0-9-]+\\.)*"
                            "[A-Za-z0-9-]+|\\[[0-9A-Fa-f:.]+\\])(?=[:/\\s'\",;)]|$)")),
         QStringLiteral("\\1") + redacted + QStringLiteral("@\\2")},
        {QRegularExpression(QStringLiteral("\\b(bearer|basic|token)\\s+[A-Za-z0-9._~+/=-]{8,}"), caseless),
         QStringLiteral("\\1 ") + redacted},
        {QRegularExpression(QStringLiteral("([?&;](?:access_token|private_token|token|password|passwd|key|"
                                           "api_key|apikey|secret|sig|signature|auth)=)[^&;#\\s]*"),
                            caseless),
         QStringLiteral("\\1") + redacted},
        // Secrets given to helpers in command values ("helper --token=T", "cmd --password P").
        {QRegularExpression(
             QStringLiteral("((?:^|[\\s'\"])--?(?:password|passwd|pass|pwd|passphrase|token|secret|"
                            "api[-_]?key|access[-_]?token|auth[-_]?token|private[-_]?token|"
                            "client[-_]?secret)(?:=|\\s+))[^\\s'\"]+"),
             caseless),
         QStringLiteral("\\1") + redacted},
        {QRegularExpression(QStringLiteral("(\\bsshpass\\b[^\\n|;&]*?\\s-p\\s*)[^\\s'\"]+")),
         QStringLiteral("\\1") + redacted},
        {QRegularExpression(
             QStringLiteral("\\b(?:gh[pousr]_[A-Za-z0-9]{20,}|github_pat_[A-Za-z0-9_]{20,}|"
                            "glpat-[A-Za-z0-9_-]{20,}|xox[abprs]-[A-Za-z0-9-]{10,}|AKIA[0-9A-Z]{16}|"
                            "eyJ[A-Za-z0-9_-]{8,}\\.eyJ[A-Za-z0-9_-]{8,}\\.[A-Za-z0-9_-]+)")),
         redacted},
    };
    return all;
}

// "[scheme://][user[:password]@]host[:port]": any user info goes, a user name alone too.
QString proxyValueWithoutUserInfo(const QString& value)
{
    const qsizetype schemeEnd = value.indexOf(QLatin1String("://"));
    const qsizetype authorityStart = schemeEnd < 0 ? 0 : schemeEnd + 3;
    qsizetype authorityEnd = value.indexOf(u'/', authorityStart);
    if (authorityEnd < 0)
        authorityEnd = value.size();
    // The search runs backwards from the end of the authority, so a raw "@" in a password is cut
    // away with it, and "host/a@b" stays unchanged.
    const qsizetype at = value.lastIndexOf(u'@', authorityEnd - 1);
    // Also true for -1, when there is no "@" at all.
    if (at < authorityStart)
        return value;
    return value.left(authorityStart) + redactedText() + value.mid(at);
}

// How the strings below a key are treated: by the text rules, dropped whole, or as proxy
// addresses.
enum class Leaves { Text, Secret, Proxy };

Leaves leavesUnder(const QString& key, Leaves outer)
{
    // An outer decision is never loosened: under "credentials", the value of a plain key like
    // "user" is dropped too.
    if (outer != Leaves::Text)
        return outer;
    // Asked before the proxy test, so a name that is both, like "token_proxy", loses its whole
    // value.
    if (VLSecretRedactor::isSecretName(key))
        return Leaves::Secret;
    return VLSecretRedactor::isProxyName(key) ? Leaves::Proxy : Leaves::Text;
}

QString redactedLeaf(const QString& text, Leaves leaves)
{
    switch (leaves) {
    case Leaves::Secret:
        return redactedText();
    case Leaves::Proxy:
        // The rest of the address may still hold a secret, in its query for instance, so the text
        // rules run as well.
        return VLSecretRedactor::redactedString(proxyValueWithoutUserInfo(text));
    case Leaves::Text:
        break;
    }
    return VLSecretRedactor::redactedString(text);
}

QVariant redactedValue(const QVariant& value, Leaves leaves)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        QVariantMap result;
        const QVariantMap map = value.toMap();
        // The rule is chosen by the key as given, while the result holds the redacted key: a
        // secret inside a key must not survive either.
        for (auto it = map.begin(); it != map.end(); ++it)
            result.insert(VLSecretRedactor::redactedString(it.key()),
                          redactedValue(it.value(), leavesUnder(it.key(), leaves)));
        return result;
    }
    // Elements have no key of their own and take the rule of the list. A string list comes back as
    // a QVariantList.
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        QVariantList result;
        for (const QVariant& element : value.toList())
            result.append(redactedValue(element, leaves));
        return result;
    }
    case QMetaType::QString:
        return redactedLeaf(value.toString(), leaves);
    // The bytes are read as UTF-8 and encoded again; invalid sequences come back as replacement
    // characters.
    case QMetaType::QByteArray:
        return redactedLeaf(QString::fromUtf8(value.toByteArray()), leaves).toUtf8();
    // Comes back as a string, no longer as a QUrl.
    case QMetaType::QUrl:
        return redactedLeaf(value.toUrl().toString(), leaves);
    // Numbers, booleans and other types pass through whatever their key is; a further type that
    // carries text needs a case of its own above.
    default:
        return value;
    }
}

// Whether any rule could find something in the text: each needs one of these characters or words,
// so a text with none of them (an API address, most often) stays as it is without running the
// expressions. Only ASCII is judged; a text with any other character goes through them.
bool mayHoldSecrets(const QString& text)
{
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        if (unit > 0x7f || unit == u'@' || unit == u'=' || unit == u'-' || unit == u'_' || unit == u' ' ||
            (unit >= u'\t' && unit <= u'\r'))
            return true;
    }
    return text.contains(QLatin1String("cookie"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("authorization"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("AKIA")) || text.contains(QLatin1String("eyJ")) ||
           text.contains(QLatin1String("sshpass"));
}

} // namespace

QString VLSecretRedactor::redactedString(const QString& text)
{
    if (!mayHoldSecrets(text))
        return text;
    // Later steps see the markers of earlier ones, and that does no harm: "?token=abc&x=1" becomes
    // "?token=<redacted>&x=1" by a pattern rule, and the assignment step then replaces the marker
    // by itself.
    QString result = redactedURLUserInfo(text);
    result = redactedSecretHeaders(result);
    for (const Rule& rule : patternRules())
        result.replace(rule.pattern, rule.replacement);
    return redactedSecretAssignments(result);
}

bool VLSecretRedactor::isSecretName(const QString& name)
{
    // Compared with whole words only, since these short ones also occur inside harmless words:
    // "pat" in "path", "key" in "monkey".
    static const QStringList& secretWords = *new QStringList{
        QStringLiteral("pass"),    QStringLiteral("pwd"),      QStringLiteral("key"),
        QStringLiteral("auth"),    QStringLiteral("session"),  QStringLiteral("pat"),
        QStringLiteral("cookies"), QStringLiteral("sessions"), QStringLiteral("keys"),
    };
    // Long enough to be looked for anywhere in a word: "authToken" is judged as "authtoken" and
    // found by "token".
    static const QStringList& secretFragments = *new QStringList{
        QStringLiteral("password"), QStringLiteral("passwd"),        QStringLiteral("passphrase"),
        QStringLiteral("token"),    QStringLiteral("secret"),        QStringLiteral("credential"),
        QStringLiteral("cookie"),   QStringLiteral("authorization"), QStringLiteral("apikey"),
        QStringLiteral("header"),
    };
    // The shell's working directory, not a password.
    if (name == QLatin1String("PWD"))
        return false;
    // "DOCKER_PASS" splits into "docker" and "pass", and the second is a hit. Lowering the case
    // comes first and camel case is not split, so "apiKey" is the single word "apikey", which the
    // fragments list.
    static const QRegularExpression& separators = *new QRegularExpression(QStringLiteral("[^A-Za-z0-9]+"));
    for (const QString& word : name.toLower().split(separators, Qt::SkipEmptyParts)) {
        if (secretWords.contains(word))
            return true;
        for (const QString& fragment : secretFragments) {
            if (word.contains(fragment))
                return true;
        }
    }
    return false;
}

bool VLSecretRedactor::isProxyName(const QString& name)
{
    // The suffix needs its separator, so "noproxy" is not a proxy name. "no_proxy" is one, but a
    // host list without "@" has no user info to lose.
    return name.compare(QLatin1String("proxy"), Qt::CaseInsensitive) == 0 ||
           name.endsWith(QLatin1String("_proxy"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".proxy"), Qt::CaseInsensitive);
}

QString VLSecretRedactor::redactedValueForName(const QString& name, const QString& value)
{
    // The value has no outer key, so it starts from Text and its name alone decides. Under a
    // secret name even an empty value becomes the marker.
    return redactedLeaf(value, leavesUnder(name, Leaves::Text));
}

QVariant VLSecretRedactor::redactedValue(const QVariant& value)
{
    // The leading :: is needed: inside the class the plain name finds this one-argument member and
    // hides the recursive function.
    return ::redactedValue(value, Leaves::Text);
}
