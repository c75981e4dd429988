/*
 * Lists the connected customers in a grid that is filled on request. The constructor lays out the
 * button and the grid and runs no query; a click goes through core::guarded to btnUpdateClick,
 * which takes the connection, user and settings from the shared context, calls onlineMusteriler
 * and hands the result to the grid. Each refresh fetches the list anew, and there is no timer, so
 * the rows show the state at the last refresh.
 */
#include "reports/OnlineMusteriPage.h"

#include "core/AppContext.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "platform/db/Connection.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DataGrid.h"

#include <QTableView>

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

db::DataSet onlineMusteriler(db::Connection& connection, const core::TProgramUser& user,
                             const core::TProperties& settings) {
    // Without a representative binding every connected customer is listed.
    const QVariant plasiyer = user.CariPlasiyerKodu.isEmpty() ? QVariant() : QVariant(user.CariPlasiyerKodu);
    // The names in the list must match the placeholders in the statement. The representative code
    // narrows the list to one person's customers, while the company always comes from the
    // settings.
    return connection.query(QStringLiteral("EXEC ap_OnlineMusteri :PLASIYERKODU,:COMPANY"),
                            {{QStringLiteral("PLASIYERKODU"), plasiyer},
                             {QStringLiteral("COMPANY"), settings.FCompanyBr}});
}

// Keeps a reference to the context, which must outlive the page, and reads nothing from it yet.
OnlineMusteriPage::OnlineMusteriPage(core::AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName(QStringLiteral("onlineMusteriPage"));
    auto* yenile = new QPushButton(QStringLiteral("Yenile"), this);
    yenile->setObjectName(QStringLiteral("btnUpdate"));
    m_grid = new ui::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdOnline"));
    m_grid->view()->setAccessibleName(QStringLiteral("Online Müşteri"));
    // Binds the grid's name, so that the list below gives only field, caption and width.
    auto column = [](const char* field, const char* caption, int width) {
        return ui::fieldColumn(QStringLiteral("grdOnline"), field, caption, width);
    };
    // The first text of each entry is the field name in the procedure's result and has to follow
    // it; the second is only what the user reads.
    m_grid->setColumns({column("cari_kod", "Cari Kodu", 90), column("cari_isim", "Cari Adı", 280),
                        column("UIP", "İp Adresi", 110), column("UTERM", "Terminal", 70),
                        column("UVERSIYON", "Versiyon", 80), column("SORGU_SAYISI", "Sorgu Adedi", 90),
                        column("AKTIF_SURE", "Aktif Sure (dk)", 100), column("UTIME", "Bağlantı Başlangıcı", 150),
                        column("PERIOD", "Süre", 80)});
    auto* top = new QHBoxLayout;
    top->addWidget(yenile);
    top->addStretch(1);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(m_grid, 1);
    connect(yenile, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { btnUpdateClick(); }); });
    ui::giveAccessibleNames(this);
}

// Needs the context's data, user and properties to be set by the time of the click.
void OnlineMusteriPage::btnUpdateClick() {
    m_grid->setDataSet(onlineMusteriler(m_context.data->dbSirket(), *m_context.user, *m_context.properties));
}

}  // namespace reports
