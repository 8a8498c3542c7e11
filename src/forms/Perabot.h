#pragma once

#include <QPalette>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QAbstractItemView;
class QColor;
class QComboBox;
class QFont;
class QEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRect;
class QTableView;
class QWidget;

namespace setoran {
enum class Isian;
}

/// Small helpers the windows share for building their controls and talking to the core.
namespace perabot {

/// A core text (UTF-8) as a window text.
QString dariUtf8(const std::string& teks);
/// A window text as a core text (UTF-8).
std::string keUtf8(const QString& teks);

/// A label named nama at tempat.
QLabel* buatLabel(QWidget* induk, const char* nama, const QString& teks, const QRect& tempat);
/// An edit box named nama at tempat holding teks; panjang > 0 limits the characters typed.
QLineEdit* buatEdit(QWidget* induk, const char* nama, const QRect& tempat, int panjang = 0,
                    const QString& teks = QString());
/// A combo box named nama at tempat; an editable one neither completes what is typed nor adds it to its items,
/// and panjang > 0 limits the characters typed.
QComboBox* buatCombo(QWidget* induk, const char* nama, const QRect& tempat, bool dapatDiketik, int panjang = 0);
/// A push button named nama at tempat.
QPushButton* buatTombol(QWidget* induk, const char* nama, const QString& teks, const QRect& tempat);

/// Sets view up as the program's grids are: column 0 hidden (it keeps the file order), columns 1 on as wide
/// as lebar gives them, rows of 25 pixels without row titles, cells not editable, Tab leaving the grid.
void aturTabel(QTableView* view, const std::vector<int>& lebar);
/// An empty popup menu named nama that a right click on view opens where it was clicked.
QMenu* buatPopup(QAbstractItemView* view, const char* nama);

/// dasar with a font height of tinggi pixels.
QFont hurufPiksel(const QFont& dasar, int tinggi);
/// Paints w's peran in warna; a background colour needs the widget to fill its background. A background role
/// (Window, Button, AlternateBase) brings its text role along in black or white, whichever reads better on
/// warna: the desktop's text colour may be as light as the program's background. Alternate rows take white (or
/// black) rows between them, as their text is the same.
void warnai(QWidget* w, QPalette::ColorRole peran, const QColor& warna);
/// The contrast ratio of two colours (WCAG 2): 1 for equal colours, 21 for black on white.
double kontras(const QColor& a, const QColor& b);
/// atas laid over bawah with the share bagian (0 to 1), as a colour with that opacity is drawn.
QColor campur(const QColor& atas, const QColor& bawah, double bagian);
/// Moves w so that it stands in the middle of the primary screen.
void tengahkan(QWidget* w);
/// Makes window w, with its frame, no larger than the available area of its screen, and moves it into that area:
/// on a small screen or at a large scale a window opens whole, its title bar within reach.
void masukkanLayar(QWidget* w);
/// Has window w fitted into its screen (masukkanLayar) each time it is shown, and once more when the window system
/// has put its frame around it, which it does after the showing.
void jagaDalamLayar(QWidget* w);

/// Puts teks into e in the largest font height from tinggi down to terkecil pixels at which all of it fits,
/// showing its start; a text too long even then shows its start, and all of it as a tooltip.
void tampilkanUtuh(QLineEdit* e, const QString& teks, int tinggi, int terkecil);
/// Gives l, a word-wrapping label, the largest font height from tinggi down to terkecil pixels at which all
/// lines of its text fit its height.
void muatkanLabel(QLabel* l, int tinggi, int terkecil);
/// Puts teks, lines that must not wrap, into m in the largest font height from tinggi down to terkecil pixels
/// at which its widest line fits the box's width.
void tampilkanBaris(QPlainTextEdit* m, const QString& teks, int tinggi, int terkecil);
/// Widens column kolom of view, where needed, so that contoh fits in it whole in the view's font.
void lebarkanKolom(QTableView* view, int kolom, const QString& contoh);

/// Makes e a digit box: the digit filter (SaringAngka) keeps only the digits of whatever reaches it, typed,
/// pasted or dropped, and only then is the text cut to panjang digits. A pasted "Rp 1.250.000.000" or
/// "12.345.678.9-012.345" keeps all its digits.
void jadikanKotakAngka(QLineEdit* e, int panjang);

/// Makes e a box of at most panjang characters that never cuts what reaches it. Each character of a typed,
/// pasted or dropped text goes through saring, which gives the character to keep or a null QChar to drop it; a
/// text that is still longer than panjang is refused whole, the box keeps its text, and once that is done
/// terlaluPanjang runs (to say so: a cut number would be a wrong number that looks right). One key too many is
/// refused with why in a tip beside the box instead, so no window opens in the middle of typing; so it is in every
/// box below.
void jadikanKotakUtuh(QLineEdit* e, int panjang, std::function<QChar(QChar)> saring,
                      std::function<void()> terlaluPanjang);
/// Makes e the box of a record's text field: it takes at most the characters of isian's box, which its field keeps
/// whole; a typed, pasted or dropped text the core's rule for the box refuses (too long, too many bytes) is refused
/// whole, the box keeps its text, and then tolak runs with the rule's message. Line breaks of a paste go.
void jadikanKotakTeks(QLineEdit* e, setoran::Isian isian, std::function<void(const QString&)> tolak);
/// Puts teks into e as stored, without the box's rule for what is typed or pasted (and so without its message).
void isiKotak(QLineEdit* e, const QString& teks);
/// saring of a digit box: the digit filter (SaringAngka).
QChar hanyaAngka(QChar c);
/// Makes e a date box written YYYY-MM-DD: it keeps up to eight digits and writes the hyphens itself, so
/// "20240315" typed or pasted reads 2024-03-15; a day-first date ("15/03/2024", "15-3-2024", "15.03.2024") is
/// turned around, a typed one once its year has four digits. More digits are refused whole, as jadikanKotakUtuh does,
/// and then terlaluPanjang runs.
void jadikanKotakTanggal(QLineEdit* e, std::function<void()> terlaluPanjang);

/// Whether event, sent to view's viewport, is a mouse press that would move or drop the highlighted row
/// without choosing another: a right-button press (its popup acts on the highlighted row) or a press beside
/// the rows. A grid's commands act on its current row, so the highlight must stay on it.
bool tekananTanpaBaris(const QAbstractItemView* view, const QEvent* event);

} // namespace perabot
