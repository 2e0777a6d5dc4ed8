#pragma once

#include "KDListItem.h"

#include <memory>

class VLServicePullRequest;

// A row of the pull-request list: a pull request, or the placeholder when none is listed.
class VLPullRequestsItem : public KDListItem {
public:
    explicit VLPullRequestsItem(QString identifier, std::shared_ptr<VLServicePullRequest> representedObject = {});

    QString identifier() const override { return m_identifier; }
    const std::shared_ptr<VLServicePullRequest>& representedObject() const { return m_representedObject; }
    // Takes over the other item's pull request; the identifier stays.
    void updateWithItem(const VLPullRequestsItem& item) { m_representedObject = item.m_representedObject; }

private:
    QString m_identifier;
    std::shared_ptr<VLServicePullRequest> m_representedObject;
};
