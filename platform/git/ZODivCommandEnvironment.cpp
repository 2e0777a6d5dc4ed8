/*
 * Keeps the extra variables in GitRunner's settings, with no copy of its own, and prepares
 * environments for error reports. Setting is all or nothing, while masking returns a new map and
 * leaves its input alone. An ordinary variable is masked by its own name; configuration carried in
 * GIT_CONFIG variables is masked by the name of the setting inside, which takes parsing git's
 * shell-style quoting and writing it back.
 */
#include "ZODivCommandEnvironment.h"

#include "Error.h"
#include "GitRunner.h"
#include "VLSecretRedactor.h"
#include "ZODivError.h"

#include <QRegularExpression>

namespace {

// Reads one single-quoted word of GIT_CONFIG_PARAMETERS ("'it'\\''s'" is "it's") from the position.
std::optional<QString> quotedWord(const QString& text, qsizetype& position)
{
    QString word;
    // Each turn reads one quoted run. For 'it'\''s' the first run gives "it", the \' after it adds
    // a quote and moves on to the next run, and "s" ends the word because no \' follows.
    while (position < text.size() && text[position] == u'\'') {
        const qsizetype end = text.indexOf(u'\'', position + 1);
        // No closing quote: the word is unreadable.
        if (end < 0)
            return std::nullopt;
        word += QStringView(text).mid(position + 1, end - position - 1);
        position = end + 1;
        if (QStringView(text).mid(position).startsWith(QLatin1String("\\'"))) {
            word += u'\'';
            position += 2;
        } else {
            return word;
        }
    }
    // Reached when no quote opens at the position, either at the start or right after an escaped
    // quote.
    return std::nullopt;
}

QString quoted(const QString& word)
{
    QString escaped = word;
    // The inverse of quotedWord: a quote inside the word closes the run, stands escaped, and opens
    // a new one.
    escaped.replace(QStringLiteral("'"), QStringLiteral("'\\''"));
    return u'\'' + escaped + u'\'';
}

// git passes "-c name=value" on to its children as "'name'='value'" (older: "'name=value'"),
// separated by spaces. Each value is masked by the rule of its name; what cannot be read goes whole.
QString configParametersWithoutSecrets(const QString& parameters)
{
    QStringList entries;
    qsizetype position = 0;
    for (;;) {
        while (position < parameters.size() && parameters[position].isSpace())
            ++position;
        // The way out for readable input; empty or blank text gives an empty string.
        if (position >= parameters.size())
            return entries.join(u' ');
        std::optional<QString> name = quotedWord(parameters, position);
        // Once one word fails, the bounds of the rest are unknown, so the entries already read are
        // dropped too.
        if (!name)
            return QString::fromLatin1(VLRedactedText);
        std::optional<QString> value;
        // An equals sign after the closing quote means the newer form. Otherwise the word is split
        // at its first one, so 'a.b=c=d' gives the name "a.b" and the value "c=d". A word with
        // neither is a setting without a value and is written back as its name alone.
        if (position < parameters.size() && parameters[position] == u'=') {
            ++position;
            value = quotedWord(parameters, position);
            if (!value)
                return QString::fromLatin1(VLRedactedText);
        } else if (const qsizetype equals = name->indexOf(u'='); equals >= 0) {
            value = name->mid(equals + 1);
            name = name->left(equals);
        }
        // Any "Name: value" header, whatever the setting that carries it.
        static const QRegularExpression header(QStringLiteral("^[A-Za-z][A-Za-z0-9-]*:\\s"));
        QString entry = quoted(*name);
        if (value) {
            // "Authorization: Basic x" matches and is masked whole. A URL does not, since no space
            // follows its colon, and is left to the rule of the setting's name.
            const QString masked = header.match(*value).hasMatch()
                                       ? QString::fromLatin1(VLRedactedText)
                                       : VLSecretRedactor::redactedValueForName(*name, *value);
            // Both forms are written back in the newer one: 'a=b' comes out as 'a'='b' if its
            // value needs no masking.
            entry += QStringLiteral("=") + quoted(masked);
        }
        entries.append(entry);
    }
}

} // namespace

ZODivCommandEnvironment& ZODivCommandEnvironment::sharedEnvironment()
{
    // Built on the first call, and only once even if threads race to make it.
    static ZODivCommandEnvironment environment;
    return environment;
}

QMap<QString, QString> ZODivCommandEnvironment::values() const
{
    return GitRunner::settings().environment;
}

bool ZODivCommandEnvironment::setValuesFromDictionary(const QMap<QString, QString>& values, ErrorPtr* error)
{
    QStringList refused;
    // Looks at every name before anything is stored, so the error can list all the refused ones
    // together, in key order.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (GitRunner::isRepositoryPinningVariable(it.key()))
            refused.append(it.key());
    }
    if (!refused.isEmpty()) {
        setError(error,
                 Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::InvalidArgument),
                             {{QString::fromLatin1(ErrorFailureReasonKey),
                               QStringLiteral("These variables would point every Git command at one "
                                              "repository or another Git installation and are not "
                                              "accepted: %1.")
                                   .arg(refused.join(QStringLiteral(", ")))}}));
        return false;
    }
    // Merges within one settings update: a name already there gets the new value, and names not
    // given keep theirs.
    GitRunner::updateSettings([&](GitRunner::Settings& settings) {
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            settings.environment.insert(it.key(), it.value());
    });
    return true;
}

void ZODivCommandEnvironment::removeAllValues()
{
    // Empties the whole map in the runner's settings, whoever put the variables there.
    GitRunner::updateSettings([](GitRunner::Settings& settings) { settings.environment.clear(); });
}

QVariantMap ZODivCommandEnvironment::environmentWithoutSecrets(const QMap<QString, QString>& environment)
{
    // git pairs these by their suffix: GIT_CONFIG_VALUE_0 belongs to the setting named by
    // GIT_CONFIG_KEY_0. The value's suffix "0" is therefore used to look up that key, and if it is
    // absent the variable's own name decides the masking.
    static const QString configKeyPrefix = QStringLiteral("GIT_CONFIG_KEY_");
    static const QString configValuePrefix = QStringLiteral("GIT_CONFIG_VALUE_");
    QVariantMap masked;
    for (auto it = environment.cbegin(); it != environment.cend(); ++it) {
        const QString& name = it.key();
        QString value;
        if (name == QLatin1String("GIT_CONFIG_PARAMETERS"))
            value = configParametersWithoutSecrets(it.value());
        else if (name.startsWith(configKeyPrefix)) // names a setting; its own name is no secret
            value = VLSecretRedactor::redactedString(it.value());
        else if (name.startsWith(configValuePrefix)) // takes the rule of the setting its key names
            value = VLSecretRedactor::redactedValueForName(
                environment.value(configKeyPrefix + name.mid(configValuePrefix.size()), name), it.value());
        else
            value = VLSecretRedactor::redactedValueForName(name, it.value());
        masked.insert(name, value);
    }
    return masked;
}
