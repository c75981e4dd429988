#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace core {
struct AppContext;
}

namespace notices {

// "İstek Öneri Bildirimi": the user writes a request or a suggestion to the distributor.
class TfrmIstekSikayet : public QDialog {
    Q_OBJECT
public:
    explicit TfrmIstekSikayet(core::AppContext& context, QWidget* parent = nullptr);

    void btnGonderClick();
    QPlainTextEdit* text() const { return m_memo; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    core::AppContext& m_context;
    QPlainTextEdit* m_memo = nullptr;
};

}  // namespace notices
