#include "VLWebViewSheetWindowController.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

VLWebViewSheetWindowController::VLWebViewSheetWindowController()
    : m_webView(new QTextBrowser(window()))
{
    // Links open in the user's browser, never inside the sheet.
    m_webView->setOpenExternalLinks(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, window());
    connect(buttons, &QDialogButtonBox::rejected, this, &VLWebViewSheetWindowController::closeWebView);
    auto* layout = new QVBoxLayout(window());
    layout->addWidget(m_webView);
    layout->addWidget(buttons);
    window()->resize(600, 500);
}

void VLWebViewSheetWindowController::loadWebView()
{
    m_webView->clear();
    if (m_htmlFilePath.isEmpty())
        return;
    // A page the program carries (":/…") or a file on disk.
    const QUrl source = m_htmlFilePath.startsWith(QLatin1Char(':'))
                            ? QUrl(QStringLiteral("qrc") + m_htmlFilePath)
                            : QUrl::fromLocalFile(m_htmlFilePath);
    m_webView->setSource(source, QTextDocument::HtmlResource);
}

void VLWebViewSheetWindowController::closeWebView()
{
    endSheet(1);
}

void VLWebViewSheetWindowController::windowWillBeginSheet()
{
    loadWebView();
}
