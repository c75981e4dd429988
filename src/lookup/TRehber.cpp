#include "TRehber.h"

#include "core/Shell.h"
#include "core/session/TDataListeModul.h"
#include "core/settings/TProperties.h"
#include "lookup/TBaseRehberForm.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"

#include <QTableView>

namespace lookup {

TRehber::TRehber(const core::AppContext& context) : m_context(context) {}

void TRehber::configure(TBaseRehberForm& form, TRehberListType kind) {
    const TRehberTanim& t = rehberTanim(kind);
    form.setWindowTitle(t.title);
    form.TableName = t.tableName;
    for (const TRehberKolon& c : t.columns) form.TextEditCreate(c.field, c.caption, c.width);
    form.ReturnField = t.returnField;
    form.SortField = t.sortField;
    form.FocusControlName = t.focusControlName;
    form.resize(t.width, form.height());
    // The grid has no caption of its own: the window's title says what it lists.
    form.grid()->view()->setAccessibleName(t.title);
}

bool TRehber::RehberCreate(TRehberListType kind, QString& result, const QStringList& kisit) {
    return RehberCreate(kind, result, RehberKisit{kisit, {}});
}

bool TRehber::RehberCreate(TRehberListType kind, QString& result, const RehberKisit& kisit) {
    QWidget* main = m_context.shell ? m_context.shell->mainWindow() : nullptr;
    TBaseRehberForm form(m_context.data->dbSirket(), main);
    if (m_context.properties) form.setFormColor(m_context.properties->FP_FormColor);
    for (const QString& item : kisit.items) form.fKisit += item;
    form.fKisitParams = kisit.params;
    configure(form, kind);
    core::showModal(form);
    result = form.ReturnValue;
    return !result.isEmpty();
}

}  // namespace lookup
