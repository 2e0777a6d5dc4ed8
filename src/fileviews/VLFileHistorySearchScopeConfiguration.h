#pragma once

#include "VLSearchScopeConfiguration.h"

inline constexpr char VLFileHistorySearchFilterMessage[] = "VLFileHistorySearchFilterMessage";
inline constexpr char VLFileHistorySearchFilterRevision[] = "VLFileHistorySearchFilterRevision";
inline constexpr char VLFileHistorySearchFilterAuthor[] = "VLFileHistorySearchFilterAuthor";
inline constexpr char VLFileHistorySearchFilterCommitter[] = "VLFileHistorySearchFilterCommitter";

// The file history's scope of the window's search field, "File History": by message (the
// default), commit hash, author or committer.
class VLFileHistorySearchScopeConfiguration : public VLSearchScopeConfiguration {
public:
    explicit VLFileHistorySearchScopeConfiguration(VLSearchControllerDelegate* owner);
};
