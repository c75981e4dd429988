#pragma once

#include "core/Shell.h"

// A Shell that answers nothing: tests derive from it and override only the operations they
// watch.
class StubShell : public core::Shell {
public:
    QWidget* mainWindow() override { return nullptr; }
    void MusteriYukle(const QString&) override {}
    void closeWithoutQuestion() override {}
    void showPreloader(bool) override {}
    int SepetSatirSayisi() override { return 0; }
};
