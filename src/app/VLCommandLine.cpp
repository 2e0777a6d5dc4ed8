/*
 * Wraps a QCommandLineParser whose options are declared as members of Private and registered by
 * the constructor. parse() has to run before the getters, which read the parser's state on each
 * call. It also notes the arguments whose bytes do not survive decoding, and launchArguments()
 * uses that note to tell such items from ordinary ones. asksForHelpOrVersion() stands apart: it is
 * static and looks at the raw argv, so it needs neither a parser nor an application object.
 */
#include "VLCommandLine.h"

#include "VLLaunchArgument.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSet>

namespace {

// Gives the free function and the member initializers below the translation context of the class.
// Option texts are translated when a VLCommandLine is built, so a translator has to be installed
// before that.
QString tr(const char* text)
{
    return QCoreApplication::translate("VLCommandLine", text);
}

// "x,y" as a point; none unless two numbers.
std::optional<QPoint> pointValue(const QString& value)
{
    // "120, 45" gives the point (120, 45). "120" and "1,2,3" fail on the count, "a,5" on the
    // conversion. An option that was not given has an empty value, which splits into one part and
    // so gives none as well.
    const QStringList coordinates = value.split(QLatin1Char(','));
    bool xIsNumber = false;
    bool yIsNumber = false;
    if (coordinates.size() != 2)
        return std::nullopt;
    const int x = coordinates[0].trimmed().toInt(&xIsNumber);
    const int y = coordinates[1].trimmed().toInt(&yIsNumber);
    if (!xIsNumber || !yIsNumber)
        return std::nullopt;
    return QPoint(x, y);
}

} // namespace

// The parser must stay the first member: members are initialized in the order of their
// declaration, and the help and version options come from calls on it.
struct VLCommandLine::Private {
    QCommandLineParser parser;
    QCommandLineOption helpOption = parser.addHelpOption();
    QCommandLineOption versionOption = parser.addVersionOption();
    QCommandLineOption restoreOption{QStringLiteral("restore-from-backups"),
                                     tr("Recreate the database from the backups.")};
    QCommandLineOption screenshotOption{QStringLiteral("screenshot"),
                                        tr("Save a picture of the main window."), tr("path")};
    QCommandLineOption screenshotDelayOption{
        QStringLiteral("screenshot-delay"),
        tr("Milliseconds between showing and the picture."), tr("ms"), QStringLiteral("0")};
    QCommandLineOption screenshotContextMenuOption{
        QStringLiteral("screenshot-context-menu"),
        tr("Before the picture, open the context menu at this point of the main window."), tr("x,y")};
    QCommandLineOption screenshotClickOption{
        QStringLiteral("screenshot-click"),
        tr("Before the picture, click the mouse at this point of the main window (a button fires or opens its menu)."),
        tr("x,y")};
    QCommandLineOption screenshotTypeOption{
        QStringLiteral("screenshot-type"),
        tr("Before the picture (after a click), type this text where the keyboard focus is."), tr("text")};
    QCommandLineOption performOption{
        QStringLiteral("perform"),
        tr("Send a command (as a menu item would) to the main window once it enables it; only "
           "when Velto is not running yet."),
        tr("command")};
    QCommandLineOption selectFileOption{
        QStringLiteral("select-file"),
        tr("Select this file (its path in the repository) in the working copy once it shows."), tr("path")};
    // Arguments whose bytes did not survive decoding.
    QSet<QString> undecodableArguments;
};

VLCommandLine::VLCommandLine()
    : d(std::make_unique<Private>())
{
    d->parser.setApplicationDescription(
        tr("Opens Git repositories. While Velto runs, a launch hands its items to it and ends."));
    // The help and version options are missing here because Private has already added them to the
    // parser.
    d->parser.addOptions({d->restoreOption, d->screenshotOption, d->screenshotDelayOption,
                          d->screenshotContextMenuOption, d->screenshotClickOption, d->screenshotTypeOption,
                          d->performOption, d->selectFileOption});
    d->parser.addPositionalArgument(
        QStringLiteral("items"),
        tr("Repository folders, or folders inside one (relative to the current folder); file: URLs of "
           "folders on this computer; URLs of Velto's schemes."),
        tr("[folder | URL ...]"));
}

// Defined here, where Private is complete; the unique_ptr could not delete it from the header.
VLCommandLine::~VLCommandLine() = default;

