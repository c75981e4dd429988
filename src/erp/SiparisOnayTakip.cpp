#include "erp/SiparisOnayTakip.h"

#include "core/AppContext.h"
#include "core/PageRegistry.h"
#include "core/Shell.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "erp/SiparisQueries.h"
#include "platform/ui/AlertSound.h"
#include "platform/ui/MessageIcons.h"
#include "platform/ui/PopupMessage.h"

#include <QCoreApplication>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

namespace erp {

namespace {

const QString kName = QStringLiteral("siparisOnayTakip");

// Finds the list by its object name anywhere below the main window; null when there is no shell,
// no window or no such widget yet. Both callers test for that.
QWidget* onayListesi(core::AppContext& context) {
    QWidget* window = context.shell ? context.shell->mainWindow() : nullptr;
    return window ? window->findChild<QWidget*>(QStringLiteral("tabOrderApproval")) : nullptr;
}

// The rows with the state as the list shows it.
db::DataSet withIslemDurumu(const db::DataSet& rows) {
    QStringList columns = rows.columns();
    columns << QStringLiteral("ISLEM_DURUMU");
    db::DataSet out(columns);
    out.reserveRows(rows.rowCount());
    // A result without ONAYLANMIS gives -1 here; the added column is then filled with empty text
    // and the load still succeeds.
    const int state = rows.columnIndex(QStringLiteral("ONAYLANMIS"));
    for (int r = 0; r < rows.rowCount(); ++r) {
        QList<QVariant> row;
        for (int c = 0; c < rows.columnCount(); ++c) row << rows.value(r, c);
        row << islemDurumu(state < 0 ? QString() : rows.text(r, state));
        out.appendRow(row);
    }
    for (int c = 0; c < rows.columnCount(); ++c) out.setColumnType(c, rows.columnType(c));
    return out;
}

}  // namespace

bool siparisOnayTakibi(int kullaniciTipi, bool siparisMessage) { return kullaniciTipi == 2 && siparisMessage; }

bool siparisUyarisiGerekir(bool pencereAktif, bool listeOnde) { return !(pencereAktif && listeOnde); }

// A state outside the three is returned unchanged, so the "S" that siparisSil() writes would read
// "S".
QString islemDurumu(const QString& onaylanmis) {
    if (onaylanmis == QLatin1String("H")) return QStringLiteral("Beklemede");
    if (onaylanmis == QLatin1String("E")) return QStringLiteral("Aktarildi");
    if (onaylanmis == QLatin1String("X")) return QStringLiteral("Hata Aktarılamadı");
    return onaylanmis;
}

SiparisOnayTakip::SiparisOnayTakip(core::AppContext& context, QObject* parent) : QObject(parent), m_context(context) {
    setObjectName(kName);
    m_tmrSiparisOnay = new QTimer(this);
    m_tmrSiparisOnay->setObjectName(QStringLiteral("tmrSiparisOnay"));
    m_tmrSiparisOnay->setInterval(60000);
    connect(m_tmrSiparisOnay, &QTimer::timeout, this, &SiparisOnayTakip::yenile);
    m_sound = new ui::AlertSound(this);

    // The program, not the main window: while the order detail or any other dialog of the
    // program is open, the main window is not the active window, yet the user is here.
    pencereAktif = [this] { return m_context.shell && m_context.shell->programActive(); };
    listeOnde = [this] {
        QWidget* list = onayListesi(m_context);
        return list && list->isVisible();
    };
    uyar = [this](const QString& text, const QString& count) {
        core::AppContext& ctx = m_context;
        ui::PopupMessage::show(ctx.shell ? ctx.shell->mainWindow() : nullptr, text, count,
                               ui::messageIcon(ui::MessageIcon::Attention), [&ctx] { siparisOnayGoster(ctx); });
    };
}

// The object is found again by name among the owner's direct children, so kName must stay the name
// given in the constructor. The owner deletes it.
SiparisOnayTakip& SiparisOnayTakip::of(core::AppContext& context) {
    // Without a main window (a page on its own) the application keeps it.
    QObject* owner = context.shell ? context.shell->mainWindow() : nullptr;
    if (!owner) owner = QCoreApplication::instance();
    if (auto* found = owner->findChild<SiparisOnayTakip*>(kName, Qt::FindDirectChildrenOnly)) return *found;
    return *new SiparisOnayTakip(context, owner);
}

bool SiparisOnayTakip::yukle() {
    try {
        // The assignment happens only after the query and the copy have succeeded, so an exception
        // leaves the old rows in place.
        m_satirlar = withIslemDurumu(bekleyenSiparisler(m_context.data->dbSirket(), kilitliGelmesin));
    } catch (...) {
        // A lost connection or a failing procedure: the next load tries again.
        return false;
    }
    // Emitted outside the try, so an error in a connected slot is not taken for a failed load.
    emit yuklendi();
    return true;
}

void SiparisOnayTakip::yenile() {
    if (!yukle()) return;
    if (!siparisUyarisiGerekir(pencereAktif(), listeOnde())) return;
    const int count = m_satirlar.rowCount();
    if (count == 0) return;
    // Comes after the yuklendi of yukle(), in which the page restores its focus; the other way
    // round that would undo the move to the last row.
    emit sonSatiraGit();
    if (ses) m_sound->play();
    if (mesaj)
        uyar(m_satirlar.text(count - 1, "cari_kodu") + QStringLiteral(" ") + m_satirlar.text(count - 1, "cari_isim"),
             QString::number(count));
}

// QTimer fires first after a full interval, so the first load comes one minute after the start.
void SiparisOnayTakip::start() { m_tmrSiparisOnay->start(); }

void registerSiparisOnayTakip(core::PageRegistry& registry) {
    registry.addStartupAction(QStringLiteral("zamanlayicilar"), [](core::AppContext& context) {
        if (!siparisOnayTakibi(context.user->KullaniciTipi, context.user->SiparisMessage)) return;
        SiparisOnayTakip::of(context).start();
    });
}

void siparisOnayGoster(core::AppContext& context) {
    if (!context.shell) return;
    // The page is shown before the list is looked up, so a list that is created by showing it is
    // found too.
    context.shell->showPage(QStringLiteral("tabSatisDestek"));
    QWidget* tab = onayListesi(context);
    // QTabWidget keeps its pages in an inner stacked widget, so the direct parent is not the tab
    // widget; the walk goes up to the nearest one.
    for (QWidget* w = tab ? tab->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            tabs->setCurrentWidget(tab);
            break;
        }
}

}  // namespace erp
