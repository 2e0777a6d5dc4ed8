/*
 * Hands out the working copy styles that VLViewStyles finds by type.
 */
#include "VLRepositoryViewStyles.h"
#include "VLViewStyles.h"
#include "VLWorkingCopyViewStyles.h"

VLWorkingCopyViewStyles& VLRepositoryViewStyles::workingCopy() const
{
    return VLViewStyles::styles<VLWorkingCopyViewStyles>();
}
