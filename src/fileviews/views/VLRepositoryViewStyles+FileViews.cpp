/*
 * Hands out the blame and blob text styles through VLViewStyles' lookup by type, one accessor for
 * each style class.
 */
#include "VLBlameViewStyles.h"
#include "VLBlobTextViewStyles.h"
#include "VLRepositoryViewStyles.h"
#include "VLViewStyles.h"

VLBlameViewStyles& VLRepositoryViewStyles::blame() const
{
    return VLViewStyles::styles<VLBlameViewStyles>();
}

VLBlobTextViewStyles& VLRepositoryViewStyles::blobText() const
{
    return VLViewStyles::styles<VLBlobTextViewStyles>();
}
