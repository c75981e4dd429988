// The POS page's plain rules: the direct payment request, the other payment system's
// address and the card number a receipt prints.

#include "core/session/TProgramUser.h"
#include "finance/SanalPosRules.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace finance;

namespace {

core::TProgramUser customer() {
    core::TProgramUser u;
    u.CariKodu = "120.006";
    u.Plasiyermi = "H";
    u.TerninalNo = 3;
    return u;
}

core::TProgramUser representative() {
    core::TProgramUser u = customer();
    u.Plasiyermi = "E";
    u.PlasiyerKodu = "P01";
    u.KullaniciKodu = "P01";
    return u;
}

}  // namespace

TEST(SanalPosRules, DirectPaymentRequestIsTheCustomersWithoutBasketOrShipping) {
    const core::OdemeIstegi c = direktOdemeIstegi(customer());
    EXPECT_EQ(c.cariKodu, "120.006");
    EXPECT_EQ(c.plasiyermi, "H");
    EXPECT_EQ(c.plasiyerKodu, "");
    EXPECT_EQ(c.terminalNo, 3);
    EXPECT_FALSE(c.tumu);
    EXPECT_EQ(c.siparisNotu, "DIREK POS");
    EXPECT_EQ(c.sevkTipi, "");
    EXPECT_EQ(c.sevkFirma, "");
    EXPECT_EQ(c.gonderenId, "120.006");
    EXPECT_EQ(c.nakliye, 0);
    EXPECT_EQ(c.subeKodu, "");
    EXPECT_EQ(c.depoKodu, "");
    EXPECT_EQ(c.tutar, 0);

    // A representative paying for a customer: the customer stays, the sender is him, and
    // the representative code parameter is still left empty.
    const core::OdemeIstegi r = direktOdemeIstegi(representative());
    EXPECT_EQ(r.cariKodu, "120.006");
    EXPECT_EQ(r.plasiyermi, "E");
    EXPECT_EQ(r.gonderenId, "P01");
    EXPECT_EQ(r.plasiyerKodu, "");
}

TEST(SanalPosRules, OtherPaymentSystemAddressNamesThePayerAndTheCustomer) {
    EXPECT_EQ(digerOdemeKullanici(customer()), "120.006");
    EXPECT_EQ(digerOdemeKullanici(representative()), "P01");
    EXPECT_EQ(digerOdemeAdresi("https://karvelo.example/", "P01", "120.006").toEncoded(),
              "https://karvelo.example/sanalpos3?Tutar=0&SabitTutar=false&KullId=P01&CariKod=120.006&SiparisNo=0");
    // Awkward codes stay in their own items.
    const QUrl awkward = digerOdemeAdresi("https://karvelo.example/", "P 01", "ÇAĞ&Kİ=1");
    const QUrlQuery q(awkward);
    EXPECT_EQ(q.queryItemValue("KullId", QUrl::FullyDecoded), "P 01");
    EXPECT_EQ(q.queryItemValue("CariKod", QUrl::FullyDecoded), "ÇAĞ&Kİ=1");
    EXPECT_EQ(q.queryItemValue("SiparisNo"), "0");
    EXPECT_FALSE(digerOdemeAdresi("", "P01", "120.006").isValid());
    EXPECT_FALSE(digerOdemeAdresi("javascript:x//", "P01", "120.006").isValid());
}

TEST(SanalPosRules, CardNumbersAreMaskedBeyondTheirFirstSixAndLastFourDigits) {
    struct Case {
        QString stored;
        QString printed;
    } cases[] = {
        {"4546711234567890", "454671******7890"},          // in full, 16 digits
        {"4546 7112 3456 7890", "4546 71** **** 7890"},     // grouped: the groups stay
        {"4546-7112-3456-7890", "4546-71**-****-7890"},
        {"3782822463100005", "378282******0005"},
        {"378282246310005", "378282*****0005"},            // 15 digits
        {"4111111111111111111", "411111*********1111"},    // 19 digits
        {"454671******7890", "454671******7890"},          // masked by the POS already
        {"454671XXXXXX7890", "454671XXXXXX7890"},
        {"************7890", "************7890"},
        {"45467112****7890", "454671******7890"},          // masked, but too little
        {"", ""},
        {"1234567890", "1234567890"},                      // nothing between six and four
    };
    for (const Case& c : cases) EXPECT_EQ(kartNoMaskele(c.stored), c.printed) << c.stored.toStdString();
}
