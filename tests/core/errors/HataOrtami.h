#pragma once

#include "RecordingPrompter.h"
#include "PrintTo.h"
#include "ScopedLocalFiles.h"
#include "ScriptedConnection.h"
#include "core/AppContext.h"
#include "core/Shell.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"

#include <QMainWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class QDialog;
class QFileDialog;

// The main window as the error handling sees it: records what it was asked to do.
class ShellDouble : public core::Shell {
public:
    ShellDouble();
    QWidget* mainWindow() override { return &window; }
    void MusteriYukle(const QString&) override {}
    void closeWithoutQuestion() override { ++kapatma; }
    void showPreloader(bool visible) override { preloader.append(visible); }
    int SepetSatirSayisi() override { return 0; }

    QMainWindow window;
    int kapatma = 0;  // closeWithoutQuestion calls
    QList<bool> preloader;
};

// What the error report window showed when it was run.
struct RaporGorunumu {
    QString fSenderClassName, fClassName, fCaption, fVersion, fHata;
    QString zaman, baslik, sinif, gonderen, versiyon, aciklama;
    QWidget* parent = nullptr;
};

// Settings in a temporary local files folder, a logged-in session on a scripted
// connection, a shell double, recorded messages, and a modal runner that records each
// error report and hands it (and any file dialog it opens) to the test.
class HataOrtami : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    ScopedLocalFiles folder;
    std::unique_ptr<core::TProperties> properties;
    core::TProgramUser user;
    std::unique_ptr<core::TDataListeModul> data;
    ScriptedConnection* connection = nullptr;
    ShellDouble shell;
    RecordingPrompter prompter;
    core::AppContext context;

    QList<RaporGorunumu> raporlar;                    // every error report shown
    std::function<void(QDialog&)> raporda;            // what the user does in it (default: "Devam")
    std::function<void(QFileDialog&)> dosyaDialogunda;  // what the user does in a file dialog
    int digerDialoglar = 0;                           // other dialogs shown

    static void tikla(QDialog& dialog, const char* button);
};
