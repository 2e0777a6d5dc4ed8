#include "VLGitCloneDialogueViewController.h"

#include "UserDefaults.h"
#include "VLCloneDestinationInputValidator.h"
#include "VLCloneDirectoryManager.h"
#include "VLCloneRepositoryAutocompleteItem.h"
#include "VLCloneRepositoryAutocompleteItemController.h"
#include "VLCloneRepositoryAutocompleteViewHelper.h"
#include "VLGeneralDefaults.h"
#include "VLGitCloneOptions.h"
#include "VLGitRemoteConnectionViewController.h"
#include "VLGitRemoteURL.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLGitCloneDialogueViewController", source);
}

QString tildeAbbreviated(const QString& path)
{
    const QString home = QDir::homePath();
    if (path == home || path.startsWith(home + QLatin1Char('/')))
        return QLatin1Char('~') + path.mid(home.size());
    return path;
}

QStringList directoryList(const QLineEdit* field)
{
    QStringList directories;
    if (!field)
        return directories;
    for (const QString& part : field->text().split(u',', Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty())
            directories.append(part.trimmed());
    return directories;
}

// Suggestions are searched for words, not for what reads as an address or a path.
constexpr char ExcludedInputCharacters[] = ":/?#.=";
constexpr int MinimumSearchLength = 4;
constexpr int VisibleSuggestions = 7;

} // namespace

VLGitCloneDialogueViewController::~VLGitCloneDialogueViewController() = default;

VLGitCloneDialogueViewController::VLGitCloneDialogueViewController(Kind kind, QObject* parent)
    : VLRemoteConnectionDialogueViewController(nullptr, parent)
    , m_kind(kind)
{
    setMessageTitle(kind == Kind::Git ? text("Clone Git Repository") : text("Clone SVN Repository"));
    setMessageText(text("Enter the URL of the repository to clone and where to put it."));
    setSubmitButtonTitle(text("Clone"));
    setHelpPath(QStringLiteral("clone-repository"));
    if (kind == Kind::SVN) {
        auto connection = std::make_shared<VLGitRemoteConnection>();
        connection->scmType = VLGitRemoteSCMType::SVN;
        connectionViewController().setCurrentRemoteConnection(connection);
    }
}

void VLGitCloneDialogueViewController::setRemoteURLString(const QString& string)
{
    setURLString(string);
    remoteURLDidChange(string);
}

QUrl VLGitCloneDialogueViewController::destinationURL() const
{
    const QString path = m_destinationPath.trimmed();
    if (path.isEmpty())
        return {};
    // A typed path is taken from the home folder, as a shell would.
    const QString absolute = path.startsWith(QLatin1String("~/")) ? QDir::home().filePath(path.mid(2))
                                                                  : QDir::home().absoluteFilePath(path);
    return QUrl::fromLocalFile(QDir::cleanPath(absolute));
}

void VLGitCloneDialogueViewController::setDestinationURL(const QUrl& url)
{
    m_destinationPath = url.toLocalFile();
    m_destinationChosen = true;
    if (m_destinationField)
        m_destinationField->setText(m_destinationPath);
    fieldsDidChange();
}

QVariantMap VLGitCloneDialogueViewController::options() const
{
    QVariantMap options;
    const auto flag = [&options](const char* key, const QCheckBox* box) {
        if (box && box->isChecked())
            options.insert(QLatin1String(key), true);
    };
    if (m_kind == Kind::Git) {
        flag(VLGitCloneRepositoryOptionInitializeSubmodules, m_submodulesCheckBox);
        flag(VLGitCloneRepositoryOptionUseLFSClone, m_LFSCheckBox);
        return options;
    }
    flag(VLGitCloneSVNRepositoryOptionStandardDirectoryLayout, m_standardLayoutCheckBox);
    if (m_standardLayoutCheckBox && m_standardLayoutCheckBox->isChecked())
        return options;
    for (const auto& [key, field] :
         {std::pair{VLGitCloneSVNRepositoryOptionTrunkDirectories, m_trunkField.data()},
          std::pair{VLGitCloneSVNRepositoryOptionBranchDirectories, m_branchesField.data()},
          std::pair{VLGitCloneSVNRepositoryOptionTagDirectories, m_tagsField.data()}}) {
        const QStringList directories = directoryList(field);
        if (!directories.isEmpty())
            options.insert(QLatin1String(key), directories);
    }
    return options;
}

