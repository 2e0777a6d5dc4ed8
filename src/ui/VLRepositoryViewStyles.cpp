/*
 * Fetches the file status table from the shared registry by its type.
 */
#include "VLRepositoryViewStyles.h"

#include "VLFileStatusViewStyles.h"
#include "VLViewStyles.h"

VLFileStatusViewStyles& VLRepositoryViewStyles::fileStatus() const
{
    return VLViewStyles::styles<VLFileStatusViewStyles>();
}
