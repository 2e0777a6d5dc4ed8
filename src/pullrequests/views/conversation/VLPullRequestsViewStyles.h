#pragma once

#include "VLAbstractViewStyles.h"

#include <QColor>
#include <QFont>

// The colours of the pull-request conversation: its background, the rows people wrote (the
// description and the comments) and their selection, and the state badge.
class VLPullRequestsViewStyles : public VLAbstractViewStyles {
public:
    void loadViewStyles() override;

    QColor conversationViewBackgroundColor;
    QFont conversationViewCommitHashFont;
    QColor conversationViewStatusBadgeFontColor;
    QColor conversationViewStatusOpenBadgeBackgroundColor;
    QColor conversationViewStatusOpenBadgeBorderColor;
    QColor conversationViewEventBackgroundColor;
    QColor conversationViewSelectionColor;
};
