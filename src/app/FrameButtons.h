#pragma once

#include <QColor>
#include <QList>

namespace app {

// A button of the main tool bar; `page` is the work-area page it shows, or nullptr for a
// button whose screen a subsystem registers.
struct PageButton {
    const char* name;
    const char* text;
    const char* page;
    bool visible;
};

// A button of the side tool bar: a white sign on a coloured disc.
struct SideButton {
    const char* name;
    const char* text;
    char32_t sign;
    QColor colour;
    bool visible;
};

const QList<PageButton>& pageButtons();
const QList<SideButton>& sideButtons();

}  // namespace app
