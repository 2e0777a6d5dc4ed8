/*
 * Splits a contributor text into a name run and an address run for drawing. The value is first
 * reduced to a trimmed string, then matched against the expression given at construction, and the
 * two captures become positions in that trimmed string. No result means the caller draws the text
 * plain.
 */
#include "VLGitContributorFormatter.h"

namespace {

// The name ends at the last white space before the last bracketed part.
const QRegularExpression& historyExpression()
{
    // "Ann <x>" gives the runs (0, 3) and (4, 3), leaving the space in neither; "<x>" alone has no
    // white space before it and does not match.
    static const QRegularExpression expression(QStringLiteral("^(.*)\\s+(<.*>)$"),
                                               QRegularExpression::CaseInsensitiveOption);
    return expression;
}

} // namespace

VLGitContributorFormatter::VLGitContributorFormatter()
    : VLGitContributorFormatter(historyExpression())
{
}

// Only a reference is stored, so the expression must outlive the formatter.
VLGitContributorFormatter::VLGitContributorFormatter(const QRegularExpression& expression)
    : m_expression(expression)
{
}

VLGitContributorFormatter::~VLGitContributorFormatter() = default;

std::optional<QString> VLGitContributorFormatter::stringForObjectValue(const QVariant& value)
{
    // The exact type is compared because QVariant would also turn numbers and other values into
    // text.
    if (value.metaType() != QMetaType::fromType<QString>())
        return std::nullopt;
    return value.toString().trimmed();
}

std::optional<QList<VLGitContributorFormatter::Run>>
VLGitContributorFormatter::attributedStringForObjectValue(const QVariant& value) const
{
    if (m_rowIsSelected)
        return std::nullopt;
    const std::optional<QString> text = stringForObjectValue(value);
    if (!text)
        return std::nullopt;
    const QRegularExpressionMatch match = m_expression.match(*text);
    if (!match.hasMatch())
        return std::nullopt;
    return QList<Run>{{match.capturedStart(1), match.capturedLength(1), false},
                      {match.capturedStart(2), match.capturedLength(2), true}};
}
