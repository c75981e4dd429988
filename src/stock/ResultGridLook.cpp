#include "stock/ResultGridLook.h"

#include "core/AppContext.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "core/stockinfo/StockCodes.h"
#include "core/stockinfo/StockHints.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MarkerIcons.h"
#include "stock/ResultGridRules.h"
#include "stock/StockInfoQueries.h"

#include <QTableView>

namespace stock {

namespace {

// Wraps a function from value to marker into one that also takes the cell's room, so a rule needs
// to know nothing about pixel sizes.
ui::CellIconProvider marker(std::function<ui::Marker(const QVariant&)> of) {
    return [of = std::move(of)](const QVariant& value, const QSize& room) { return ui::markerIconIn(of(value), room); };
}

// For columns whose value is a plain flag: a value that is not set gives Marker::None.
ui::CellIconProvider flagMarker(ui::Marker shown) {
    return marker([shown](const QVariant& v) { return core::isSetFlag(v) ? shown : ui::Marker::None; });
}

// Suits hints that depend on the cell's own value alone; a hint needing another field of the row
// has to take the whole GridCell.
ui::CellHintProvider valueHint(std::function<QString(const QVariant&)> of) {
    return [of = std::move(of)](const ui::GridCell& cell) { return of(cell.value); };
}

QString stokKodu(const ui::GridCell& cell) { return cell.field(QStringLiteral("stok_kodu")).toString(); }

}  // namespace

void installResultGridLook(ui::DataGrid& grid, core::AppContext& context, std::function<QString()> arayiniz) {
    core::AppContext* c = &context;
    auto id = [](const char* name) { return QString::fromLatin1(name); };

    // The picture column: the camera for a picture in the list view, the picture itself in
    // the catalogue view.
    grid.setCellIcons(id("grdAramaViewResim"), [](const QVariant& value, const QSize& room) {
        if (value.typeId() == QMetaType::QByteArray) return ui::pictureIn(value.toByteArray(), room);
        return ui::markerIconIn(core::isSetFlag(value) ? ui::Marker::Camera : ui::Marker::None, room);
    });
    grid.setCellIcons(id("grdAramaViewStokNot"), flagMarker(ui::Marker::Note));
    grid.setCellIcons(id("grdAramaViewFabrikaStok"), flagMarker(ui::Marker::SupplierStock));
    grid.setCellIcons(id("grdAramaViewStokIcon"), marker(core::stokIconMarker));
    grid.setCellIcons(id("grdAramaViewmuadil"), marker([c](const QVariant& v) {
                          return core::muadilMarker(v, c->properties && c->properties->MuadilVarYok);
                      }));
    grid.setCellIcons(id("grdAramaViewtamamlayici"), marker(core::tamamlayiciMarker));
    grid.setCellIcons(id("grdAramaViewKampanya"), marker(core::kampanyaMarker));
    for (const char* durum :
         {"grdAramaViewStokDurumu", "grdAramaViewStokDurumu1", "grdAramaViewStokDurumu2", "grdAramaViewStokDurumu3"}) {
        grid.setCellIcons(id(durum), marker(core::stockStatusMarker));
        // Read aloud, a state picture says the state, whoever reads it.
        grid.setCellAccessibleText(id(durum), [arayiniz](const ui::GridCell& cell) {
            return core::stockStatusHint(cell.value, arayiniz ? arayiniz() : core::kArayinizCaption);
        });
    }
    grid.setColumnHeaderHint(id("grdAramaViewResim"), QStringLiteral("Resim"));
    grid.setCellAccessibleText(id("grdAramaViewResim"), [](const ui::GridCell& cell) {
        return cell.value.typeId() == QMetaType::QByteArray || core::isSetFlag(cell.value) ? QStringLiteral("Resim")
                                                                                           : QString();
    });

    grid.setCellHint(id("grdAramaViewStokDurumu"), [c, arayiniz = std::move(arayiniz)](const ui::GridCell& cell) {
        if (!c->user || !c->user->isPlasiyer()) return core::stockStatusHint(cell.value, arayiniz());
        return core::plasiyerDurumHint(c->data->dbSirket(), stokKodu(cell));
    });
    grid.setCellHint(id("grdAramaViewStokDurumu2"), [](const ui::GridCell&) { return core::kTeminSuresiHint; });
    grid.setCellHint(id("grdAramaViewStokIcon"), valueHint(core::stokIconHint));
    grid.setCellHint(id("grdAramaViewmuadil"), valueHint([c](const QVariant& v) {
                         return core::muadilHint(v, c->properties && c->properties->MuadilVarYok);
                     }));
    grid.setCellHint(id("grdAramaViewtamamlayici"), valueHint(core::tamamlayiciHint));
    grid.setCellHint(id("grdAramaViewKampanya"), valueHint(core::kampanyaHint));
    grid.setCellHint(id("grdAramaViewFabrikaStok"), [c](const ui::GridCell& cell) {
        if (!core::isSetFlag(cell.value)) return QString();
        return core::tedarikciStokAciklama(c->data->dbSirket(), stokKodu(cell), c->user && c->user->isPlasiyer());
    });
    grid.setCellHint(id("grdAramaViewStokNot"), [c](const ui::GridCell& cell) {
        if (!core::isSetFlag(cell.value)) return QString();
        try {
            return stokNotu(c->data->dbSirket(), stokKodu(cell));
        } catch (const std::exception&) {
            return QString();  // the note is a courtesy: no note rather than an error
        }
    });
    grid.setCellHint(id("grdAramaViewListeFiyati"), [](const ui::GridCell& cell) { return listeFiyatiHint(cell); });
    grid.setCellHint(id("grdAramaViewSizinFiat"), [](const ui::GridCell& cell) {
        return sizinFiatHint(cell.field(QStringLiteral("KDVNETMALIYET")).toDouble());
    });

    for (const char* bakiye :
         {"grdAramaViewBakiye", "grdAramaViewBakiye1", "grdAramaViewBakiye2", "grdAramaViewBakiye3"})
        grid.setCellStyle(id(bakiye), [](const ui::GridCell& cell) { return bakiyeStyle(cell.value); });
    grid.setCellStyle(id("grdAramaViewKDVDahilMaliyet"), [c](const ui::GridCell&) {
        return ui::CellStyle{c->properties ? c->properties->FP_GridCostCoulmn : QColor(), QColor()};
    });
    grid.setRowStyle([c](const ui::GridCell& cell) {
        if (!c->properties) return ui::CellStyle{};
        return ui::CellStyle{
            satirRengi(*c->properties, cell.row, cell.fieldIfAny(QStringLiteral("KAMPANYA")),
                       cell.fieldIfAny(QStringLiteral("RENK1")), cell.fieldIfAny(QStringLiteral("RENK2"))),
            QColor()};
    });
    if (context.properties) applyResultGridPalette(grid, *context.properties);
}

void applyResultGridPalette(ui::DataGrid& grid, const core::TProperties& settings) {
    QTableView* view = grid.view();
    // Working on a copy of the view's palette keeps the roles that are not set here.
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, settings.FP_GridFirstColor);
    palette.setColor(QPalette::AlternateBase, settings.FP_GridNextColor);
    palette.setColor(QPalette::Highlight, settings.FP_GridActiveColor);
    palette.setColor(QPalette::HighlightedText, settings.FP_GridActiveTextColor);
    view->setPalette(palette);
}

}  // namespace stock
