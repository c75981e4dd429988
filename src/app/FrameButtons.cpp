/*
 * Holds the fixed descriptions of the main and side tool bar buttons, in two tables built on first
 * use and handed out by reference for the rest of the program. The visible flag is only a starting
 * value: frameView() decides some of the buttons again under the same names, so renaming one here
 * must be matched there.
 */
#include "app/FrameButtons.h"

namespace app {

// btnKatalog and btnKataloglar are separate buttons, for tabTeccat and tabKatalog; btnIstekOneri
// has no work-area page.
const QList<PageButton>& pageButtons() {
    static const QList<PageButton> buttons = {
        {"btnSepet", "Sepet", "tabSepet", true},
        {"btnKatalog", "Katalog", "tabTeccat", false},
        {"btnFinans", "Finans", "tabFinans", true},
        {"btnStok", "Stok", "tabStok", true},
        {"btnSiparis", "Sipariş", "tabSiparis", true},
        {"btnArama", "Arama", "tabArama", true},
        {"btnKataloglar", "Kataloglar", "tabKatalog", true},
        {"btnPlasiyer", "Plasiyer", "tabPlasiyer", false},
        {"btnSatisDestek", "Satış Destek", "tabSatisDestek", false},
        {"btnSanalPos", "Sanal Pos", "tabSanalPOS", false},
        {"btnIstekOneri", "İstek Öneri", nullptr, true},
        {"btnIade", "İade", "TabIade", false},
    };
    return buttons;
}

const QList<SideButton>& sideButtons() {
    static const QList<SideButton> buttons = {
        {"btnHakkinda", "Hakkında", U'i', QColor(0, 128, 115), true},
        {"btnUzakYardim", "Uzaktan Yardım", U'\u21C4', QColor(52, 101, 164), true},
        {"btnSifreDegistir", "Şifre Değiştir", U'*', QColor(196, 98, 16), true},
        {"btnTakipKontrol", "Takip Listesi", U'\u2630', QColor(92, 53, 102), true},
        {"btnKisayol", "Kısayol Tuşları", U'?', QColor(0, 128, 115), true},
        {"ackCariSecim", "Cari Rehber", U'\u21C6', QColor(234, 30, 42), false},
        {"btnOrtalamaVade", "Ortalama Vade", U'\u2248', QColor(52, 101, 164), true},
        {"btnCariBilgi", "Müşteri Bilgileri", U'C', QColor(92, 53, 102), false},
    };
    return buttons;
}

}  // namespace app
