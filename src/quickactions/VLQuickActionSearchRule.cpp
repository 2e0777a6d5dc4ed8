/*
 * Passes both questions to the fuzzy matcher, which takes the typed text first, the reverse of the
 * parameter order here.
 */
#include "VLQuickActionSearchRule.h"

#include "KDStringAdditions.h"

bool VLQuickActionSearchRule::textMatches(const QString& text, const QString& searchString)
{
    return KDFuzzyMatches(searchString, text);
}

double VLQuickActionSearchRule::similarityScore(const QString& text, const QString& searchString)
{
    return KDFuzzyMatchScore(searchString, text);
}
