/*
 * Flips the direction in a copy, so key and comparison carry over.
 */
#include "KDSortDescriptor.h"

KDSortDescriptor KDSortDescriptor::reversedSortDescriptor() const
{
    KDSortDescriptor reversed = *this;
    reversed.ascending = !ascending;
    return reversed;
}
