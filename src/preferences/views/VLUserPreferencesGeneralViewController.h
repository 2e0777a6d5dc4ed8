#pragma once

#include "VLCloningDirectoryMenuController.h"
#include "VLViewController.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <memory>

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

    // The terminals of the fixed list that are on PATH, in that order, by program name.
    static QList<Option> installedTerminalApplications();
    // A date three days back, as a short date and as relative text.
    static QList<Option> historyDateFormats();

    VLCloningDirectoryMenuController* cloningDirectoryController() const
    {
        return m_cloningDirectoryController;
    }

protected:
    QWidget* loadView() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewDidDisappear() override;

private:
    QComboBox* addPopUp(QFormLayout* form, const QString& label, const char* name, const char* key,
                        const QList<Option>& options);
    void selectStoredValue(QComboBox* popUp, const char* key);
    QList<std::pair<QPointer<QComboBox>, const char*>> m_popUps;
    QPointer<VLCloningDirectoryMenuController> m_cloningDirectoryController;
};
