#pragma once

#include "Dialog.h"

#include <QPrinter>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <functional>

/// The dialog seam for tests: queued answers, and a record of everything shown.
class ScriptedDialog : public Dialog {
public:
    QStringList messages;              // every message box text, in order
    QList<JenisPesan> messageKinds;    // the kind of each message box, in the same order
    std::deque<QString> fileNames;     // answers of the file dialogs; an empty string cancels; none left cancels
    QStringList fileFilters;           // the filter each file dialog was opened with
    QStringList proposals;             // the name each save dialog proposed
    QStringList saveTitles;            // the title of each save dialog
    QStringList openTitles;            // the title of each open dialog, empty for Qt's own
    std::deque<QString> chosenFilters; // the file type chosen with each saved name; none left: the first offered
    /// Answers of the print dialog: each gets the printer to set up (resolution, PDF output...) and
    /// returns whether the dialog was accepted. None left: accepted with the printer as it is.
    std::deque<std::function<bool(QPrinter&)>> printAnswers;
    int printDialogs = 0;
    int previews = 0;
    QStringList questions;     // every question asked, in order
    std::deque<bool> answers;  // answers to the questions; none left answers "Tidak"
    QStringList printedTitles; // the job title of every print job that ended
    QStringList urls;          // every web address handed to the browser

    void message(const QString& text, JenisPesan jenis) override {
        messages << text;
        messageKinds << jenis;
    }
    bool question(const QString& text) override {
        questions << text;
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void printed(const QPrinter& printer) override { printedTitles << printer.docName(); }
    void openUrl(const QUrl& url) override { urls << url.toString(); }
    QString openFileName(const QString& filter, const QString& judul = QString()) override {
        openTitles << judul;
        return nextFile(filter);
    }
    QString folderName(const QString& judul, const QString&) override { return nextFile(judul); }
    PilihanSimpan saveFileName(const QString& judul, const QString& filter, const QString& usulan) override {
        saveTitles << judul;
        proposals << usulan;
        PilihanSimpan pilihan{nextFile(filter), filter.split(QStringLiteral(";;")).first()};
        if (!chosenFilters.empty()) {
            pilihan.filter = chosenFilters.front();
            chosenFilters.pop_front();
        }
        return pilihan;
    }
    bool printDialog(QPrinter& printer) override {
        ++printDialogs;
        if (printAnswers.empty())
            return true;
        auto answer = std::move(printAnswers.front());
        printAnswers.pop_front();
        return answer(printer);
    }
    void printPreview(QPrinter& printer, const std::function<void(QPrinter*)>& paint) override {
        ++previews;
        paint(&printer);
    }

    QString lastMessage() const { return messages.isEmpty() ? QString() : messages.last(); }
    JenisPesan lastKind() const { return messageKinds.last(); }

private:
    QString nextFile(const QString& filter) {
        fileFilters << filter;
        if (fileNames.empty())
            return {};
        QString name = fileNames.front();
        fileNames.pop_front();
        return name;
    }
};
