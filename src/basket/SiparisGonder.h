#pragma once
#include <QString>
namespace core { struct AppContext; struct SubeSecenek; }
namespace basket {
// What the order submission needs from the basket page.
class SiparisSepeti {
public:
    virtual ~SiparisSepeti() = default;
    virtual double genelToplam() const = 0;          // numGenelToplam
    virtual bool tumSepet() const = 0;               // "Tüm Sepet" selected
    virtual QString siparisNotu() const = 0;         // edtNot
    virtual void siparisNotunuTemizle() = 0;
    virtual void onayKaydet() = 0;                   // post a pending "Onay" edit
    virtual void sepetiAc() = 0;                     // reopen the basket
    virtual bool sepetAcikVeDolu() const = 0;        // open and at least one line
    virtual const core::SubeSecenek* sevkiyatYeri() const = 0;  // selected branch, nullptr when none
};
// "Sipariş Gönder".
void actHemenSiparisExecute(core::AppContext& context, SiparisSepeti& sepet);
}
