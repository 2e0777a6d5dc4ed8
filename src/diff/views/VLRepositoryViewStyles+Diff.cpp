/*
 * Forwards diff() to the VLDiffViewStyles object that VLViewStyles hands out.
 */
#include "VLDiffViewStyles.h"
#include "VLRepositoryViewStyles.h"
#include "VLViewStyles.h"

VLDiffViewStyles& VLRepositoryViewStyles::diff() const
{
    return VLViewStyles::styles<VLDiffViewStyles>();
}
