#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QUrl;
class QWidget;

/// Every message box, file dialog, print dialog and preview of the program goes through this seam, so
/// tests script the answers and read what was shown.
class Dialog {
public:
    virtual ~Dialog() = default;

    /// A message box with one text and an OK button.
    virtual void message(const QString& text) = 0;
    /// A message box with one question and the buttons "Ya" and "Tidak"; true for "Ya".
    virtual bool question(const QString& text) = 0;
    /// An open-file dialog; an empty result means cancelled.
    virtual QString openFileName(const QString& filter) = 0;
    /// A save-file dialog (it does not ask before overwriting); an empty result means cancelled.
    virtual QString saveFileName(const QString& filter) = 0;
    /// The print dialog for printer; false when cancelled.
    virtual bool printDialog(QPrinter& printer) = 0;
    /// A print preview of printer's pages, drawn by paint each time the preview needs them.
    virtual void printPreview(QPrinter& printer, const std::function<void(QPrinter*)>& paint) = 0;
    /// Called after each print job sent to printer has ended, with the printer as set up for that job.
    virtual void printed(const QPrinter& printer) = 0;
    /// Hands a web address to the system's browser.
    virtual void openUrl(const QUrl& url) = 0;
};

/// The real dialogs.
class QtDialog : public Dialog {
public:
    void message(const QString& text) override;
    bool question(const QString& text) override;
    QString openFileName(const QString& filter) override;
    QString saveFileName(const QString& filter) override;
    bool printDialog(QPrinter& printer) override;
    void printPreview(QPrinter& printer, const std::function<void(QPrinter*)>& paint) override;
    void printed(const QPrinter&) override {}
    void openUrl(const QUrl& url) override;
};
