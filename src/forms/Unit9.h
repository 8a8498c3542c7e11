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
    /// "Buka File": the main window's open command, then closes.
    void Button1Click();
    /// "Baru": the main window's new-file command, then closes.
    void Button2Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Bersama& m_b;
    QPushButton* Button1;
    QPushButton* Button2;
    QTableWidget* StringGrid1; // column 1: one file name per row
};
