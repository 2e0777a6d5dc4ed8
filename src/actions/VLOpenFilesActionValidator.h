#pragma once

#include "VLActionSenderValidation.h"

#include <QList>
#include <QUrl>

// Opening files needs at least one, and every one a local file that still exists.
class VLOpenFilesActionValidator : public VLActionSenderValidation {
public:
    explicit VLOpenFilesActionValidator(const QList<QUrl>& fileURLs)
        : m_fileURLs(fileURLs)
    {
    }

    const QList<QUrl>& fileURLs() const { return m_fileURLs; }
    bool validate() override;

private:
    const QList<QUrl> m_fileURLs;
};
