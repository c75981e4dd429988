#include "reports/TfrmTahsilat.h"

#include "core/AppContext.h"
#include "core/Shell.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "platform/db/Connection.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/NumberBox.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace reports {

namespace {

// Shared by the amount box and the grid's amount column, so an amount looks the same while typed
// and once listed.
const QString kTutarFormati = QStringLiteral(",0.00;-,0.00");

QLabel* label(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

}  // namespace

// The order matters: vadeSerbest picks out cheques and notes by their positions 1 and 2. The texts
// matter too, since the chosen one is stored with the collection as it stands, so rewording an
// entry makes new rows differ from old ones.
const QStringList& TfrmTahsilat::tahsilatSekilleri() {
    static const QStringList sekiller{QStringLiteral("Nakit"),   QStringLiteral("Çek"),
                                      QStringLiteral("Senet"),   QStringLiteral("Havale"),
                                      QStringLiteral("K.Kartı"), QStringLiteral("Taksitli K.Kartı"),
                                      QStringLiteral("Virman")};
    return sekiller;
}

// For the seven kinds, 1 and 2 give true, while 0 and 3 to 6 give false. An index outside the
// list, such as -1 for no selection or 7, leaves the date free as well.
bool TfrmTahsilat::vadeSerbest(int index) {
    // Cheques and notes carry their own due date; what is paid now is due today.
    return index == 1 || index == 2 || index < 0 || index >= tahsilatSekilleri().size();
}

// Only builds and connects the widgets. Customer and day are not known yet; they are set
// afterwards and read by FormShow.
TfrmTahsilat::TfrmTahsilat(core::AppContext& context, QWidget* parent) : QDialog(parent), m_context(context) {
    setObjectName(QStringLiteral("frmTahsilat"));
    setWindowTitle(QStringLiteral("Ziyaret / Tahsilat Formu"));

    m_edtCariKodu = new QLineEdit(this);
    m_edtCariKodu->setObjectName(QStringLiteral("edtCariKodu"));
    m_edtCariKodu->setReadOnly(true);
    m_edtCariAdi = new QLineEdit(this);
    m_edtCariAdi->setObjectName(QStringLiteral("edtCariAdi"));
    m_edtCariAdi->setReadOnly(true);
    m_btnYaslandirma = new QPushButton(QStringLiteral("Yaşlandirma"), this);
    m_btnYaslandirma->setObjectName(QStringLiteral("btnYaslandirma"));

    m_edtGirisTarih = new QDateTimeEdit(this);
    m_edtGirisTarih->setObjectName(QStringLiteral("edtGirisTarih"));
    m_edtGirisTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    m_edtGirisTarih->setReadOnly(true);
    m_edtCikisTarih = new QDateTimeEdit(this);
    m_edtCikisTarih->setObjectName(QStringLiteral("edtCikisTarih"));
    m_edtCikisTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    auto* btnCikisBugun = new QPushButton(QStringLiteral("Şimdi"), this);
    btnCikisBugun->setObjectName(QStringLiteral("btnCikisBugun"));
    m_memNotlar = new QPlainTextEdit(this);
    m_memNotlar->setObjectName(QStringLiteral("memNotlar"));

    m_cmbTahsilatSekli = new QComboBox(this);
    m_cmbTahsilatSekli->setObjectName(QStringLiteral("cmbTahsilatSekli"));
    // Filled before the change signal is connected, so selecting the first item here does not run
    // the handler while later widgets are still missing.
    m_cmbTahsilatSekli->addItems(tahsilatSekilleri());
    m_edtVade = new QDateEdit(QDate::currentDate(), this);
    m_edtVade->setObjectName(QStringLiteral("edtVade"));
    m_edtVade->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_edtVade->setCalendarPopup(true);
    m_edtTahsilatMiktari = new ui::NumberBox(this);
    m_edtTahsilatMiktari->setObjectName(QStringLiteral("edtTahsilatMiktari"));
    m_edtTahsilatMiktari->setDisplayFormat(kTutarFormati);
    m_edtTahsilatMiktari->setDecimals(2);
    // The range reaches below zero because refunds are entered as negative amounts.
    m_edtTahsilatMiktari->setRange(-999999999999.99, 999999999999.99);
    m_edtNotlar = new QLineEdit(this);
    m_edtNotlar->setObjectName(QStringLiteral("edtNotlar"));
    m_edtNotlar->setMaxLength(200);
    auto* btnKaydet = new QPushButton(this);
    btnKaydet->setObjectName(QStringLiteral("btnKaydet"));
    // The button has an icon and no text, so the tooltip and the accessible name are what tell its
    // purpose.
    btnKaydet->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    btnKaydet->setToolTip(QStringLiteral("Kaydet"));
    btnKaydet->setAccessibleName(QStringLiteral("Kaydet"));

    m_grdTahsilat = new ui::DataGrid(this);
    m_grdTahsilat->setObjectName(QStringLiteral("grdTahsilat"));
    m_grdTahsilat->view()->setAccessibleName(QStringLiteral("Tahsilatlar"));
    m_grdTahsilat->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto column = [](const char* field, const char* caption, const QString& format = {}) {
        return ui::fieldColumn(QStringLiteral("grdTahsilat"), field, caption, 0, format);
    };
    // TL_INCKEYNO has no column here, yet the delete action reads it by name from the same rows,
    // so the query has to keep returning it.
    m_grdTahsilat->setColumns({column("TL_TAHSILATSEKLI", "Tahsilat Şekli"), column("TL_VADE", "Vadesi"),
                               column("TL_MIKTAR", "Tahsilat Miktari", kTutarFormati), column("TL_NOT", "Notlar")});
    auto* kayitSil = new QAction(QStringLiteral("Kayıt Sil"), m_grdTahsilat->view());
    kayitSil->setObjectName(QStringLiteral("itemKayitSil"));
    m_grdTahsilat->view()->addAction(kayitSil);
    m_grdTahsilat->view()->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("stbTahsilat"));
    status->setSizeGripEnabled(false);
    m_lblOrtalamaVade = new QLabel(status);
    m_lblOrtalamaVade->setObjectName(QStringLiteral("lblOrtalamaVade"));
    m_lblToplam = new QLabel(status);
    m_lblToplam->setObjectName(QStringLiteral("lblToplam"));
    m_lblBelgeAdedi = new QLabel(status);
    m_lblBelgeAdedi->setObjectName(QStringLiteral("lblBelgeAdedi"));
    status->addWidget(new QLabel(QStringLiteral("Ortalama Vade"), status));
    status->addWidget(m_lblOrtalamaVade, 1);
    status->addWidget(new QLabel(QStringLiteral("Toplam"), status));
    status->addWidget(m_lblToplam, 1);
    status->addWidget(new QLabel(QStringLiteral("Belge Adedi"), status));
    status->addWidget(m_lblBelgeAdedi, 1);
    status->addWidget(new QLabel(status), 2);

