#pragma once

#include "VLGitContributorFormatter.h"

// The file history's contributor suggestions: as the History's, but the name is everything before
// the last bracketed part, the space before it included.
class VLFileHistoryContributorFormatter : public VLGitContributorFormatter {
public:
    VLFileHistoryContributorFormatter();
};
