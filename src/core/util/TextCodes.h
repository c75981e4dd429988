#pragma once

#include <QChar>
#include <QString>

// Replaces Ş ş İ ı Ğ ğ by the Latin-1 letters with the same Windows-1254 codes
// (Þ þ Ý ý Ð ð), for comparisons with columns holding untranslated code-page text.
QString TurkceDonustur(const QString& text);

// Replaces every oldChar in text by newChar, in place.
void KarakterDegistir(QString& text, QChar oldChar, QChar newChar);

// MD5 of the text in Windows-1254, as 32 upper-case hexadecimal digits.
QString SifreOzet(const QString& text);

// The program's 6-bit text encoding and its inverse, over the text's bytes in code page
// 1254 (the values stored by other programs are in that page). Characters the page lacks
// are encoded as '?', so they come back as '?'. The 64-character alphabet is the
// installation's (setKodlaAlphabet), ours by default.
QString Kodla(const QString& text);
QString KodCoz(const QString& text);
QString defaultKodlaAlphabet();
// Replaces the alphabet; returns false (and keeps the old one) unless it has 64 distinct
// characters.
bool setKodlaAlphabet(const QString& alphabet);
