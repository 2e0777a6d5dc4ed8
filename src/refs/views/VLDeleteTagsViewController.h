#pragma once

#include "VLDialogueViewController.h"

#include <QStringList>

// Asks before local tags are deleted: "Delete Tag" for one, "Delete Tags" for several.
class VLDeleteTagsViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLDeleteTagsViewController(QObject* parent = nullptr);

    void setTagNames(const QStringList& tagNames);
};
