/*
 * Writes a small HTML page to a temporary folder, opens it as a sheet over a parent window, and
 * checks both the displayed text and the code the callback gets when the sheet closes.
 */
#include "VLWebViewSheetWindowController.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <gtest/gtest.h>

TEST(VLWebViewSheetWindowController, showsItsFileAndEndsWithCodeOneWhenClosed)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("acknowledgements.html"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body><h1>Thanks</h1><p>To everyone.</p></body></html>");
    // Closing flushes the text, so the controller can read the complete page.
    file.close();

    QWidget parent;
    parent.show();
    auto controller = std::make_shared<VLWebViewSheetWindowController>();
    controller->setHtmlFilePath(path);
    // Starts at -1, so a callback that never runs cannot pass for code 1.
    int response = -1;
    controller->beginSheetModalForWindow(&parent, [&](int code) { response = code; });
    EXPECT_TRUE(controller->webView()->toPlainText().contains(QStringLiteral("To everyone.")));

    controller->closeWebView();
    EXPECT_EQ(response, 1);
}
