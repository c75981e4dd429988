#include "finance/TfrmStokHareket.h"

#include "core/AppContext.h"
#include "core/Shell.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "finance/StokHareketQueries.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/GridFooter.h"
#include "platform/ui/GridNavigator.h"
#include "platform/ui/ModalRunner.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace finance {

namespace {

QLineEdit* readOnly(QWidget* parent, const char* name, const QString& text = {}) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

void setShadow(QLineEdit* edit, bool on) {
    if (!on) {
        edit->setGraphicsEffect(nullptr);
        return;
    }
    auto* shadow = new QGraphicsDropShadowEffect(edit);
    shadow->setBlurRadius(8);
    shadow->setOffset(2, 2);
    shadow->setColor(QColor(42, 93, 143, 160));
    edit->setGraphicsEffect(shadow);
}

}  // namespace

StokHareketPenceresi::StokHareketPenceresi(core::AppContext& context, const QString& stokKodu, const QString& stokAdi,
                                           bool cariBazda, QWidget* parent)
    : QDialog(parent), m_context(context), m_cariBazda(cariBazda), m_fStokKodu(stokKodu) {
    setObjectName(cariBazda ? QStringLiteral("frmStokHareket") : QStringLiteral("frmTumStokHareket"));
    setWindowTitle(cariBazda ? QStringLiteral("Cari Bazda Stok Hareket") : QStringLiteral("Stok Hareket"));
    resize(1000, 600);
    db::Connection& connection = context.data->dbSirket();

    auto* header = new QGridLayout;
    auto add = [this, header](int row, int column, const QString& caption, QWidget* w) {
        auto* l = new QLabel(caption, this);
        l->setBuddy(w);
        header->addWidget(l, row, column * 2);
        header->addWidget(w, row, column * 2 + 1);
    };
    m_edtStokKodu = readOnly(this, "edtStokKodu", stokKodu);
    add(0, 0, QStringLiteral("Stok Kodu"), m_edtStokKodu);
    add(0, 1, QStringLiteral("Stok Adı"), readOnly(this, "edtStokAdi", stokAdi));
    m_edtOncekiKodu = readOnly(this, "edtOncekiKodu", oncekiKod(connection, stokKodu));
    add(1, 0, QStringLiteral("Önceki Kodu"), m_edtOncekiKodu);
    m_cmbYil = new QComboBox(this);
    m_cmbYil->setObjectName(QStringLiteral("cmbYil"));
    for (const StokYili& y : stokYillari(connection)) m_cmbYil->addItem(y.yil, y.sirket);
    add(1, 1, QStringLiteral("Yıl"), m_cmbYil);
    if (cariBazda) {
        m_cmbCariKodu = new QComboBox(this);
        m_cmbCariKodu->setObjectName(QStringLiteral("cmbCariKodu"));
        // A fixed pick list: the account asked for is always one the list offers.
        m_cmbCariKodu->setEditable(false);
        m_cmbCariKodu->addItems(cariListesi(connection, *context.user));
        const int current = m_cmbCariKodu->findText(context.user->CariKodu);
        m_cmbCariKodu->setCurrentIndex(current >= 0 ? current : 0);
        add(2, 0, QStringLiteral("Cari Kodu"), m_cmbCariKodu);
        add(2, 1, QStringLiteral("Cari Adı"), readOnly(this, "edtCariAdi", context.user->Cariisim));
    }
    header->setColumnStretch(3, 1);
    auto* btnOnceki = new QPushButton(QStringLiteral("Önceki kodu ile sorgula"), this);
    btnOnceki->setObjectName(QStringLiteral("btnOnceki"));
    btnOnceki->setAutoDefault(false);
    header->addWidget(btnOnceki, 1, 4);

    m_grid = new ui::DataGrid(this);
    m_grid->setObjectName(cariBazda ? QStringLiteral("grdStokHareket") : QStringLiteral("grdTumStokHareket"));
    m_grid->setColumns(cariBazda ? cariStokHareketKolonlari(context.properties->FCompanyBr)
                                 : tumStokHareketKolonlari());
    QTableView* view = m_grid->view();
    view->setAccessibleName(windowTitle());
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (!cariBazda) {
        m_grid->setRowStyle([](const ui::GridCell& cell) { return stokHareketRengi(cell.fieldIfAny("STHAR_GCKOD")); });
        m_footer = new ui::GridFooter(*m_grid);
        m_footer->addSum(QStringLiteral("grdTumStokHareketCLC_GIRIS_MIK"), QStringLiteral(",0.00;-,0.00"));
        m_footer->addSum(QStringLiteral("grdTumStokHareketCLC_CIKIS_MIK"), QStringLiteral(",0.00;-,0.00"));
        // The balance is no column of its own: its sum stands under "Açıklama".
        m_footer->addSum(QStringLiteral("grdTumStokHareketACIKLAMA"), QStringLiteral(",0.00;-,0.00"));
    }
    auto* navigator = new ui::GridNavigator(*m_grid, this);
    navigator->setObjectName(QStringLiteral("navStokHareket"));

    auto* btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(navigator);
    bottom->addStretch(1);
    bottom->addWidget(btnTamam);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);

    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnOnceki, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { btnOncekiClick(); }); });
    connect(m_grid, &ui::DataGrid::rowActivated, this,
            [this](int row) { core::guarded(this, [this, row] { gridDblClick(row); }); });
    auto rerun = [this] {
        if (m_acildi) core::guarded(this, [this] { sorgula(); });
    };
    connect(m_cmbYil, &QComboBox::currentIndexChanged, this, rerun);
    if (m_cmbCariKodu) connect(m_cmbCariKodu, &QComboBox::currentIndexChanged, this, rerun);

    setShadow(m_edtStokKodu, true);
    m_cmbYil->setCurrentIndex(m_cmbYil->count() > 0 ? 0 : -1);
    m_acildi = true;
    sorgula();
}

