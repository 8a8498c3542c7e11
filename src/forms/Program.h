#pragma once

#include "Bersama.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class Dialog;

/// The whole program in one object: the shared state and the ten windows, created in their fixed order, with
/// the main window's creation steps run. Tests start one per temporary folder.
class Program {
public:
    /// Creates the windows in folder; sekarang replaces the clock when given.
    Program(Dialog& dialog, const QString& folder, std::function<QDateTime()> sekarang = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Bersama& bersama() { return m_b; }
    TForm1* form1() { return m_form1.get(); }

    /// Checks the built-in texts (false, after showing why, when they are unsound), then shows the main window
    /// and runs its first-showing steps. Without berkas, the default data file is put in use first and the
    /// history window comes on top. With berkas, that data file is the first and only one opened, as
    /// bukaBerkas() opens it; when it cannot be, the start goes on as without it.
    bool mulai(const QString& berkas = {});
    /// A data file the user named outside the program (the command line, the file manager): the main window
    /// comes to the front and opens it as "Buka File" does, with the same questions; once it is in use the
    /// history window closes. When it cannot be opened the file in use stays and the reason is shown.
    void bukaBerkas(const QString& berkas);

private:
    void sambung();
    /// Names the lines of the payment book's data files that were not taken, once.
    void tampilkanDataDitolak();

    Bersama m_b;
    // Declared first so it is destroyed last: every other window refers to it.
    std::unique_ptr<TForm1> m_form1;
    std::unique_ptr<TForm2> m_form2;
    std::unique_ptr<TForm3> m_form3;
    std::unique_ptr<Pertanyaan> m_form4;
    std::unique_ptr<Pertanyaan> m_form5;
    std::unique_ptr<TForm6> m_form6;
    std::unique_ptr<TForm7> m_form7;
    std::unique_ptr<Pertanyaan> m_form8;
    std::unique_ptr<TForm9> m_form9;
    std::unique_ptr<TForm11> m_form11;
    std::unique_ptr<TForm12> m_form12;
};
