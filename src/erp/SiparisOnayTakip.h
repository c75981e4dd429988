#pragma once

#include "platform/db/DataSet.h"

#include <QObject>
#include <functional>

class QTimer;
class QWidget;

namespace core {
struct AppContext;
class PageRegistry;
}  // namespace core
namespace ui {
class AlertSound;
}

namespace erp {

// Whether a user's list is polled: office users (type 2) with the order messages on.
bool siparisOnayTakibi(int kullaniciTipi, bool siparisMessage);
// After a load the user is told unless the program is active with the list in front.
bool siparisUyarisiGerekir(bool pencereAktif, bool listeOnde);
// "Beklemede", "Aktarildi", "Hata Aktarılamadı" for the states H, E, X.
QString islemDurumu(const QString& onaylanmis);

// The waiting-order list behind the "Sipariş Onay" page: its rows, the switches of the page
// ("Ses", "Mesaj", "Kilitliler Gelmesin") and the one-minute timer tmrSiparisOnay that
// reloads it and tells the user about waiting orders with the sound and the desktop alert.
// One per main window, a child of it, so it polls before the page was ever opened.
class SiparisOnayTakip : public QObject {
    Q_OBJECT
public:
    SiparisOnayTakip(core::AppContext& context, QObject* parent);

    // The main window's list, made when first asked for.
    static SiparisOnayTakip& of(core::AppContext& context);

    bool ses = true;
    bool mesaj = true;
    bool kilitliGelmesin = false;

    // The rows of the last load, with ISLEM_DURUMU (the state as text) added.
    const db::DataSet& satirlar() const { return m_satirlar; }

    // Reads the list again; false (rows kept) when the server did not answer.
    bool yukle();
    // A load and then the alert rule (the timer and "Yenile"). Errors are ignored.
    void yenile();

    void start();
    QTimer* timer() const { return m_tmrSiparisOnay; }

    // What the alert rule looks at and how it tells; tests replace them.
    std::function<bool()> pencereAktif;
    std::function<bool()> listeOnde;
    std::function<void(const QString& mesaj, const QString& sayi)> uyar;

signals:
    void yuklendi();
    // The alert moves the list to its last (newest) row.
    void sonSatiraGit();

private:
    core::AppContext& m_context;
    QTimer* m_tmrSiparisOnay = nullptr;
    ui::AlertSound* m_sound = nullptr;
    db::DataSet m_satirlar;
};

// Starts the polling at start-up for the users who get it.
void registerSiparisOnayTakip(core::PageRegistry& registry);

// Brings the "Sipariş Onay" list to the front.
void siparisOnayGoster(core::AppContext& context);

}  // namespace erp
