#include "notices/TfrmBildirim.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace notices {

TfrmBildirim::TfrmBildirim(const QString& company, const QString& mesajBaslik, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog), m_mesajBaslik(mesajBaslik) {
    setObjectName(QStringLiteral("frmBildirim"));
    setWindowTitle(company);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setStyleSheet(QStringLiteral("notices--TfrmBildirim { background: #ffffff; border: 1px solid #8c1c13; }"));

    m_pnlMesaj = new QWidget(this);
    m_pnlMesaj->setObjectName(QStringLiteral("pnlMesaj"));
    m_lblBaslik = new QLabel(m_pnlMesaj);
    m_lblBaslik->setObjectName(QStringLiteral("lblBaslik"));
    m_lblBaslik->setTextFormat(Qt::PlainText);
    m_lblBaslik->setAlignment(Qt::AlignCenter);
    m_lblBaslik->setStyleSheet(
        QStringLiteral("background: #c0392b; color: #ffffff; font-weight: bold; font-size: 15px; padding: 8px;"));
    m_lblMesaj = new QLabel(m_pnlMesaj);
    m_lblMesaj->setObjectName(QStringLiteral("lblMesaj"));
    // Server text is shown as it is written, never read as markup.
    m_lblMesaj->setTextFormat(Qt::PlainText);
    m_lblMesaj->setWordWrap(true);
    m_lblMesaj->setAlignment(Qt::AlignCenter);
    m_lblMesaj->setStyleSheet(QStringLiteral("font-size: 14px; color: #1b2631; padding: 18px;"));
    auto* panel = new QVBoxLayout(m_pnlMesaj);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);
    panel->addWidget(m_lblBaslik);
    panel->addWidget(m_lblMesaj, 1);

    m_imgResim = new QLabel(this);
    m_imgResim->setObjectName(QStringLiteral("imgResim"));
    m_imgResim->setAlignment(Qt::AlignCenter);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(1, 1, 1, 1);
    root->addWidget(m_pnlMesaj);
    root->addWidget(m_imgResim);
}

void TfrmBildirim::setPicture(const QByteArray& png) {
    m_picture = QImage();
    if (!png.isEmpty()) m_picture.loadFromData(png, "PNG");
}

void TfrmBildirim::prepare() {
    const bool resim = fTip == QLatin1String("R");
    m_pnlMesaj->setVisible(!resim);
    m_imgResim->setVisible(resim);
    if (resim) {
        const QSize size = m_picture.isNull() ? QSize(kBosResimGenislik, kBosResimYukseklik) : m_picture.size();
        m_imgResim->setPixmap(m_picture.isNull() ? QPixmap() : QPixmap::fromImage(m_picture));
        layout()->setContentsMargins(0, 0, 0, 0);
        setFixedSize(size);
    } else {
        layout()->setContentsMargins(1, 1, 1, 1);
        m_lblBaslik->setText(m_mesajBaslik);
        m_lblMesaj->setText(fMesaj);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        m_lblMesaj->setMinimumWidth(420);
        adjustSize();
        resize(qMax(width(), 460), qMax(height(), 200));
    }
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) move(screen->availableGeometry().center() - rect().center());
}

void TfrmBildirim::showEvent(QShowEvent* event) {
    prepare();
    QDialog::showEvent(event);
}

void TfrmBildirim::mousePressEvent(QMouseEvent* event) {
    event->accept();
    accept();
}

}  // namespace notices
