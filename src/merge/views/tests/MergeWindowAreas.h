#pragma once

#include "VLMergeInitializer.h"
#include "VLRemotesInitializer.h"
#include "VLSidebarInitializer.h"
#include "VLTransferInitializer.h"
#include "VLWorkingTreeInitializer.h"

// The areas a merge window's tests drive, installed once for the executable as at start: an area
// installed again would add its menus a second time.
inline void installMergeWindowAreas()
{
    static const bool installed = [] {
        VLWorkingTreeInitializer::install();
        VLMergeInitializer::install();
        VLRemotesInitializer::install();
        VLTransferInitializer::install();
        VLSidebarInitializer::install();
        return true;
    }();
    (void)installed;
}
