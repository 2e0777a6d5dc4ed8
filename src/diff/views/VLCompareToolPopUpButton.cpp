#include "VLCompareToolPopUpButton.h"

#include "UserDefaults.h"
#include "VLCompareToolController.h"
#include "VLCompareToolLoader.h"
#include "VLImages.h"

#include <QFile>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStandardPaths>

namespace {

const char NotInstalledImage[] = "preferences_icon_application_not_installed";
const char GitConfigurationImage[] = "preferences_git_config";

const char* identifierKey(VLCompareToolPopUpButton::Kind kind)
{
    return kind == VLCompareToolPopUpButton::Kind::DiffTool ? VLUserDefaultsDiffToolIdentifier
                                                            : VLUserDefaultsMergeToolIdentifier;
}

// The "Icon" of the desktop entry's main group: a theme name or a file.
QString iconOfDesktopEntry(const QString& identifier)
{
    if (identifier.isEmpty() || identifier.contains(QLatin1Char('/')))
        return {};
    const QString path =
        QStandardPaths::locate(QStandardPaths::ApplicationsLocation, identifier + QStringLiteral(".desktop"));
    QFile entry(path);
    if (path.isEmpty() || !entry.open(QIODevice::ReadOnly))
        return {};
    bool inMainGroup = false;
    while (!entry.atEnd()) {
        const QByteArray line = entry.readLine(64 * 1024).trimmed();
        if (line.startsWith('['))
            inMainGroup = line == "[Desktop Entry]";
        else if (inMainGroup && line.startsWith("Icon="))
            return QString::fromUtf8(line.mid(5)).trimmed();
    }
    return {};
}

} // namespace

VLCompareToolPopUpButton::VLCompareToolPopUpButton(Kind kind, QWidget* parent)
    : QComboBox(parent)
    , m_kind(kind)
{
    setObjectName(QStringLiteral("compareToolPopUp"));
    setIconSize(QSize(16, 16));
    setPlaceholderText(tr("No tool installed"));
    // The fills block this signal: only a choice made here counts as picked.
    connect(this, &QComboBox::currentIndexChanged, this,
            [this] { m_pickedIdentifier = currentData().toString(); });
    reloadTools();
}

void VLCompareToolPopUpButton::reloadTools()
{
    const VLCompareToolLoader& loader = VLCompareToolLoader::sharedInstance();
    const QList<VLCompareTool> tools =
        m_kind == Kind::DiffTool ? loader.allCompareToolsSortedByName() : loader.allMergeToolsSortedByName();
    // A tool shown only because the chosen one was not listed yet (the tools of git's configuration
    // come with a later reload) gives way to the chosen one.
    QString chosen =
        m_pickedIdentifier.isEmpty()
            ? UserDefaults::standardUserDefaults().stringForKey(QString::fromLatin1(identifierKey(m_kind)))
            : m_pickedIdentifier;
    // With none chosen, the tool git itself would run comes first.
    if (chosen.isEmpty())
        chosen = loader.identifierOfToolNamedInGitConfiguration(m_kind == Kind::MergeTool);
    const QSignalBlocker blocker(this);
    clear();
    auto* items = qobject_cast<QStandardItemModel*>(model());
    for (const VLCompareTool& tool : tools) {
        addItem(iconForTool(tool),
                tool.isAvailable() ? tool.displayName : tr("%1 (not installed)").arg(tool.displayName),
                tool.identifier);
        if (!tool.isUsable())
            items->item(count() - 1)->setEnabled(false);
        else if (tool.identifier == chosen || currentIndex() < 0 || !items->item(currentIndex())->isEnabled())
            setCurrentIndex(count() - 1);
    }
    // The box took its first row as it was added: a tool that cannot run reads as no choice.
    if (currentIndex() >= 0 && !items->item(currentIndex())->isEnabled())
        setCurrentIndex(-1);
}

std::optional<VLCompareTool> VLCompareToolPopUpButton::selectedTool() const
{
    const std::optional<VLCompareTool> tool =
        VLCompareToolLoader::sharedInstance().compareToolForIdentifier(currentData().toString());
    if (!tool || !tool->isUsable() || (m_kind == Kind::MergeTool && !tool->supportsMerge))
        return std::nullopt;
    return tool;
}

void VLCompareToolPopUpButton::storeSelectedTool() const
{
    if (const std::optional<VLCompareTool> tool = selectedTool())
        UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(identifierKey(m_kind)),
                                                      tool->identifier);
}

QIcon VLCompareToolPopUpButton::iconForTool(const VLCompareTool& tool)
{
    // The user's own command has no application to show: it reads as git's, never as not installed.
    if (!tool.gitToolName.isEmpty())
        return VLImages::imageNamed(QString::fromLatin1(GitConfigurationImage));
    const QString icon = tool.isAvailable() ? iconOfDesktopEntry(tool.applicationIdentifier) : QString();
    if (icon.startsWith(QLatin1Char('/')) && QFile::exists(icon))
        return QIcon(icon);
    return VLImages::themeIcon(icon, QString::fromLatin1(NotInstalledImage));
}