QWidget* VLGitCloneDialogueViewController::loadContentView()
{
    QWidget* view = VLRemoteConnectionDialogueViewController::loadContentView();
    auto* column = qobject_cast<QVBoxLayout*>(view->layout());
    m_URLField = view->findChild<QLineEdit*>(QStringLiteral("remoteURLField"));
    if (m_URLField) {
        connect(m_URLField, &QLineEdit::textEdited, this,
                &VLGitCloneDialogueViewController::remoteURLDidChange);
        if (m_kind == Kind::Git) {
            connect(m_URLField, &QLineEdit::textEdited, this,
                    &VLGitCloneDialogueViewController::completeURLField);
            m_URLField->installEventFilter(this);
        }
    }
    auto* form = new QFormLayout;
    auto* row = new QHBoxLayout;
    m_destinationField = new QLineEdit(m_destinationPath);
    m_destinationField->setObjectName(QStringLiteral("destinationField"));
    // Room for a folder path under the home folder.
    m_destinationField->setMinimumWidth(320);
    connect(m_destinationField, &QLineEdit::textEdited, this, [this](const QString& path) {
        m_destinationPath = path;
        m_destinationChosen = true;
        fieldsDidChange();
    });
    row->addWidget(m_destinationField, 1);
    // The proposals for the repository's name (the default clone folder's, then each recent
    // folder's) and "Select Destination…".
    auto* choose = new QPushButton(text("Choose…"));
    choose->setObjectName(QStringLiteral("chooseDestinationButton"));
    auto* menu = new QMenu(choose);
    menu->setObjectName(QStringLiteral("cloneDestinationMenu"));
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { fillDestinationMenu(*menu); });
    choose->setMenu(menu);
    row->addWidget(choose);
    form->addRow(text("Destination:"), row);
    if (m_kind == Kind::Git) {
        m_submodulesCheckBox = new QCheckBox(text("Initialize submodules"));
        m_submodulesCheckBox->setObjectName(QStringLiteral("initializeSubmodulesCheckBox"));
        form->addRow(QString(), m_submodulesCheckBox);
        m_LFSCheckBox = new QCheckBox(text("Download Git LFS files"));
        m_LFSCheckBox->setObjectName(QStringLiteral("useLFSCheckBox"));
        form->addRow(QString(), m_LFSCheckBox);
    } else {
        m_standardLayoutCheckBox = new QCheckBox(text("Standard layout (trunk, branches, tags)"));
        m_standardLayoutCheckBox->setObjectName(QStringLiteral("standardLayoutCheckBox"));
        m_standardLayoutCheckBox->setChecked(true);
        form->addRow(QString(), m_standardLayoutCheckBox);
        const auto addField = [form](QPointer<QLineEdit>& field, const QString& label, const char* name) {
            field = new QLineEdit;
            field->setObjectName(QString::fromLatin1(name));
            field->setPlaceholderText(text("Folders, separated by commas"));
            field->setEnabled(false);
            form->addRow(label, field);
        };
        addField(m_trunkField, text("Trunk:"), "trunkField");
        addField(m_branchesField, text("Branches:"), "branchesField");
        addField(m_tagsField, text("Tags:"), "tagsField");
        connect(m_standardLayoutCheckBox, &QCheckBox::toggled, this, [this](bool standard) {
            for (QLineEdit* field : {m_trunkField.data(), m_branchesField.data(), m_tagsField.data()})
                field->setEnabled(!standard);
        });
    }
    column->addLayout(form);
    return view;
}

void VLGitCloneDialogueViewController::remoteURLDidChange(const QString& string)
{
    if (m_destinationChosen)
        return;
    const QString name = VLGitRemoteURL(string.trimmed()).repositoryName();
    m_destinationPath = name.isEmpty() ? QString()
                                       : VLCloneDirectoryManager()
                                             .proposedDefaultCloneDirectoryURLForRepositoryWithName(name)
                                             .toLocalFile();
    if (m_destinationField)
        m_destinationField->setText(m_destinationPath);
    fieldsDidChange();
}

