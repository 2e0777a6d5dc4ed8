/*
 * Builds the whole About panel in the constructor, on the window the base class supplies, and
 * opens the acknowledgements as a sheet over that same window.
 */
#include "VLAboutWindowController.h"

#include "VLApplication.h"
#include "VLProductWebsiteController.h"
#include "VLWindowCloseAndQuitActions.h"
#include "VLWebViewSheetWindowController.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

// The base class is constructed before the members, so window() can already serve as the button's
// parent here.
VLAboutWindowController::VLAboutWindowController()
    : m_acknowledgementsButton(new QPushButton(tr("Acknowledgements…"), window()))
{
    window()->setWindowTitle(tr("About Velto"));
    const QUrl website = VLProductWebsiteController::websiteURL();
    // The three-argument arg() substitutes in one pass, so a percent sequence in the encoded
    // address, such as %20, is not taken for a place marker. Escaping keeps the address from
    // breaking the markup.
    auto* text = new QLabel(tr("<h3>Velto</h3><p>Version %1</p><p><a href=\"%2\">%3</a></p>")
                                .arg(QStringLiteral(VELTO_VERSION),
                                     website.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                                     website.host().toHtmlEscaped()),
                            window());
    text->setObjectName(QStringLiteral("aboutText"));
    text->setOpenExternalLinks(true);
    m_acknowledgementsButton->setObjectName(QStringLiteral("acknowledgementsButton"));
    connect(m_acknowledgementsButton, &QPushButton::clicked, this, [this] { showAcknowledgements(); });
    // The Close button has the reject role, so clicking it arrives as rejected.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, window());
    buttons->addButton(m_acknowledgementsButton, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { close(); });
    auto* icon = new QLabel(window());
    icon->setObjectName(QStringLiteral("aboutIcon"));
    icon->setPixmap(VLApplication::applicationIcon().pixmap(64, 64));
    auto* layout = new QVBoxLayout(window());
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(text);
    layout->addWidget(buttons);
    addCloseAndQuitActions(window());
}

void VLAboutWindowController::showAcknowledgements()
{
    auto sheet = std::make_shared<VLWebViewSheetWindowController>();
    // The path names a Qt resource built into the program, not a file on disk.
    sheet->setHtmlFilePath(QStringLiteral(":/acknowledgements.html"));
    sheet->beginSheetModalForWindow(window(), [](int) {});
}
