#include "VLMergeViewSourceItem.h"

QString VLMergeViewSourceItem::commitHashAndMessage() const
{
    return commitHash.left(7).toUpper() + QLatin1Char(' ') + commitMessage;
}
