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
    if (!m_htmlFilePath.isEmpty())
        m_webView->setSource(QUrl::fromLocalFile(m_htmlFilePath), QTextDocument::HtmlResource);
}

void VLWebViewSheetWindowController::closeWebView()
{
    endSheet(1);
}

void VLWebViewSheetWindowController::windowWillBeginSheet()
{
    loadWebView();
}