void VLGitCloneDialogueViewController::fillDestinationMenu(QMenu& menu)
{
    menu.clear();
    const VLCloneDirectoryManager directories;
    const QString name =
        VLGitRemoteURL(remoteConnection() ? remoteConnection()->remoteURL : QString()).repositoryName();
    QList<QUrl> entries;
    if (!name.isEmpty()) {
        entries << directories.proposedDefaultCloneDirectoryURLForRepositoryWithName(name);
        for (const QUrl& proposal : directories.proposedRecentCloneDirectoryURLsForRepositoryWithName(name))
            if (!entries.contains(proposal))
                entries << proposal;
    }
    for (const QUrl& entry : entries) {
        QAction* item = menu.addAction(tildeAbbreviated(entry.toLocalFile()));
        connect(item, &QAction::triggered, this, [this, entry] { setDestinationURL(entry); });
    }
    if (entries.isEmpty())
        menu.addAction(text("No destination selected"))->setEnabled(false);
    menu.addSeparator();
    connect(menu.addAction(text("Select Destination…")), &QAction::triggered, this,
            &VLGitCloneDialogueViewController::chooseDestination);
}

void VLGitCloneDialogueViewController::chooseDestination()
{
    const QString start = m_destinationPath.isEmpty()
                              ? VLCloneDirectoryManager().defaultCloneDirectoryURL().toLocalFile()
                              : QFileInfo(m_destinationPath).path();
    const QString folder = QFileDialog::getExistingDirectory(view() ? view()->window() : nullptr,
                                                             text("Choose Destination"), start);
    if (folder.isEmpty())
        return;
    // A folder with something in it is where the clone goes, in a free folder of the repository's name.
    const QString name =
        VLGitRemoteURL(remoteConnection() ? remoteConnection()->remoteURL : QString()).repositoryName();
    const QUrl chosen = QUrl::fromLocalFile(QDir::cleanPath(folder));
    if (!name.isEmpty() &&
        !QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        setDestinationURL(
            VLCloneDirectoryManager().proposedCloneDirectoryURLForRepositoryWithName(name, chosen));
    else
        setDestinationURL(chosen);
}

void VLGitCloneDialogueViewController::completeURLField(const QString& text)
{
    if (!UserDefaults::standardUserDefaults()
             .value(QString::fromLatin1(VLUserDefaultsCloneSuggestsPublicRepositories))
             .toBool())
        return;
    if (text.size() < MinimumSearchLength) {
        if (m_autocompleteController)
            m_autocompleteController->cancelCompleting();
        return;
    }
    if (!m_autocompleteController) {
        m_autocompleteViewHelper = std::make_unique<VLCloneRepositoryAutocompleteViewHelper>();
        m_autocompleteController = std::make_unique<VLAutocompleteWindowController>();
        m_autocompleteController->setDelegate(this);
        m_autocompleteController->setExcludedInputCharacters(QString::fromLatin1(ExcludedInputCharacters));
        m_autocompleteController->setNumberOfVisibleResults(VisibleSuggestions);
        m_autocompleteController->setViewHelper(m_autocompleteViewHelper.get());
        m_autocompleteController->setItemController(
            std::make_shared<VLCloneRepositoryAutocompleteItemController>());
    }
    m_autocompleteController->showAutocompleteWindowForSearchText(text, m_URLField);
}

void VLGitCloneDialogueViewController::autocompleteControllerDidAcceptItem(const VLAutocompleteItemPtr& item)
{
    const auto* row = dynamic_cast<const VLCloneRepositoryAutocompleteItem*>(item.get());
    if (!row || row->repositoryURL().isEmpty())
        return;
    setRemoteURLString(row->repositoryURL().toString());
}

bool VLGitCloneDialogueViewController::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the field ends the suggestions; their own window, where a platform activates it, does not.
    if (watched == m_URLField && event->type() == QEvent::FocusOut && m_autocompleteController &&
        QApplication::activeWindow() != m_autocompleteController->window())
        m_autocompleteController->cancelCompleting();
    // The field's keys go to the suggestions first, while they show.
    if (watched == m_URLField && event->type() == QEvent::KeyPress && m_autocompleteController)
        if (const auto command =
                VLAutocompleteWindowController::commandForKeyEvent(*static_cast<QKeyEvent*>(event)))
            if (m_autocompleteController->performActionForCommand(*command))
                return true;
    return VLRemoteConnectionDialogueViewController::eventFilter(watched, event);
}

bool VLGitCloneDialogueViewController::validatesFields(QString* reason) const
{
    VLCloneDestinationInputValidator validator;
    validator.destinationURL = destinationURL();
    ErrorPtr error;
    if (validator.validate(&error))
        return true;
    if (error && !m_destinationPath.trimmed().isEmpty())
        *reason = error->localizedFailureReason();
    return false;
}