    auto* btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a line edit
    // would then press one of them, for example closing the form while an amount is being entered.
    for (QPushButton* b : {m_btnYaslandirma, btnCikisBugun, btnKaydet, btnTamam}) b->setAutoDefault(false);

    auto* header = new QHBoxLayout;
    header->addWidget(label(this, QStringLiteral("Cari Kodu"), m_edtCariKodu));
    header->addWidget(m_edtCariKodu);
    header->addWidget(label(this, QStringLiteral("Cari Adı"), m_edtCariAdi));
    header->addWidget(m_edtCariAdi, 1);
    header->addWidget(m_btnYaslandirma);
    auto* visit = new QGridLayout;
    visit->addWidget(label(this, QStringLiteral("Giriş Tarih"), m_edtGirisTarih), 0, 0);
    visit->addWidget(m_edtGirisTarih, 0, 1);
    visit->addWidget(label(this, QStringLiteral("Çıkış Tarih"), m_edtCikisTarih), 1, 0);
    visit->addWidget(m_edtCikisTarih, 1, 1);
    visit->addWidget(btnCikisBugun, 1, 2);
    visit->addWidget(label(this, QStringLiteral("Notlar"), m_memNotlar), 0, 3);
    // Spans both rows, so the notes sit beside the entry and exit times.
    visit->addWidget(m_memNotlar, 0, 4, 2, 1);
    visit->setColumnStretch(4, 1);
    auto* entry = new QHBoxLayout;
    entry->addWidget(label(this, QStringLiteral("Tahsilat Şekli"), m_cmbTahsilatSekli));
    entry->addWidget(m_cmbTahsilatSekli);
    entry->addWidget(label(this, QStringLiteral("Vade"), m_edtVade));
    entry->addWidget(m_edtVade);
    entry->addWidget(label(this, QStringLiteral("Tahsilat Miktarı"), m_edtTahsilatMiktari));
    entry->addWidget(m_edtTahsilatMiktari);
    entry->addWidget(label(this, QStringLiteral("Notlar"), m_edtNotlar));
    entry->addWidget(m_edtNotlar, 1);
    entry->addWidget(btnKaydet);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnTamam);
    auto* root = new QVBoxLayout(this);
    root->addLayout(header);
    root->addLayout(visit);
    root->addLayout(entry);
    root->addWidget(m_grdTahsilat, 1);
    root->addLayout(bottom);
    root->addWidget(status);
    resize(760, 480);

    connect(m_cmbTahsilatSekli, &QComboBox::currentIndexChanged, this,
            [this] { core::guarded(this, [this] { cmbTahsilatSekliChange(); }); });
    connect(m_btnYaslandirma, &QPushButton::clicked, this,
            [this] { core::guarded(this, [this] { btnYaslandirmaClick(); }); });
    connect(btnKaydet, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { btnKaydetClick(); }); });
    connect(kayitSil, &QAction::triggered, this, [this] { core::guarded(this, [this] { itemKayitSilClick(); }); });
    // Needs no guard: it just sets an editor and reaches no database.
    connect(btnCikisBugun, &QPushButton::clicked, this, [this] { btnCikisBugunClick(); });
    // accept() ends in done(), so the visit is saved before the dialog closes.
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    // Setting the editors from code emits the same signals as typing does. m_loading separates the
    // two, so that loading a visit does not count as an edit.
    connect(m_edtCikisTarih, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (!m_loading) m_ziyaretDegisti = true;
    });
    connect(m_memNotlar, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading) m_ziyaretDegisti = true;
    });
    ui::giveAccessibleNames(this);
}

