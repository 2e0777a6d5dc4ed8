#include "VLAreaInitializers.h"

#include "VLDiffInitializer.h"
#include "VLFileViewsInitializer.h"
#include "VLGitFlowInitializer.h"
#include "VLHistoryInitializer.h"
#include "VLIdentityInitializer.h"
#include "VLMergeInitializer.h"
#include "VLPreferencesInitializer.h"
#include "VLQuickActionsInitializer.h"
#include "VLRefsInitializer.h"
#include "VLRemoteActivityInitializer.h"
#include "VLRemotesInitializer.h"
#include "VLRepositoriesInitializer.h"
#include "VLRewriteInitializer.h"
#include "VLSearchInitializer.h"
#include "VLTransferInitializer.h"
#include "VLWorkingCopyInitializer.h"
#include "VLWorkingTreeInitializer.h"

void VLAreaInitializers::install()
{
    VLSearchInitializer::install();
    VLRepositoriesInitializer::install();
    VLWorkingTreeInitializer::install();
    VLIdentityInitializer::install();
    VLDiffInitializer::install();
    VLWorkingCopyInitializer::install();
    VLHistoryInitializer::install();
    VLRefsInitializer::install();
    VLRemotesInitializer::install();
    VLTransferInitializer::install();
    VLRemoteActivityInitializer::install();
    VLMergeInitializer::install();
    VLRewriteInitializer::install();
    VLFileViewsInitializer::install();
    VLGitFlowInitializer::install();
    VLQuickActionsInitializer::install();
    VLPreferencesInitializer::install();
}
