#include "VLSelectCompareToolDialogueViewController.h"

#include "UserDefaults.h"
#include "VLCompareToolController.h"
#include "VLCompareToolLoader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

VLSelectCompareToolDialogueViewController::VLSelectCompareToolDialogueViewController(Kind kind,
                                                                                     QObject* parent)
    : VLDialogueViewController(parent)
    , m_kind(kind)
{
    const bool diff = kind == Kind::DiffTool;
    setMessageTitle(diff ? tr("Configure Diff Tool") : tr("Configure Merge Tool"));
    setMessageText(diff ? tr("Choose the application that compares files for Velto.")
                        : tr("Choose the application that merges conflicted files for Velto."));
    setSubmitButtonTitle(tr("Select"));
    setShowsContentView(true);
}

QComboBox* VLSelectCompareToolDialogueViewController::toolPopUpButton()
{
    contentView();
    return m_toolPopUpButton;
}

QCheckBox* VLSelectCompareToolDialogueViewController::compareDirectoryCheckBox()
{
    contentView();
    return m_compareDirectoryCheckBox;
}

QWidget* VLSelectCompareToolDialogueViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_toolPopUpButton = new QComboBox(view);
    m_toolPopUpButton->setObjectName(QStringLiteral("compareToolPopUp"));
    const VLCompareToolLoader& loader = VLCompareToolLoader::sharedInstance();
    const QList<VLCompareTool> tools =
        m_kind == Kind::DiffTool ? loader.allCompareToolsSortedByName() : loader.allMergeToolsSortedByName();
    const char* key =
        m_kind == Kind::DiffTool ? VLUserDefaultsDiffToolIdentifier : VLUserDefaultsMergeToolIdentifier;
    const QString chosen = UserDefaults::standardUserDefaults().stringForKey(QString::fromLatin1(key));
    auto* model = qobject_cast<QStandardItemModel*>(m_toolPopUpButton->model());
    for (const VLCompareTool& tool : tools) {
        m_toolPopUpButton->addItem(tool.isAvailable() ? tool.displayName
                                                      : tr("%1 (not installed)").arg(tool.displayName),
                                   tool.identifier);
        if (!tool.isAvailable() || tool.fullLaunchScriptPath.isEmpty())
            model->item(m_toolPopUpButton->count() - 1)->setEnabled(false);
        else if (tool.identifier == chosen || m_toolPopUpButton->currentIndex() < 0 ||
                 !model->item(m_toolPopUpButton->currentIndex())->isEnabled())
            m_toolPopUpButton->setCurrentIndex(m_toolPopUpButton->count() - 1);
    }
    connect(m_toolPopUpButton, &QComboBox::currentIndexChanged, this,
            [this] { validatesSubmitButtonDidChange(); });
    layout->addWidget(m_toolPopUpButton);
    if (m_kind == Kind::DiffTool) {
        m_compareDirectoryCheckBox = new QCheckBox(tr("Compare folders instead of file by file"), view);
        m_compareDirectoryCheckBox->setChecked(UserDefaults::standardUserDefaults().boolForKey(
            QString::fromLatin1(VLUserDefaultsDiffToolCompareDirectory)));
        layout->addWidget(m_compareDirectoryCheckBox);
    }
    return view;
}

bool VLSelectCompareToolDialogueViewController::validatesSubmitButton() const
{
    if (!m_toolPopUpButton || m_toolPopUpButton->currentIndex() < 0)
        return false;
    const auto* model = qobject_cast<const QStandardItemModel*>(m_toolPopUpButton->model());
    return model->item(m_toolPopUpButton->currentIndex())->isEnabled();
}

bool VLSelectCompareToolDialogueViewController::submitDialogue(ErrorPtr*)
{
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    const char* key =
        m_kind == Kind::DiffTool ? VLUserDefaultsDiffToolIdentifier : VLUserDefaultsMergeToolIdentifier;
    defaults.setValue(QString::fromLatin1(key), m_toolPopUpButton->currentData().toString());
    if (m_compareDirectoryCheckBox)
        defaults.setValue(QString::fromLatin1(VLUserDefaultsDiffToolCompareDirectory),
                          m_compareDirectoryCheckBox->isChecked());
    return true;
}
