#include "finance/TeccatPage.h"

#include "core/AppContext.h"
#include "core/settings/TProperties.h"
#include "core/util/WebLinks.h"
#include "platform/web/WebAddress.h"
#include "platform/web/WebView.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

namespace finance {

// The page must already have a box layout, to which the bar and the view are added. As a child of
// the page, this object is deleted with it.
TeccatPage::TeccatPage(QWidget& page, core::AppContext& context) : QObject(&page), m_page(page), m_context(context) {
    setObjectName(QStringLiteral("teccatPage"));
    auto* layout = qobject_cast<QBoxLayout*>(page.layout());
    auto* refresh = new QPushButton(QStringLiteral("Sayfayı Yenile"), &page);
    refresh->setObjectName(QStringLiteral("btnTeccatRefresh"));
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 6, 8, 0);
    bar->addWidget(refresh);
    bar->addStretch(1);
    layout->addLayout(bar);
    m_webBrowserTeccat = new web::WebView(&page);
    m_webBrowserTeccat->setObjectName(QStringLiteral("WebBrowserTeccat"));
    layout->addWidget(m_webBrowserTeccat, 1);
    connect(refresh, &QPushButton::clicked, this, &TeccatPage::btnTeccatRefreshClick);
    // Installed last, since the filter uses the web view.
    page.installEventFilter(this);
}

// Finds the object by the name set in the constructor; null when the page has none.
TeccatPage* TeccatPage::of(QWidget& page) {
    return page.findChild<TeccatPage*>(QStringLiteral("teccatPage"), Qt::FindDirectChildrenOnly);
}

bool TeccatPage::eventFilter(QObject* watched, QEvent* event) {
    // The first showing loads the catalogue; later ones keep what the user browsed to.
    if (watched == &m_page && event->type() == QEvent::Show && !m_webBrowserTeccat->hasEngine())
        btnTeccatRefreshClick();
    return QObject::eventFilter(watched, event);
}

void TeccatPage::btnTeccatRefreshClick() {
    core::openInView(*m_webBrowserTeccat, web::webAddress(m_context.properties->katalogAdresi),
                     QStringLiteral("Katalog sayfası"));
}

}  // namespace finance