// Has to run after the three public fields are set and before the form is shown. It also resets
// both visit flags, so they describe the visit just loaded.
void TfrmTahsilat::FormShow() {
    // Filled first because loadTahsilatlar and the save take the customer code from this box and
    // not from fCariKod.
    m_edtCariKodu->setText(fCariKod);
    m_edtCariAdi->setText(fCariIsim);
    db::Connection& server = m_context.data->dbSirket();
    const std::optional<ZiyaretKaydi> ziyaret = gununZiyareti(server, fCariKod, fdate);
    m_ziyaretYeni = !ziyaret;
    m_ziyaretDegisti = false;
    if (ziyaret) {
        m_ziyaret = *ziyaret;
    } else {
        const QDateTime simdi = QDateTime::currentDateTime();
        // A new visit starts with entry and exit at the same moment; the exit time is then moved
        // on by hand or with the button beside it.
        m_ziyaret = {fCariKod, QDate::currentDate(), simdi, simdi, QString()};
    }
    // Covers exactly the calls that fill the visit editors. Left set, it would hide later edits
    // and an existing visit would not be updated on closing.
    m_loading = true;
    m_edtGirisTarih->setDateTime(m_ziyaret.giristarih);
    m_edtCikisTarih->setDateTime(m_ziyaret.cikistarih);
    m_memNotlar->setPlainText(m_ziyaret.notlar);
    m_loading = false;
    // Comes after the visit is loaded and brings the entry line to its starting state: first kind,
    // due today, amount 0, no note.
    resetEntry();
    loadTahsilatlar();
}

void TfrmTahsilat::resetEntry() {
    m_cmbTahsilatSekli->setCurrentIndex(0);
    // Called directly because setCurrentIndex emits nothing when the index is already 0, and the
    // due date would then keep its old value.
    cmbTahsilatSekliChange();
    m_edtTahsilatMiktari->setValue(0);
    m_edtNotlar->clear();
    m_cmbTahsilatSekli->setFocus();
}

// For kinds with a fixed due date the editor is set back to today and locked, so a date typed
// earlier for a cheque cannot slip into a cash entry. For free kinds the date is left as it stands
// and unlocked.
void TfrmTahsilat::cmbTahsilatSekliChange() {
    const bool serbest = vadeSerbest(m_cmbTahsilatSekli->currentIndex());
    if (!serbest) m_edtVade->setDate(QDate::currentDate());
    m_edtVade->setEnabled(serbest);
}

void TfrmTahsilat::btnKaydetClick() {
    // Takes over text still being typed, so that value() returns what the box shows.
    m_edtTahsilatMiktari->interpretText();
    const double miktar = m_edtTahsilatMiktari->value();
    // Refunds come in as negative amounts; only nothing at all is refused, without a word.
    if (miktar == 0) {
        m_edtTahsilatMiktari->setFocus();
        return;
    }
    // The braces fill TahsilatGirisi by position, so their order has to follow the struct:
    // customer, day, kind, due date, amount, note, recorder. The recorder is the user's
    // PlasiyerKodu.
    tahsilatKaydet(m_context.data->dbSirket(),
                   {m_edtCariKodu->text(), QDate::currentDate(), m_cmbTahsilatSekli->currentText(), m_edtVade->date(),
                    miktar, m_edtNotlar->text(), m_context.user->PlasiyerKodu});
    // Reached only after the insert has returned; if it throws, the typed entry stays in place for
    // another try.
    resetEntry();
    loadTahsilatlar();
}

