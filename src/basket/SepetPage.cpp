#include "basket/SepetPage.h"

#include "basket/TfrmSiparisEkle.h"

#include <QVBoxLayout>

namespace basket {

SepetPage::SepetPage(core::AppContext& context, QWidget* parent) : QWidget(parent), m_context(context) {
    setObjectName(QStringLiteral("sepetPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void SepetPage::SiparisEkle(const QString& stokKodu, const QString& gonderimYeri) {
    basket::SiparisEkle(m_context, stokKodu, gonderimYeri);
}

}  // namespace basket
