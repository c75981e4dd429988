#include "finance/IadePage.h"

#include "core/AppContext.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "core/util/WebLinks.h"
#include "finance/FaturaQueries.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace finance {

namespace {
const QString kIadeSayfasi = QStringLiteral("İade sayfası");
}

IadePage::IadePage(QWidget& page, core::AppContext& context) : QObject(&page), m_page(page), m_context(context) {
    setObjectName(QStringLiteral("iadePage"));
    auto* text = new QLabel(QStringLiteral("İade işlemine  tarayıcıdan devam edilecektir, Lütfen bekleyiniz.."), &page);
    text->setObjectName(QStringLiteral("lblIade"));
    text->setAlignment(Qt::AlignCenter);
    QFont font = text->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    text->setFont(font);
    // The page may come with a layout of its own (the frame lays out its places).
    QLayout* layout = page.layout();
    if (!layout) layout = new QVBoxLayout(&page);
    layout->addWidget(text);
    page.installEventFilter(this);
}

bool IadePage::eventFilter(QObject* watched, QEvent* event) {
    // A restore after minimising shows the page spontaneously: that is no new visit.
    if (watched == &m_page && event->type() == QEvent::Show && !event->spontaneous())
        core::guarded(&m_page, [this] { iadeBaslat(); });
    return QObject::eventFilter(watched, event);
}

void IadePage::iadeBaslat() {
    // A request no page would continue is not registered.
    if (!iadeAddress(m_context.properties->IadeUrl, 1).isValid()) {
        UyariGoster(core::adresGecersizMesaji(kIadeSayfasi), core::MessageKind::Attention);
        return;
    }
    const int iadeNo = iadeIstekKaydet(m_context.data->dbSirket(), iadeIstegi(*m_context.user));
    if (iadeNo == 0) return;
    core::openInBrowser(iadeAddress(m_context.properties->IadeUrl, iadeNo), kIadeSayfasi);
}

}  // namespace finance