void StokHareketPenceresi::sorgula() {
    // No year to ask for: nothing is asked.
    if (m_cmbYil->currentIndex() < 0) {
        m_grid->setDataSet(db::DataSet(m_grid->dataSet().columns()));
        return;
    }
    m_sorguKodu = sorguKodu(m_fGercekKod, m_fStokKodu, m_edtOncekiKodu->text());
    const QString yil = m_cmbYil->currentData().toString();
    const QVariant plasiyer = hareketPlasiyeri(*m_context.user);
    db::Connection& connection = m_context.data->dbSirket();
    m_grid->setDataSet(m_cariBazda
                           ? cariStokHareket(connection, m_sorguKodu, m_cmbCariKodu->currentText(), yil, plasiyer)
                           : tumStokHareket(connection, m_sorguKodu, yil, plasiyer));
    if (m_footer) {
        m_footer->refresh();
        double bakiye = 0;
        for (int r = 0; r < m_grid->rowCount(); ++r) bakiye += m_grid->value(r, QStringLiteral("BAKIYE")).toDouble();
        if (QLabel* label = m_footer->label(QStringLiteral("grdTumStokHareketACIKLAMA")))
            label->setText(ui::DisplayFormat::formatFloat(QStringLiteral(",0.00;-,0.00"), bakiye));
    }
}

void StokHareketPenceresi::btnOncekiClick() {
    if (m_edtOncekiKodu->text().isEmpty()) return;
    m_fGercekKod = !m_fGercekKod;
    setShadow(m_edtStokKodu, m_fGercekKod);
    setShadow(m_edtOncekiKodu, !m_fGercekKod);
    sorgula();
}

void StokHareketPenceresi::gridDblClick(int row) {
    if (!m_context.user->isPlasiyer() || m_grid->rowCount() == 0 || row < 0 || row >= m_grid->rowCount()) return;
    TFrmStokHareketDetay frmStokHareketDetay(m_grid->dataSet(), row, this);
    core::showModal(frmStokHareketDetay);
}

