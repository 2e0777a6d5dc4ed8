/*
 * Forwards diffImage() to the VLDiffImageViewStyles object that VLViewStyles hands out.
 */
#include "VLDiffImageViewStyles.h"
#include "VLRepositoryViewStyles.h"
#include "VLViewStyles.h"

VLDiffImageViewStyles& VLRepositoryViewStyles::diffImage() const
{
    return VLViewStyles::styles<VLDiffImageViewStyles>();
}
