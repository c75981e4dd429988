#pragma once

#include "platform/ui/ColumnLayout.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class QSettings;

namespace app {

// The per-user store of window and grid layouts and of remembered tick boxes, named by
// the company code. With TESVIRA_CONFIG_DIR set it is a file in that folder. A grid's
// columns are kept under its component name: "Grid/<name>/Kolonlar" (column ids in the
// order shown), "Genislik" (their widths) and "Sira" (whether that order is the user's).
class LayoutStore : public ui::ColumnLayoutStore {
public:
    explicit LayoutStore(const QString& companyCode);
    ~LayoutStore() override;

    QByteArray windowGeometry(const QString& window) const;
    QByteArray windowState(const QString& window) const;
    void setWindow(const QString& window, const QByteArray& geometry, const QByteArray& state);

    ui::ColumnLayout columnLayout(const QString& grid) const override;
    void setColumnLayout(const QString& grid, const ui::ColumnLayout& layout) override;

    bool checked(const QString& box, bool defaultValue = false) const;
    void setChecked(const QString& box, bool value);

    void sync();

private:
    std::unique_ptr<QSettings> m_settings;
};

}  // namespace app
