#pragma once

#include <QHash>
#include <QString>

namespace core {
struct CariYetki;
class TProgramUser;
class TProperties;
}

namespace app {

// What the frame offers a user: which tool bar actions and page tabs are shown, the
// catalogue button's caption, the customer name bar. Anything not named keeps its
// default. A pure function of the session user, the customer's rights and the settings;
// the window only applies it.
struct FrameView {
    QHash<QString, bool> actionVisible;  // by action objectName
    QHash<QString, bool> actionEnabled;
    QHash<QString, QString> actionText;
    QHash<QString, bool> tabVisible;     // by tab objectName
    QHash<QString, bool> controlVisible; // other controls of the pages, by objectName
    bool customerNameBar = false;
};

FrameView frameView(const core::TProgramUser& user, const core::CariYetki& rights, const core::TProperties& settings);

}  // namespace app
