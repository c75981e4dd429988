#include "stock/TfrmTamamlayici.h"

#include "core/AppContext.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "lookup/TRehber.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DataGrid.h"
#include "stock/TamamlayiciQueries.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace stock {

namespace {

const QString kSilinsinMi = QStringLiteral("Kayıt silinecek eminmisiniz....");
const QString kGrupYok = QStringLiteral("Tamamlayıcı Grubunu tanımlamalısınız...");

}  // namespace

TfrmTamamlayici::TfrmTamamlayici(core::AppContext& context, QWidget* parent) : QDialog(parent), m_context(context) {
    setObjectName(QStringLiteral("frmTamamlayici"));
    setWindowTitle(QStringLiteral("Tamamlayıcı Grup Stok Tanımlama"));
    auto* layout = new QGridLayout(this);
    auto grid = [this](const char* name, const char* accessible) {
        auto* g = new ui::DataGrid(this);
        g->setObjectName(QString::fromLatin1(name));
        g->view()->setAccessibleName(QString::fromUtf8(accessible));
        g->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->view()->setSelectionMode(QAbstractItemView::SingleSelection);
        g->view()->horizontalHeader()->setStretchLastSection(true);
        return g;
    };
    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    m_grdGruplar = grid("grdGruplar", "Tamamlayıcı Ürün Grupları");
    ui::GridColumn aciklama = ui::fieldColumn(QStringLiteral("grdGruplar"), "aciklama", "Tamamlayıcı Ürün Grubu", 300);
    ui::GridColumn id = ui::fieldColumn(QStringLiteral("grdGruplar"), "tamamlayici_id", "Id", 60);
    id.visible = false;
    m_grdGruplar->setColumns({aciklama, id});
    m_grdUyeler = grid("grdUyeler", "Grubun Stokları");
    m_grdUyeler->setColumns({ui::fieldColumn(QStringLiteral("grdUyeler"), "stok_kodu", "Stok Kodu", 140),
                             ui::fieldColumn(QStringLiteral("grdUyeler"), "Stok_adi", "Stok Adi", 260)});

    m_edtYeniGrup = new QLineEdit(this);
    m_edtYeniGrup->setObjectName(QStringLiteral("edtYeniGrup"));
    m_edtYeniGrup->setPlaceholderText(QStringLiteral("Yeni Kayıt Ekleyiniz.."));
    m_edtYeniUye = new QLineEdit(this);
    m_edtYeniUye->setObjectName(QStringLiteral("edtYeniUye"));
    m_edtYeniUye->setPlaceholderText(QStringLiteral("Yeni Kayıt Ekleyiniz..."));
    QPushButton* grupEkle = button("btnGrupEkle", "Grup Ekle");
    QPushButton* grupSil = button("btnGrupSil", "Grubu Sil");
    QPushButton* rehber = button("btnStokRehber", "…");
    rehber->setToolTip(QStringLiteral("Stok Rehberi"));
    rehber->setFixedWidth(36);
    QPushButton* uyeEkle = button("btnUyeEkle", "Stok Ekle");
    QPushButton* uyeSil = button("btnUyeSil", "Stoku Çıkar");

    layout->addWidget(m_grdGruplar, 0, 0, 1, 3);
    layout->addWidget(m_edtYeniGrup, 1, 0);
    layout->addWidget(grupEkle, 1, 1);
    layout->addWidget(grupSil, 1, 2);
    layout->addWidget(m_grdUyeler, 0, 3, 1, 4);
    layout->addWidget(m_edtYeniUye, 1, 3);
    layout->addWidget(rehber, 1, 4);
    layout->addWidget(uyeEkle, 1, 5);
    layout->addWidget(uyeSil, 1, 6);
    resize(1000, 520);

    auto on = [this](QPushButton* b, void (TfrmTamamlayici::*slot)()) {
        connect(b, &QPushButton::clicked, this,
                [this, slot] { core::guarded(this, [this, slot] { (this->*slot)(); }); });
    };
    on(grupEkle, &TfrmTamamlayici::btnGrupEkleClick);
    on(grupSil, &TfrmTamamlayici::btnGrupSilClick);
    on(uyeEkle, &TfrmTamamlayici::btnUyeEkleClick);
    on(uyeSil, &TfrmTamamlayici::btnUyeSilClick);
    on(rehber, &TfrmTamamlayici::btnStokRehberClick);
    connect(m_grdGruplar, &ui::DataGrid::currentRowChanged, this,
            [this](int) { core::guarded(this, [this] { loadMembers(); }); });
    loadGroups(0);
    ui::giveAccessibleNames(this);
}

