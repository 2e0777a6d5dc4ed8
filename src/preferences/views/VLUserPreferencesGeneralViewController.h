#pragma once

#include "VLCloningDirectoryMenuController.h"
#include "VLViewController.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <memory>

class KDOpenPanel;
class QComboBox;
class QFormLayout;

// The General pane: ten pop-ups, each storing the chosen option's value under its user-defaults
// key at once and showing the option of the stored value.
class VLUserPreferencesGeneralViewController : public VLViewController {
    Q_OBJECT
public:
    struct Option {
        QString title;
        QVariant value;
    };

    explicit VLUserPreferencesGeneralViewController(QObject* parent = nullptr);
    ~VLUserPreferencesGeneralViewController() override;

    // The terminals of the fixed list that are on PATH, in that order, by program name, then the
    // one $TERMINAL names when it is another.
    static QList<Option> installedTerminalApplications();
    // The terminal Open in Terminal starts until the user picks one: the first installed, so that
    // it is one the pop-up lists; none when no terminal is installed.
    static void registerDefaults();
    // A date three days back, as a short date and as relative text.
    static QList<Option> historyDateFormats();

    VLCloningDirectoryMenuController* cloningDirectoryController() const
    {
        return m_cloningDirectoryController;
    }
    // The panel of the Terminal pop-up's "Choose…", while it is open.
    KDOpenPanel* terminalOpenPanel() const { return m_terminalOpenPanel.get(); }

protected:
    QWidget* loadView() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewDidDisappear() override;

private:
    QComboBox* addPopUp(QFormLayout* form, const QString& label, const char* name, const char* key,
                        const QList<Option>& options);
    void selectStoredValue(QComboBox* popUp, const char* key);
    // The stored terminal, also one chosen from a file, is an item of its own before "Choose…".
    void reloadTerminalPopUp();
    void chooseTerminalApplication();
    QList<std::pair<QPointer<QComboBox>, const char*>> m_popUps;
    QPointer<VLCloningDirectoryMenuController> m_cloningDirectoryController;
    QPointer<QComboBox> m_terminalPopUp;
    std::unique_ptr<KDOpenPanel> m_terminalOpenPanel;
};
