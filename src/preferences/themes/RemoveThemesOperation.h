#pragma once

#include "VLOperation.h"

#include <QList>
#include <QUrl>

// Removes the files in order and stops at the first that cannot be removed; the ones before stay
// removed.
class RemoveThemesOperation : public VLOperation {
public:
    explicit RemoveThemesOperation(QList<QUrl> urls);

protected:
    void execute() override;

private:
    const QList<QUrl> m_urls;
};
