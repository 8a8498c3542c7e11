#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

/// Every message box, file dialog, print dialog and preview of the program goes through this seam, so
/// tests script the answers and read what was shown.
class Dialog {
public:
    virtual ~Dialog() = default;

    /// A message box with one text and an OK button.
    virtual void message(const QString& text) = 0;
    /// An open-file dialog; an empty result means cancelled.
    virtual QString openFileName(const QString& filter) = 0;
    /// A save-file dialog (it does not ask before overwriting); an empty result means cancelled.
    virtual QString saveFileName(const QString& filter) = 0;
    /// The print dialog for printer; false when cancelled.
    virtual bool printDialog(QPrinter& printer) = 0;
    /// A print preview of printer's pages, drawn by paint each time the preview needs them.
    virtual void printPreview(QPrinter& printer, const std::function<void(QPrinter*)>& paint) = 0;
};

/// The real dialogs.
class QtDialog : public Dialog {
public:
    void message(const QString& text) override;
    QString openFileName(const QString& filter) override;
    QString saveFileName(const QString& filter) override;
    bool printDialog(QPrinter& printer) override;
    void printPreview(QPrinter& printer, const std::function<void(QPrinter*)>& paint) override;
};
