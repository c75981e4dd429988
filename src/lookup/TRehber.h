#pragma once

#include "core/AppContext.h"
#include "lookup/RehberKatalog.h"

#include <QString>
#include <QStringList>

namespace lookup {

class TBaseRehberForm;

// Opens the lookup dialog of a kind on the main connection, centred on the main window.
class TRehber {
public:
    explicit TRehber(const core::AppContext& context);

    // Shows the lookup modally; result is the picked row's return column, empty when the
    // user cancelled or picked nothing. Every restriction item is appended to the search
    // as given, in list order. True when something was picked.
    bool RehberCreate(TRehberListType kind, QString& result, const QStringList& kisit = {});
    // The same with restriction items that bind values.
    bool RehberCreate(TRehberListType kind, QString& result, const RehberKisit& kisit);

    // Sets up a dialog for a kind: title, source, columns, return, sort, focus and width.
    static void configure(TBaseRehberForm& form, TRehberListType kind);

private:
    core::AppContext m_context;
};

}  // namespace lookup
