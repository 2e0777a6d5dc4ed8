#pragma once

#include "VLActionSenderValidator.h"

#include <QList>
#include <QUrl>

// Enables "openInFinder:" and "openInTerminal:" for the files of the item, else of the validator.
class VLOpenFileActionsValidator : public VLActionSenderValidator {
public:
    explicit VLOpenFileActionsValidator(const QList<QUrl>& fileURLs = {})
        : m_fileURLs(fileURLs)
    {
    }

    const QList<QUrl>& fileURLs() const { return m_fileURLs; }
    void setFileURLs(const QList<QUrl>& fileURLs) { m_fileURLs = fileURLs; }

    // The item's represented file URLs when it carries some, else fileURLs.
    QList<QUrl> fileURLsFromItem(const QAction* item) const;
    bool validateOpenFilesActionWithItem(QAction* item) const;

protected:
    void registerActions() override;

private:
    QList<QUrl> m_fileURLs;
};