bool VLCommandLine::asksForHelpOrVersion(int argc, char** argv)
{
    // Starts after the program name and stops at "--", since what follows that is an item even if
    // it looks like an option: "-- -h" asks for nothing.
    for (int i = 1; i < argc && qstrcmp(argv[i], "--") != 0; ++i) {
        for (const char* option : {"-h", "--help", "--help-all", "-v", "--version"})
            if (qstrcmp(argv[i], option) == 0)
                return true;
    }
    return false;
}

bool VLCommandLine::parse(int argc, char** argv)
{
    // The program name stays in the list, because QCommandLineParser::parse() skips the first
    // entry.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        const QString argument = QFile::decodeName(bytes);
        // Encoding the decoded text again must give the same bytes. In a UTF-8 locale a lone byte
        // 0xFF decodes to the replacement character, which encodes to three other bytes, so the
        // argument is noted as undecodable. It still goes to the parser, so that it keeps its
        // place among the items.
        if (QFile::encodeName(argument) != bytes)
            d->undecodableArguments.insert(argument);
        arguments.append(argument);
    }
    // Unlike process(), parse() neither prints nor ends the program on an error; the caller
    // decides, with errorText().
    return d->parser.parse(arguments);
}

QString VLCommandLine::errorText() const
{
    return d->parser.errorText();
}

std::optional<QString> VLCommandLine::requestedInformation() const
{
    // addHelpOption() also registers "help-all" but returns only the help option, so the other is
    // asked for by name. Help wins when the version is asked for too.
    if (d->parser.isSet(d->helpOption) || d->parser.isSet(QStringLiteral("help-all")))
        return helpText();
    if (d->parser.isSet(d->versionOption))
        return QStringLiteral("Velto " VELTO_VERSION "\n");
    return std::nullopt;
}

bool VLCommandLine::isRestoreFromBackupsSet() const
{
    return d->parser.isSet(d->restoreOption);
}

std::optional<QString> VLCommandLine::screenshotPath() const
{
    if (!d->parser.isSet(d->screenshotOption))
        return std::nullopt;
    return d->parser.value(d->screenshotOption);
}

std::optional<QString> VLCommandLine::performedCommand() const
{
    // Tells an option that was not given from one given with an empty value, which value() alone
    // would not.
    if (!d->parser.isSet(d->performOption))
        return std::nullopt;
    return d->parser.value(d->performOption);
}

int VLCommandLine::screenshotDelay() const
{
    // Text that is not a number converts to 0, and a negative number is raised to 0, so "abc" and
    // "-5" both mean no delay.
    return qMax(0, d->parser.value(d->screenshotDelayOption).toInt());
}

std::optional<QPoint> VLCommandLine::screenshotContextMenuPosition() const
{
    return pointValue(d->parser.value(d->screenshotContextMenuOption));
}

std::optional<QPoint> VLCommandLine::screenshotClickPosition() const
{
    return pointValue(d->parser.value(d->screenshotClickOption));
}

QString VLCommandLine::screenshotTypedText() const
{
    return d->parser.value(d->screenshotTypeOption);
}

std::optional<QString> VLCommandLine::selectedFilePath() const
{
    if (!d->parser.isSet(d->selectFileOption))
        return std::nullopt;
    return d->parser.value(d->selectFileOption);
}

QList<VLLaunchArgument> VLCommandLine::launchArguments(const QString& workingDirectory) const
{
    QList<VLLaunchArgument> launchArguments;
    // Items keep the order of the command line. The lookup is by decoded text, the form in which
    // parse() stored the undecodable ones.
    for (const QString& argument : d->parser.positionalArguments())
        launchArguments.append(d->undecodableArguments.contains(argument)
                                   ? VLLaunchArgument::undecodableArgument(argument)
                                   : VLLaunchArgument::argumentWithText(argument, workingDirectory));
    return launchArguments;
}

QString VLCommandLine::helpText() const
{
    return d->parser.helpText() + tr("\nURL schemes:\n"
                                     "  gitvelto://openRepo/<URL>           Clone the repository at URL.\n"
                                     "  gitvelto://repository/<identifier>  Show a repository.\n"
                                     "  gitvelto://bookmarks                Show the repositories.\n"
                                     "  gitvelto://services                 Show the hosting services.\n"
                                     "  x-github-client://openRepo/<URL>,\n"
                                     "  github-mac://openRepo/<URL>         Clone the repository at URL.\n");
}
