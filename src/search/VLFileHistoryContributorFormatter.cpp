/*
 * Hands the shared formatter an expression that needs no white space before the bracket; trimming,
 * selection and the cutting into runs stay in the base.
 */
#include "VLFileHistoryContributorFormatter.h"

namespace {

const QRegularExpression& fileHistoryExpression()
{
    // Static because the base keeps a reference to the expression, not a copy. For "Ann <x>" the
    // name run is 0 to 4, space included.
    static const QRegularExpression expression(QStringLiteral("^(.*)(<.*>)$"),
                                               QRegularExpression::CaseInsensitiveOption);
    return expression;
}

} // namespace

VLFileHistoryContributorFormatter::VLFileHistoryContributorFormatter()
    : VLGitContributorFormatter(fileHistoryExpression())
{
}
