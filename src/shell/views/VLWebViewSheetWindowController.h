#pragma once

#include "KDWindowController.h"

#include <QString>

class QTextBrowser;

// A sheet that shows one local HTML file, with a close button that ends it with code 1.
// The file is a path on disk or one of the program's own pages (":/…").
class VLWebViewSheetWindowController : public KDWindowController {
    Q_OBJECT
public:
    VLWebViewSheetWindowController();

    QString htmlFilePath() const { return m_htmlFilePath; }
    void setHtmlFilePath(const QString& path) { m_htmlFilePath = path; }
    QTextBrowser* webView() const { return m_webView; }

    // Shows the file; called again, it starts over with the current file.
    void loadWebView();
    void closeWebView();

protected:
    void windowWillBeginSheet() override;

private:
    QTextBrowser* m_webView;
    QString m_htmlFilePath;
};
