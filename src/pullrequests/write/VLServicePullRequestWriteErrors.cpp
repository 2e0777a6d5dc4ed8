/*
 * Turns a refused write into the error shown for it. The client's error is mapped to a service
 * code, its user info is searched for the response body and the refused fields, and the verb's
 * texts are laid over it as description and failure reason. Field names become labels through a
 * table chosen by verb, so one field can read differently in two verbs. The functions keep no
 * state between calls.
 */
#include "VLServicePullRequestWriteErrors.h"

#include "HostingAPIErrors.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServicePullRequestErrorMessages.h"

#include <QCoreApplication>

namespace {

using Verb = VLServicePullRequestWriteVerb;
using Style = VLServicePullRequestWriteErrors::ValidationStyle;

QString tr(const char* text)
{
    return QCoreApplication::translate("VLServicePullRequestWriteErrors", text);
}

// Only the pull request forms have labels of their own. The comment verbs get an empty table, so
// "body" reads "Description" for a pull request but "Body" for a comment, through the fallback in
// labelOfField.
QHash<QString, QString> fieldNamesMappingForVerb(Verb verb)
{
    switch (verb) {
    case Verb::CreatePullRequest:
        return {{QStringLiteral("title"), tr("Title")},
                {QStringLiteral("head"), tr("Branch")},
                {QStringLiteral("base"), tr("Base branch")},
                {QStringLiteral("body"), tr("Description")}};
    case Verb::EditPullRequest:
        return {{QStringLiteral("title"), tr("Title")},
                {QStringLiteral("state"), tr("Status")},
                {QStringLiteral("base"), tr("Base branch")},
                {QStringLiteral("body"), tr("Description")}};
    default:
        return {};
    }
}

// Merging, closing, replying and deleting take no field lines; their errors rest on the code and
// the response body alone.
bool readsValidationLines(Verb verb)
{
    return verb == Verb::CreatePullRequest || verb == Verb::EditPullRequest || verb == Verb::CreateComment ||
           verb == Verb::EditComment;
}

// The fallback raises only the first letter: "source_branch" without an entry becomes
// "Source_branch". An empty name stays empty, which the GitLab style uses to skip the entry.
QString labelOfField(const QString& field, const QHash<QString, QString>& mapping)
{
    if (const auto it = mapping.constFind(field); it != mapping.constEnd())
        return *it;
    return field.isEmpty() ? field : field.left(1).toUpper() + field.mid(1);
}

} // namespace

QStringList VLServicePullRequestWriteErrors::validationErrorMessages(ValidationStyle style,
                                                                     const Error& apiError,
                                                                     const QHash<QString, QString>& mapping)
{
    QStringList lines;
    if (style == Style::None)
        return lines;
    QVariantList entries;
    // The key is matched by its ending, so whatever prefix stands before it does not matter. A
    // value that is no list gives no entries.
    for (auto it = apiError.userInfo().constBegin(); it != apiError.userInfo().constEnd(); ++it)
        if (it.key().endsWith(QLatin1String("ValidationErrorsErrorKey")))
            entries = it.value().toList();
    for (const QVariant& entry : std::as_const(entries)) {
        // An entry that is no map yields empty strings here and so adds no line in either style.
        const QVariantMap fields = entry.toMap();
        const QString label = labelOfField(fields.value(QStringLiteral("field")).toString(), mapping);
        const QString message = fields.value(QStringLiteral("message")).toString();
        if (style == Style::GitLab) {
            // Both texts go into one arg() call, so a "%1" or "%2" inside the label is not itself
            // replaced by the message.
            if (!label.isEmpty() && !message.isEmpty())
                lines.append(tr("• %1 %2").arg(label, message));
            continue;
        }
        // The label is left out for "custom", whose message stands alone. Other codes, and
        // "custom" without a message, add no line.
        const QString code = fields.value(QStringLiteral("code")).toString();
        if (code == QLatin1String("custom") && !message.isEmpty())
            lines.append(tr("• %1").arg(message));
        else if (code == QLatin1String("missing"))
            lines.append(tr("• %1 is missing").arg(label));
        else if (code == QLatin1String("invalid"))
            lines.append(tr("• %1 is invalid").arg(label));
    }
    return lines;
}

ErrorPtr VLServicePullRequestWriteErrors::makeServiceError(const VLServiceAPIErrorMapper& mapper,
                                                           ValidationStyle style, const ErrorPtr& apiError,
                                                           const VLServicePullRequestWriteInfo& info)
{
    const int code = mapper.mapErrorCodeWithAPIError(apiError);
    QString message;
    QStringList lines;
    if (apiError) {
        for (auto it = apiError->userInfo().constBegin(); it != apiError->userInfo().constEnd(); ++it)
            if (it.key().endsWith(QLatin1String("ResponseBodyErrorKey")))
                message = it.value().toString();
        if (readsValidationLines(info.verb))
            lines = validationErrorMessages(style, *apiError, fieldNamesMappingForVerb(info.verb));
    }
    QVariantMap details{{QString::fromLatin1(ErrorDescriptionKey),
                         VLServicePullRequestErrorMessages::messageText(code, info)}};
    // Without an informative text the failure reason is left unset rather than set to an empty
    // string.
    if (const auto informative =
            VLServicePullRequestErrorMessages::informativeText(code, message, lines, info))
        details.insert(QString::fromLatin1(ErrorFailureReasonKey), *informative);
    return mapper.mapAPIError(apiError, details);
}
