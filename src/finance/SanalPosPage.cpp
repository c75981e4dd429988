#include "finance/SanalPosPage.h"

#include "core/AppContext.h"
#include "core/Shell.h"
#include "platform/web/WebView.h"

#include <QLabel>
#include <QLayout>
#include <QTabWidget>

namespace finance {

SanalPosPage::SanalPosPage(QWidget& page, core::AppContext& context)
    : QObject(&page), m_page(page), m_context(context) {
    setObjectName(QStringLiteral("sanalPosPage"));
    m_pgcSanalPOS = page.findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly);
    m_tabPos = page.findChild<QWidget*>(QStringLiteral("tabPos"));
    if (!m_tabPos) return;
    auto* bekleyin = new QLabel(QStringLiteral("Ödeme işlemine  tarayıcıdan devam edilecektir, Lütfen bekleyiniz.."),
                                m_tabPos);
    bekleyin->setObjectName(QStringLiteral("lblPosBekleyin"));
    bekleyin->setAlignment(Qt::AlignCenter);
    m_tabPos->layout()->addWidget(bekleyin);
}

SanalPosPage* SanalPosPage::of(QWidget& page) {
    return page.findChild<SanalPosPage*>(QStringLiteral("sanalPosPage"), Qt::FindDirectChildrenOnly);
}

void SanalPosPage::siparisOdemesiAc() {
    m_context.shell->showPage(QStringLiteral("tabSanalPOS"));
    if (!m_tabPos) return;
    m_tabPos->setProperty(kSiparistenAcildi, true);
    if (m_pgcSanalPOS) m_pgcSanalPOS->setCurrentWidget(m_tabPos);
}

void SanalPosPage::odemeAdresiYukle(const QUrl& address) {
    if (!m_tabPos) return;
    // The browser comes only with the first page it loads; the waiting text stays behind it.
    if (!m_webBrowserPos) {
        m_webBrowserPos = new web::WebView(m_tabPos);
        m_webBrowserPos->setObjectName(QStringLiteral("WebBrowserPos"));
        if (QLabel* bekleyin = m_tabPos->findChild<QLabel*>(QStringLiteral("lblPosBekleyin"))) bekleyin->hide();
        m_tabPos->layout()->addWidget(m_webBrowserPos);
    }
    m_webBrowserPos->navigate(address);
}

}  // namespace finance