int TfrmTamamlayici::currentGroup() const {
    if (m_grdGruplar->rowCount() == 0 || m_grdGruplar->currentRow() < 0) return 0;
    return m_grdGruplar->currentValue(QStringLiteral("tamamlayici_id")).toInt();
}

void TfrmTamamlayici::loadGroups(int keepId) {
    m_grdGruplar->setDataSet(tamamlayiciGrupListesi(m_context.data->dbSirket()));
    for (int r = 0; r < m_grdGruplar->rowCount(); ++r)
        if (m_grdGruplar->value(r, QStringLiteral("tamamlayici_id")).toInt() == keepId) m_grdGruplar->setCurrentRow(r);
    loadMembers();
}

void TfrmTamamlayici::loadMembers() {
    const int id = currentGroup();
    m_grdUyeler->setDataSet({});
    if (id > 0) m_grdUyeler->setDataSet(tamamlayiciUyeAdlari(m_context.data->dbSirket(), id));
}

void TfrmTamamlayici::btnGrupEkleClick() {
    // A group without a name is refused without a message; the user types one.
    if (!tamamlayiciGrupEkle(m_context.data->dbSirket(), m_edtYeniGrup->text())) return;
    const QString name = m_edtYeniGrup->text().trimmed();
    m_edtYeniGrup->clear();
    loadGroups(0);
    for (int r = m_grdGruplar->rowCount() - 1; r >= 0; --r)
        if (m_grdGruplar->value(r, QStringLiteral("aciklama")).toString() == name) {
            m_grdGruplar->setCurrentRow(r);
            break;
        }
    loadMembers();
}

void TfrmTamamlayici::btnGrupSilClick() {
    const int id = currentGroup();
    if (id <= 0 || !OnaySor(kSilinsinMi)) return;
    if (!tamamlayiciGrupSil(m_context.data->dbSirket(), id))
        UyariGoster(QStringLiteral("Grup başka bir kullanıcı tarafından silinmiş."), core::MessageKind::Attention);
    loadGroups(0);
}

void TfrmTamamlayici::btnStokRehberClick() {
    QString kod;
    if (lookup::TRehber(m_context).RehberCreate(lookup::rbStok, kod)) m_edtYeniUye->setText(kod);
}

void TfrmTamamlayici::btnUyeEkleClick() {
    const int id = currentGroup();
    if (id <= 0) {
        UyariGoster(kGrupYok, core::MessageKind::Attention);
        return;
    }
    // A code that is empty or not a stock is refused without a message.
    if (!tamamlayiciUyeEkle(m_context.data->dbSirket(), id, m_edtYeniUye->text())) return;
    m_edtYeniUye->clear();
    loadMembers();
}

void TfrmTamamlayici::btnUyeSilClick() {
    const int id = currentGroup();
    if (id <= 0 || m_grdUyeler->rowCount() == 0 || m_grdUyeler->currentRow() < 0 || !OnaySor(kSilinsinMi)) return;
    tamamlayiciUyeSil(m_context.data->dbSirket(), id,
                      m_grdUyeler->currentValue(QStringLiteral("stok_kodu")).toString());
    loadMembers();
}

}  // namespace stock
