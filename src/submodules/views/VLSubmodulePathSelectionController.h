#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <memory>

class QToolButton;
class QWidget;
class VLGitRepository;
class VLSubmodulePathSelectionMenuGenerator;

// The destination pop-up of the add dialogue: it shows the chosen folder, and choosing any of its
// items opens a folder panel in that folder (else the working folder). The folder the panel gives
// must be an existing, empty folder strictly inside the working folder; a refused one leaves the
// last accepted destination and is said through destinationRefused. Main thread only.
class VLSubmodulePathSelectionController : public QObject {
    Q_OBJECT
public:
    explicit VLSubmodulePathSelectionController(std::shared_ptr<VLGitRepository> repository,
                                                QObject* parent = nullptr);
    ~VLSubmodulePathSelectionController() override;

    // The pop-up, made once, in the parent.
    QToolButton* popUpButton(QWidget* parent);
    // Relative to the working folder.
    const QString& destinationPath() const { return m_destinationPath; }
    // Also the typed path; not announced.
    void setDestinationPath(const QString& path);
    // The destination's folder while it exists; none otherwise.
    QUrl destinationFileURL() const;
    void update();
    // Opens the folder panel as a sheet on the pop-up's window.
    void selectDestinationFolder();
    // The panel's answer: the folder chosen, none when it was cancelled.
    void folderPanelDidEnd(const std::optional<QString>& folder);

Q_SIGNALS:
    void destinationPathChanged(const QString& path);
    void destinationRefused(const QString& message);

private:
    std::shared_ptr<VLGitRepository> m_repository;
    std::unique_ptr<VLSubmodulePathSelectionMenuGenerator> m_menuGenerator;
    QPointer<QToolButton> m_popUpButton;
    QString m_destinationPath;
    QString m_lastValidDestinationPath;
};