TFrmStokHareketDetay::TFrmStokHareketDetay(const db::DataSet& rows, int row, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmStokHareketDetay"));
    setWindowTitle(QStringLiteral("Stok Hareket Detay"));
    struct Field {
        const char* name;
        const char* caption;
        const char* field;
        const char* format;
    };
    static const Field fields[] = {
        {"edtNetFiyat", "Net Fiyat", "STHAR_NF", ",0.00;-,0.00"},
        {"edtBrutFiyat", "Brüt Fiyat", "STHAR_BF", ",0.00;-,0.00"},
        {"edtKdvOrani", "KDV Oranı", "STHAR_KDV", ",0;-,0"},
        {"edtPlasiyerKodu", "Plasiyer Kodu", "PLASIYER_KODU", ""},
        {"edtHarAciklama", "Har.Açıklama", "STHAR_ACIKLAMA", ""},
        {"edtHarTipi", "Har.Tipi", "STHAR_HTUR", ""},
        {"edtFisNo", "Fiş No", "FISNO", ""},
        {"edtIrsaliyeNo", "İrsaliye No", "IRSALIYE_NO", ""},
        {"edtIrsaliyeTarihi", "İrsaliye Tarihi", "IRSALIYE_TARIH", "date"},
        {"edtSatIsk1", "Sat. İsk.1 ", "STHAR_SATISK1", ",0.00;-,0.00"},
        {"edtSatIsk2", "Sat. İsk.2", "STHAR_SATISK2", ",0.00;-,0.00"},
        {"edtSatIsk3", "Sat. İsk.3", "STRA_SATISK3", ",0.00;-,0.00"},
        {"edtSatIsk4", "Sat. İsk.4", "STRA_SATISK4", ",0.00;-,0.00"},
        {"edtSatIsk5", "Sat. İsk.5", "STRA_SATISK5", ",0.00;-,0.00"},
        {"edtSatIsk6", "Sat. İsk.6", "STRA_SATISK6", ",0.00;-,0.00"},
        {"edtMalFazlasiIsk", "Mal Fazlası İsk.", "STHAR_MALFISK", ",0.00;-,0.00"},
        {"edtOdemeGunu", "Ödeme Günü", "STHAR_ODEGUN", ""},
        {"edtDagiticiKodu", "Dagıtıcı Kodu", "S_YEDEK2", ""},
    };
    auto* form = new QFormLayout;
    for (const Field& f : fields) {
        const QString field = QString::fromLatin1(f.field);
        const QString format = QString::fromLatin1(f.format);
        QString text;
        const int column = rows.columnIndex(field);
        if (column >= 0 && !rows.value(row, column).isNull()) {
            if (format == QLatin1String("date"))
                text = rows.dateTime(row, column).toString(QStringLiteral("dd.MM.yyyy"));
            else if (!format.isEmpty())
                text = ui::DisplayFormat::formatFloat(format, rows.real(row, column));
            else
                text = rows.text(row, column);
        }
        QLineEdit* edit = readOnly(this, f.name, text);
        form->addRow(QString::fromUtf8(f.caption), edit);
    }
    auto* btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(btnTamam, 0, Qt::AlignRight);
}

void CariBazdaStokHareket(core::AppContext& context, const QString& stokKodu, const QString& stokAdi) {
    TfrmStokHareket frmStokHareket(context, stokKodu, stokAdi, context.shell ? context.shell->mainWindow() : nullptr);
    core::showModal(frmStokHareket);
}

void TumStokHareket(core::AppContext& context, const QString& stokKodu, const QString& stokAdi) {
    TfrmTumStokHareket frmTumStokHareket(context, stokKodu, stokAdi,
                                         context.shell ? context.shell->mainWindow() : nullptr);
    core::showModal(frmTumStokHareket);
}

}  // namespace finance