// Does nothing without a current row. The key is read from the row after the question is answered,
// and the reload then refreshes both the grid and the status bar figures.
void TfrmTahsilat::itemKayitSilClick() {
    const int row = m_grdTahsilat->currentRow();
    if (m_grdTahsilat->rowCount() == 0 || row < 0) return;
    if (!OnaySor(QStringLiteral("Kayıt silinecek eminmisiniz.."))) return;
    tahsilatSil(m_context.data->dbSirket(), m_grdTahsilat->value(row, QStringLiteral("TL_INCKEYNO")).toLongLong());
    loadTahsilatlar();
}

void TfrmTahsilat::btnYaslandirmaClick() {
    // Without a shell there is nowhere to show the report, and the button has no effect.
    if (m_context.shell) m_context.shell->YaslandirmaRaporu(m_edtCariKodu->text());
}

// Setting the editor raises its change signal, which marks the visit as edited, so no flag is set
// here.
void TfrmTahsilat::btnCikisBugunClick() { m_edtCikisTarih->setDateTime(QDateTime::currentDateTime()); }

// The rows are kept in a member as well as in the grid, because FormClose uses them to tell
// whether the day has collections. Both saving and deleting have to end here, or that decision
// would rest on old rows.
void TfrmTahsilat::loadTahsilatlar() {
    m_tahsilatlar = gununTahsilatlari(m_context.data->dbSirket(), m_edtCariKodu->text(), fdate);
    m_grdTahsilat->setDataSet(m_tahsilatlar);
    // With no collection left the figures are cleared rather than kept from before.
    if (m_tahsilatlar.isEmpty()) {
        m_lblOrtalamaVade->clear();
        m_lblToplam->clear();
        m_lblBelgeAdedi->clear();
        return;
    }
    const TahsilatOzeti ozet = tahsilatOzeti(m_tahsilatlar, QDate::currentDate());
    m_lblBelgeAdedi->setText(QString::number(ozet.belgeAdedi));
    m_lblToplam->setText(ui::DisplayFormat::formatFloat(QString(), ozet.toplam));
    // Blank when there is no average, for example with 100 and -100, while the count still shows
    // 2.
    m_lblOrtalamaVade->setText(ozet.ortalamaVade ? ozet.ortalamaVade->toString(QStringLiteral("dd.MM.yyyy"))
                                                 : QString());
}

void TfrmTahsilat::FormClose() {
    m_ziyaret.cikistarih = m_edtCikisTarih->dateTime();
    m_ziyaret.notlar = m_memNotlar->toPlainText();
    db::Connection& server = m_context.data->dbSirket();
    if (m_ziyaretYeni) {
        // A day with collections is a visit; otherwise the representative decides.
        if (m_tahsilatlar.isEmpty() && !OnaySor(QStringLiteral("Ziyaret kaydı oluşturulsun mu?"))) return;
        ziyaretKaydet(server, m_ziyaret, true);
        m_ziyaretYeni = false;
        m_ziyaretDegisti = false;
        return;
    }
    if (m_ziyaretDegisti) {
        const int written = ziyaretKaydet(server, m_ziyaret, false);
        m_ziyaretDegisti = false;
        if (written == 0)
            UyariGoster(QStringLiteral("Ziyaret kaydı bu arada silinmiş ya da değiştirilmiş; çıkış tarihi ve notlar "
                                       "kaydedilemedi."),
                        core::MessageKind::Attention);
    }
}

// QDialog sends OK, Escape and the window's close button through here, so each of them saves the
// visit; there is no way to cancel the edits by closing.
void TfrmTahsilat::done(int result) {
    // A failed write keeps the form open with what was typed.
    if (!core::guarded(this, [this] { FormClose(); })) return;
    QDialog::done(result);
}

// The form lives on the stack, so showModal has to run until the dialog is closed. The fields are
// set before FormShow, which reads them for its queries. Without a shell the dialog opens with no
// parent window.
void tahsilatFormuAc(core::AppContext& context, const QString& cariKod, const QString& cariIsim, const QDate& gun) {
    TfrmTahsilat form(context, context.shell ? context.shell->mainWindow() : nullptr);
    form.fCariKod = cariKod;
    form.fCariIsim = cariIsim;
    form.fdate = gun;
    form.FormShow();
    core::showModal(form);
}

}  // namespace reports
