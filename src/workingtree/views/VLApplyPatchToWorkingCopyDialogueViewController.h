#pragma once

#include "VLDialogueViewController.h"

#include <QPointer>
#include <QUrl>
#include <QVariantMap>

class QComboBox;

// Picks the patch file to apply to the working copy: a pop-up of the file chosen last and
// "Select Patch File…", which opens a file panel on the dialogue.
class VLApplyPatchToWorkingCopyDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLApplyPatchToWorkingCopyDialogueViewController(QObject* parent = nullptr);

    // Each with "title" (the file name) and "value" (the file URL); at most the one chosen last.
    const QList<QVariantMap>& fileURLs() const { return m_fileURLs; }
    const QUrl& selectedFileURL() const { return m_selectedFileURL; }
    // Takes the file as chosen in the panel: the pop-up's one file and the selection.
    void chooseFileURL(const QUrl& fileURL);
    QComboBox* patchFileMenu() const;
    // The folder the file panel opens in: the repository's, not the folder the application started in.
    void setPanelDirectory(const QString& path) { m_panelDirectory = path; }

    void showOpenPanel();
    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;
    void viewDidAppear() override;

private:
    void menuNeedsUpdate();
    void setSelectedFileURL(const QUrl& fileURL);

    QList<QVariantMap> m_fileURLs;
    QUrl m_selectedFileURL;
    QString m_panelDirectory;
    QPointer<QComboBox> m_patchFileMenu;
};
