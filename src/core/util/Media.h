#pragma once

#include <QImage>
#include <QString>

class QIODevice;
namespace web { class WebView; }

// Reads a PNG picture from the start of the stream; an empty image when it cannot.
QImage PNGLoadImage(QIODevice& stream);

// Navigates an embedded browser to the address when it is a web address (web::webAddress).
void WebBrowserOpen(web::WebView& browser, const QString& address);
