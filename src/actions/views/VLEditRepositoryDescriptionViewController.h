/*
 * Declares a one-field dialogue for a repository's description, which can be set up by hand
 * through the setters or begun in one step through dialogueWindow.
 */
#pragma once

#include "VLDialogueViewController.h"

#include <QPointer>
#include <functional>
#include <memory>

class QLineEdit;
class QWidget;
class VLDialogueWindowController;
class VLGitRepository;

// The dialogue that edits a repository's description.
class VLEditRepositoryDescriptionViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLEditRepositoryDescriptionViewController(QObject* parent = nullptr);

    // Begins the dialogue as a sheet on the window, filled with the repository's description.
    static std::shared_ptr<VLDialogueWindowController>
    dialogueWindow(QWidget* window, const std::shared_ptr<VLGitRepository>& repository,
                   std::function<void(int response)> completionHandler);

    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    void setRepository(const std::shared_ptr<VLGitRepository>& repository) { m_repository = repository; }
    // The text in the field once it is loaded, otherwise the last text set.
    QString userDescription() const;
    void setUserDescription(const QString& description);

protected:
    QWidget* loadContentView() override;

private:
    std::shared_ptr<VLGitRepository> m_repository;
    // The text to start the field with; typing does not change it.
    QString m_userDescription;
    // Null before the content view loads and again after the widget is destroyed.
    QPointer<QLineEdit> m_descriptionField;
};
