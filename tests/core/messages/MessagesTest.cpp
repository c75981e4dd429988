#include "RecordingPrompter.h"
#include "core/messages/Messages.h"
#include "platform/ui/MessageIcons.h"
#include "platform/ui/ModalRunner.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What the message window showed when the runner ran it.
struct Shown {
    QString title;
    QString text;
    QImage picture;
    QString pictureName;  // as the accessibility bus reads it
    QAccessible::Role pictureRole = QAccessible::NoRole;
    QStringList buttons;
    QString defaultButton;
    // The flags start false, so a window that was not recorded fails the checks.
    bool onTop = false;
    bool tool = false;
    bool centredWrapped = false;
};

class MessageWindows : public ::testing::Test {
protected:
    void SetUp() override { core::setPrompter(nullptr); }
    void TearDown() override { core::setModalRunner({}); }

    // Runs each dialog by recording it and then doing `act` to it.
    void runWith(std::function<void(QDialog&)> act) {
        core::setModalRunner([this, act](QDialog& d) {
            d.show();
            Shown s;
            s.title = d.windowTitle();
            auto* text = d.findChild<QLabel*>("lblMesaj");
            auto* picture = d.findChild<QLabel*>("imgResim");
            if (text) {
                s.text = text->text();
                s.centredWrapped = text->wordWrap() && (text->alignment() & Qt::AlignCenter) == Qt::AlignCenter;
            }
            if (picture) {
                s.picture = picture->pixmap().toImage();
                QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(picture);
                s.pictureName = a11y->text(QAccessible::Name);
                s.pictureRole = a11y->role();
            }
            for (auto* b : d.findChildren<QPushButton*>()) {
                s.buttons << b->objectName() + "=" + b->text();
                if (b->isDefault()) s.defaultButton = b->objectName();
            }
            s.onTop = d.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            s.tool = (d.windowFlags() & Qt::Tool) == Qt::Tool;
            shown = s;
            act(d);
            return d.result();
        });
    }
    static std::function<void(QDialog&)> click(const char* button) {
        return [button](QDialog& d) {
            auto* b = d.findChild<QPushButton*>(button);
            ASSERT_NE(b, nullptr) << button;
            QTest::mouseClick(b, Qt::LeftButton);
        };
    }

    Shown shown;
};

TEST_F(MessageWindows, UyariGosterShowsTheTextAndThePictureOfItsKind) {
    QList<QImage> pictures;
    using core::MessageKind;
    // A screen reader announces the window by its title and reads the picture by its name.
    const QMap<MessageKind, std::pair<QString, QString>> titleAndPicture = {
        {MessageKind::Success, {"Bilgi", QString::fromUtf8("Başarılı")}},
        {MessageKind::Attention, {"Dikkat", "Dikkat"}},
        {MessageKind::Warning, {QString::fromUtf8("Uyarı"), QString::fromUtf8("Uyarı")}},
    };
    for (MessageKind kind : {MessageKind::Success, MessageKind::Attention, MessageKind::Warning}) {
        const QString text = QString("Mesaj %1").arg(static_cast<int>(kind));
        runWith(click("btnTamam"));
        UyariGoster(text, kind);
        EXPECT_EQ(shown.title, titleAndPicture.value(kind).first);
        EXPECT_EQ(shown.pictureName, titleAndPicture.value(kind).second);
        EXPECT_EQ(shown.pictureRole, QAccessible::Graphic);
        EXPECT_EQ(shown.text, text);
        EXPECT_EQ(shown.buttons, QStringList{"btnTamam=Tamam"});
        EXPECT_EQ(shown.defaultButton, "btnTamam");
        EXPECT_TRUE(shown.onTop);
        EXPECT_TRUE(shown.tool);
        EXPECT_TRUE(shown.centredWrapped);
        pictures << shown.picture;
    }
    EXPECT_EQ(pictures.at(0), ui::messageIcon(ui::MessageIcon::Success).toImage());
    EXPECT_EQ(pictures.at(1), ui::messageIcon(ui::MessageIcon::Attention).toImage());
    EXPECT_EQ(pictures.at(2), ui::messageIcon(ui::MessageIcon::Warning).toImage());
    EXPECT_NE(pictures.at(0), pictures.at(1));
    EXPECT_NE(pictures.at(1), pictures.at(2));
}

TEST_F(MessageWindows, OnaySorIsTrueOnlyForEvet) {
    runWith(click("btnEvet"));
    EXPECT_TRUE(OnaySor("Silinsin mi?"));
    EXPECT_EQ(shown.title, "Onay");
    EXPECT_EQ(shown.text, "Silinsin mi?");
    EXPECT_EQ(shown.buttons, (QStringList{QString::fromUtf8("btnEvet=Evet"), QString::fromUtf8("btnHayir=Hayır")}));
    EXPECT_EQ(shown.defaultButton, "btnEvet");
    EXPECT_TRUE(shown.onTop && shown.tool && shown.centredWrapped);
    EXPECT_EQ(shown.picture, ui::messageIcon(ui::MessageIcon::Question).toImage());
    EXPECT_EQ(shown.pictureName, "Soru");

    runWith(click("btnHayir"));
    EXPECT_FALSE(OnaySor("Silinsin mi?"));
    runWith([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_FALSE(OnaySor("Silinsin mi?"));
    runWith([](QDialog& d) { d.close(); });
    EXPECT_FALSE(OnaySor("Silinsin mi?"));
    runWith([](QDialog& d) { QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_Return); });
    EXPECT_TRUE(OnaySor("Silinsin mi?"));
}

TEST_F(MessageWindows, AReplacedPrompterTakesEveryMessage) {
    RecordingPrompter recording;
    recording.answer = true;
    int dialogs = 0;
    // The runner counts its calls and always rejects, so the true answer below can only have come
    // from the prompter.
    core::setModalRunner([&dialogs](QDialog&) { return ++dialogs, int(QDialog::Rejected); });
    core::setPrompter(&recording);
    UyariGoster("Kaydedildi", core::MessageKind::Success);
    EXPECT_TRUE(OnaySor("Devam?"));
    core::setPrompter(nullptr);
    EXPECT_EQ(recording.log, (QStringList{"0:Kaydedildi", "?Devam?"}));
    EXPECT_EQ(dialogs, 0);
    EXPECT_FALSE(OnaySor("Devam?"));  // the real window again, closed by the runner
    EXPECT_EQ(dialogs, 1);
}

}  // namespace
