#pragma once

#include <QChar>
#include <QImage>
#include <QString>
#include <QTime>

class QIODevice;
namespace ui { class DataGrid; }
namespace web { class WebView; }

// Amount of Turkish lira in words, upper case, no blanks between words.
// mode 0: lira and kuruş, 1: lira only, 2: kuruş only. Throws std::invalid_argument for a
// negative amount or one of 10^18 or more.
QString TutarYazi(int mode, double amount);

// Replaces Ş ş İ ı Ğ ğ by the Latin-1 letters with the same Windows-1254 codes
// (Þ þ Ý ý Ð ð), for comparisons with columns holding untranslated code-page text.
QString TurkceDonustur(const QString& text);

// Replaces every oldChar in text by newChar, in place.
void KarakterDegistir(QString& text, QChar oldChar, QChar newChar);

// MD5 of the text in Windows-1254, as 32 upper-case hexadecimal digits.
QString SifreOzet(const QString& text);

// The program's 6-bit text encoding and its inverse. The 64-character alphabet is the
// installation's (setKodlaAlphabet), ours by default.
QString Kodla(const QString& text);
QString KodCoz(const QString& text);
QString defaultKodlaAlphabet();
// Replaces the alphabet; returns false (and keeps the old one) unless it has 64 distinct
// characters.
bool setKodlaAlphabet(const QString& alphabet);

// INI file access; a file name without a folder is looked up in the program folder.
QString IniOku(const QString& file, const QString& section, const QString& key,
               const QString& def);
bool IniYaz(const QString& file, const QString& section, const QString& key,
            const QString& value);

// Writes a string value under "SOFTWARE\" + path of the machine's registry (on systems
// without one, the program's system-wide settings store). False on any error.
bool RegYaz(const QString& path, const QString& name, const QString& value);

// The program's four-part version "major.minor.release.build"; empty for an executable
// that is not this program and carries no version.
QString VersiyonAl(const QString& exePath);

// True when the address answers HTTP 200 or 302 ("http://" is put in front when it has
// no scheme).
bool UrlKontrol(const QString& address);
// True when a TCP connection to host:port opens within a short time.
bool PortKontrol(const QString& host, int port);

// Minutes since midnight; seconds are ignored.
int TimeToMinute(const QTime& time);

// Every "Excel'e Aktar": asks for a file name and writes the grid to an xlsx workbook.
void SaveToExcel(ui::DataGrid& grid);
// Writes every field of the grid's data to a workbook under the given name.
void ExportViewToExcel(ui::DataGrid& view, const QString& fileName);

// Reads a PNG picture from the start of the stream; an empty image when it cannot.
QImage PNGLoadImage(QIODevice& stream);

// Navigates an embedded browser to the address.
void WebBrowserOpen(web::WebView& browser, const QString& address);
