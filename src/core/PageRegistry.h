#pragma once

#include "core/Shell.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace core {

struct AppContext;

// A tab inside a work-area page: its component name and caption.
struct TabDefinition {
    QString name;
    QString caption;
};

// A work-area page as its subsystem contributes it.
struct PageDefinition {
    QString name;               // component name: "tabArama", "tabSepet", ...
    QList<TabDefinition> tabs;  // inner tabs in order; empty for a page without tabs
    QString firstTab;           // the tab the page opens on
    // Fills the page when it is first needed (after its tabs exist); may be empty.
    std::function<void(QWidget& page, AppContext& context)> build;
};

// An operation a page owns and other parts reach through the Shell. The router builds the
// owning page before it calls `run` with it.
template <typename Signature>
struct PageOperation;
template <typename R, typename... A>
struct PageOperation<R(A...)> {
    QString page;
    std::function<R(QWidget& page, A...)> run;
    explicit operator bool() const { return bool(run); }
};

// Every page-owned Shell operation; a subsystem fills the ones it owns when it registers.
struct PageOperations {
    // Lines in the current customer's basket, for the exit question.
    PageOperation<int()> SepetSatirSayisi;
    // Reads the basket page again.
    PageOperation<void()> SepetAc;
    // Clears the search criteria and the result.
    PageOperation<void()> aramaTemizle;
    // A search for a text and a brand from the quick search fields, which are emptied after.
    PageOperation<void(const QString&, const QString&)> searchFor;
    PageOperation<void()> clearQuickSearch;
    // After a customer change while another page than the basket is in front: the search
    // runs again for the new customer, or is cleared.
    PageOperation<void()> aramaCariDegisti;
    // Opens the basket entry for a stock (stock code, where it was picked).
    PageOperation<void(const QString&, const QString&)> SiparisEkle;
    // The picture viewer of a stock (code, name).
    PageOperation<void(const QString&, const QString&)> ResimGoster;
    // The overdue-debt warning and the clearing of the account statement.
    PageOperation<void()> VadeKontrol;
    PageOperation<void()> CariHareketTemizle;
    // Prints a customer's account statement (customer code).
    PageOperation<void(const QString&)> CariHareketYazdir;
    // Prints a customer's aging report (customer code).
    PageOperation<void(const QString&)> YaslandirmaRaporu;
    // The invoice window (invoice number, customer code, date, customer name).
    PageOperation<void(const QString&, const QString&, const QDateTime&, const QString&)> openInvoiceWindow;
    // The stock movement windows (stock code, name).
    PageOperation<void(const QString&, const QString&)> CariBazdaStokHareket;
    PageOperation<void(const QString&, const QString&)> TumStokHareket;
    // The payment page for an order that must be paid first (see core::Shell).
    PageOperation<void()> openPaymentPage;
    PageOperation<void(const QUrl&)> loadPaymentAddress;
    // The order administration's screens of other parts (see core::Shell).
    PageOperation<void(const QString&, int, const QString&, const QString&)> SiparisKilit;
    PageOperation<void(const SiparisSatiri&)> SiparisSatirDuzenle;
    PageOperation<void(const QString&)> IrsaliyeAc;
    PageOperation<void(int)> HataAciklama;
    PageOperation<void(const QString&, const QMap<QString, SearchColumn>&)> MuadilSiparis;
    // A column of the stock search's result grid (visibility and caption), by its id.
    PageOperation<SearchColumn(const QString&)> searchColumn;
    // The follow-up dialog (stock code, name), the balance windows of a stock and of the
    // session customer, and the arrival check of the follow-up list.
    PageOperation<void(const QString&, const QString&)> TakipListesineEkle;
    PageOperation<void(const QString&)> StokSiparisBakiyeleri;
    PageOperation<void()> CariSiparisBakiyeleri;
    PageOperation<void()> TakipListesiDenetle;
    PageOperation<void()> takipZamanlayiciBaslat;
    PageOperation<void()> siparisBakiyeBaslangic;
    // The decision dialog over the balance list's rows.
    PageOperation<void(const db::DataSet&)> SiparisBakiyeIslem;
    // Order merging for a customer's shipping requests (customer code).
    PageOperation<void(const QString&)> SiparisBirlestir;
};

// What the subsystems contribute to the frame: pages, the operations they own, what the
// frame's tool bar buttons of their screens do, and actions hung on named steps of the
// start-up sequence.
class PageRegistry {
public:
    using StartupAction = std::function<void(AppContext& context)>;

    // A second page of the same name replaces the first.
    void addPage(PageDefinition page);
    const QList<PageDefinition>& pages() const { return m_pages; }
    const PageDefinition* page(const QString& name) const;
    // The page a tab belongs to (empty when no page has it).
    QString pageOfTab(const QString& tabName) const;

    PageOperations& operations() { return m_operations; }
    const PageOperations& operations() const { return m_operations; }

    // What a tool bar action of the frame does (by the action's objectName: "btnTakipKontrol",
    // "btnOrtalamaVade", ...). The frame offers an action whose screen nobody registered
    // disabled. A second handler for the same action replaces the first.
    using ActionHandler = std::function<void(AppContext& context)>;
    void setActionHandler(const QString& action, ActionHandler handler);
    ActionHandler actionHandler(const QString& action) const;

    // Fills a tab of another subsystem's page when that page is built (after its own build),
    // for a tab whose content belongs elsewhere. Several subsystems may fill one tab: their
    // builders run in the order they were set.
    using TabBuild = std::function<void(QWidget& tab, AppContext& context)>;
    void setTabContent(const QString& tabName, TabBuild build);
    TabBuild tabContent(const QString& tabName) const;

    // Fills a place another part leaves for it: a container widget of that objectName in a
    // page ("pnlBanner" on the search page) or in the frame ("pnlFooter" under the work
    // area), filled when its page or the frame is built. A second one replaces the first.
    void setPlaceContent(const QString& placeName, TabBuild build);
    // The place names in the order they were first set.
    QStringList placeNames() const;
    TabBuild placeContent(const QString& placeName) const;

    // Runs after the frame's own work of that step, in the order added.
    void addStartupAction(const QString& step, StartupAction action);
    // The same for a step of the shutdown sequence ("zamanlayicilar-durdu", ...).
    void addShutdownAction(const QString& step, StartupAction action) { addStartupAction(step, std::move(action)); }
    QList<StartupAction> startupActions(const QString& step) const;

private:
    QList<PageDefinition> m_pages;
    PageOperations m_operations;
    QList<std::pair<QString, StartupAction>> m_startupActions;
    QList<std::pair<QString, ActionHandler>> m_actionHandlers;
    QList<std::pair<QString, TabBuild>> m_tabContents;
    QList<std::pair<QString, TabBuild>> m_placeContents;
};

}  // namespace core
