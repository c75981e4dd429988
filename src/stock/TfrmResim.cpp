#include "stock/TfrmResim.h"

#include "core/errors/UygulamaHatasi.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DataGrid.h"
#include "stock/ProductExtras.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace stock {

namespace {

// A picture that a click switches between its natural size and stretched to the page.
class PictureView : public QScrollArea {
public:
    PictureView(const DecodedPicture& picture, const QByteArray& bytes, QWidget* parent) : QScrollArea(parent) {
        setObjectName(QStringLiteral("imgResim"));
        setAlignment(Qt::AlignCenter);
        setFrameShape(QFrame::NoFrame);
        setContextMenuPolicy(Qt::NoContextMenu);
        m_label = new QLabel;
        m_label->setAlignment(Qt::AlignCenter);
        m_label->setAccessibleName(QStringLiteral("Resim"));
        if (picture.animated) {
            m_bytes = new QBuffer(this);
            m_bytes->setData(bytes);
            m_bytes->open(QIODevice::ReadOnly);
            m_movie = new QMovie(m_bytes, picture.format, this);
            m_label->setMovie(m_movie);
            m_movie->start();
        } else if (!picture.image.isNull()) {
            m_label->setPixmap(QPixmap::fromImage(picture.image));
        }
        m_natural = picture.image.size();
        setWidget(m_label);
        setWidgetResizable(false);
        m_label->adjustSize();
    }
    QMovie* movie() const { return m_movie; }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        m_stretched = !m_stretched;
        m_label->setScaledContents(m_stretched);
        setWidgetResizable(m_stretched);
        if (!m_stretched) m_label->resize(m_natural);
        QScrollArea::mousePressEvent(event);
    }

private:
    QLabel* m_label = nullptr;
    QBuffer* m_bytes = nullptr;
    QMovie* m_movie = nullptr;
    QSize m_natural;
    bool m_stretched = false;
};

}  // namespace

TfrmResim::TfrmResim(db::Connection& connection, const QString& stokKodu, const QString& stokAdi, ui::DataGrid* rows,
                     QWidget* parent)
    : QDialog(parent), m_connection(connection), m_rows(rows) {
    setObjectName(QStringLiteral("frmResim"));
    setWindowTitle(QStringLiteral("Stok Resim"));
    setWindowFlag(Qt::Tool);
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    m_edtKod = new QLineEdit(stokKodu, this);
    m_edtKod->setObjectName(QStringLiteral("edtKod"));
    m_edtKod->setReadOnly(true);
    m_edtKod->setAccessibleName(QStringLiteral("Stok Kodu"));
    m_edtKod->setMaximumWidth(200);
    m_edtIsim = new QPlainTextEdit(stokAdi, this);
    m_edtIsim->setObjectName(QStringLiteral("edtIsim"));
    m_edtIsim->setReadOnly(true);
    m_edtIsim->setAccessibleName(QStringLiteral("Stok Adı"));
    m_edtIsim->setMaximumHeight(48);
    head->addWidget(m_edtKod);
    head->addWidget(m_edtIsim, 1);
    layout->addLayout(head);
    m_pcResim = new QTabWidget(this);
    m_pcResim->setObjectName(QStringLiteral("pcResim"));
    m_pcResim->setAccessibleName(QStringLiteral("Resimler"));
    layout->addWidget(m_pcResim, 1);
    auto* buttons = new QHBoxLayout;
    m_btnGeri = new QPushButton(QStringLiteral("Geri"), this);
    m_btnGeri->setObjectName(QStringLiteral("btnGeri"));
    m_btnIleri = new QPushButton(QStringLiteral("İleri"), this);
    m_btnIleri->setObjectName(QStringLiteral("btnIleri"));
    auto* tamam = new QPushButton(QStringLiteral("Tamam"), this);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    buttons->addWidget(m_btnGeri);
    buttons->addWidget(m_btnIleri);
    buttons->addStretch();
    buttons->addWidget(tamam);
    layout->addLayout(buttons);
    m_btnGeri->setEnabled(m_rows != nullptr);
    m_btnIleri->setEnabled(m_rows != nullptr);
    resize(640, 520);

    connect(m_btnGeri, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { btnGeriClick(); }); });
    connect(m_btnIleri, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { btnIleriClick(); }); });
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    ui::giveAccessibleNames(this);
}

void TfrmResim::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_loaded) return;
    m_loaded = true;
    QTimer::singleShot(0, this, [this] { core::guarded(this, [this] { load(); }); });
}

void TfrmResim::load() {
    m_loaded = true;
    while (m_pcResim->count() > 0) {
        QWidget* page = m_pcResim->widget(0);
        m_pcResim->removeTab(0);
        delete page;
    }
    const db::DataSet rows = stokResimleri(m_connection, m_edtKod->text());
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QByteArray bytes = rows.value(i, QStringLiteral("BILGI")).toByteArray();
        const DecodedPicture picture = decodePicture(rows.text(i, QStringLiteral("UZANTI")), bytes);
        m_pcResim->addTab(new PictureView(picture, bytes, m_pcResim), QStringLiteral("Resim %1").arg(i + 1));
    }
    if (m_pcResim->count() > 0) m_pcResim->setCurrentIndex(0);
}

void TfrmResim::step(int by) {
    if (!m_rows || m_rows->rowCount() == 0) return;
    const int row = std::clamp(m_rows->currentRow() + by, 0, m_rows->rowCount() - 1);
    m_rows->setCurrentRow(row);
    m_edtKod->setText(m_rows->value(row, QStringLiteral("stok_kodu")).toString());
    m_edtIsim->setPlainText(m_rows->value(row, QStringLiteral("stok_adi")).toString());
    load();
}

}  // namespace stock
