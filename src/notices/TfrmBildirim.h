#pragma once

#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <QString>

class QLabel;

namespace notices {

// A picture announcement without a readable picture still needs a window one can click.
inline constexpr int kBosResimGenislik = 408;
inline constexpr int kBosResimYukseklik = 371;

// An announcement: a text under a red title line, or a picture. Borderless, on top, centred;
// any click closes it.
class TfrmBildirim : public QDialog {
    Q_OBJECT
public:
    TfrmBildirim(const QString& company, const QString& mesajBaslik, QWidget* parent = nullptr);

    QString fTip;  // "M" text, "R" picture
    QString fMesaj;
    QString fYeri;   // "A" at login, "P" periodic
    QString fIslem;  // "INSERT" or "UPDATE"
    int finckeyno = 0;

    // The announcement's picture (a PNG); an unreadable one leaves it empty.
    void setPicture(const QByteArray& png);
    const QImage& picture() const { return m_picture; }

    // Lays the window out for fTip; called when it is shown.
    void prepare();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_mesajBaslik;
    QImage m_picture;
    QWidget* m_pnlMesaj = nullptr;
    QLabel* m_lblBaslik = nullptr;
    QLabel* m_lblMesaj = nullptr;
    QLabel* m_imgResim = nullptr;
};

}  // namespace notices
