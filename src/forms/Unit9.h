#pragma once

#include "JendelaSekunder.h"

#include "store/TSejarah.h"

#include <vector>

class QPushButton;
class QTableWidget;
struct Bersama;

/// The recently used data files, newest first; a double click reopens one. Shown at every start and by
/// "Sejarah File", over the disabled main window.
class TForm9 : public JendelaSekunder {
    Q_OBJECT
public:
    explicit TForm9(Bersama& b);

    /// Fills the list with the entries in the order given; without entries it shows one empty row.
    void isi(const std::vector<setoran::TSejarah>& entri);

    /// Reopens the data file named in the current row; an empty row does nothing.
    void StringGrid1DblClick();
    /// "Buka File".
    void Button1Click();
    /// "Baru".
    void Button2Click();

signals:
    /// A history entry was double-clicked: the main window opens it and closes this window when it could.
    void fileDipilih(const QString& nama);
    /// "Buka File": the main window's open command, then this window closes unless the command failed.
    void bukaDiminta();
    /// "Baru": the main window's new-file command, then this window closes unless the command failed.
    void baruDiminta();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Bersama& m_b;
    QPushButton* Button1;
    QPushButton* Button2;
    QTableWidget* StringGrid1; // column 1: one file name per row
    QWidget* m_isi = nullptr;  // holds the controls, in a scroll area
};
