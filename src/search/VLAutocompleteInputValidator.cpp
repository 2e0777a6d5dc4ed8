/*
 * Stops at the first excluded character found; empty input always passes.
 */
#include "VLAutocompleteInputValidator.h"

bool VLAutocompleteInputValidator::validate() const
{
    for (const QChar character : m_excludedCharacters)
        if (m_input.contains(character))
            return false;
    return true;
}
