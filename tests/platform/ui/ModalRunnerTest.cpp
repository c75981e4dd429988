/*
 * Checks core::showModal, which hands a dialog to a replaceable runner and tells listeners before
 * and after it runs. Runner and listeners are shared by the whole program, so tests have to take
 * back what they set. Most runners here return a result at once, without opening a window.
 */
#include "platform/ui/ModalRunner.h"

#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class ModalRunnerTest : public ::testing::Test {
protected:
    // Runners may capture a test's local variables, so none may stay installed once the test has
    // ended.
    void TearDown() override { core::setModalRunner({}); }
};

TEST_F(ModalRunnerTest, ListenersBracketEveryDialogAlsoNestedAndThrowing) {
    QStringList log;
    // The depth already counts the dialog when it opens and no longer does when it closes, hence
    // "open outer 1" and "close outer 0".
    const int id = core::addModalListener([&log](QDialog& d, bool opening) {
        log << QString("%1 %2 %3").arg(opening ? "open" : "close", d.objectName()).arg(core::modalDepth());
    });
    QDialog outer, inner;
    outer.setObjectName("outer");
    inner.setObjectName("inner");
    core::setModalRunner([&](QDialog& d) {
        if (&d == &outer) {
            EXPECT_EQ(core::showModal(inner), QDialog::Accepted);
            return int(QDialog::Rejected);
        }
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(core::showModal(outer), QDialog::Rejected);
    EXPECT_EQ(log, (QStringList{"open outer 1", "open inner 2", "close inner 1", "close outer 0"}));

    log.clear();
    // Even when the runner throws, the listener must hear the close and the depth must return to
    // 0, or later dialogs would count as nested.
    core::setModalRunner([](QDialog&) -> int { throw std::runtime_error("boom"); });
    EXPECT_THROW(core::showModal(outer), std::runtime_error);
    EXPECT_EQ(log, (QStringList{"open outer 1", "close outer 0"}));

    core::removeModalListener(id);
    log.clear();
    core::setModalRunner([](QDialog&) { return int(QDialog::Accepted); });
    core::showModal(outer);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ModalRunnerTest, AnEmptyRunnerRunsTheDialogItself) {
    core::setModalRunner([](QDialog&) { return int(QDialog::Accepted); });
    core::setModalRunner({});
    QDialog dialog;
    // Fires once the dialog's own event loop is running and ends it with 7, a result the runner
    // installed first could not give.
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.done(7); });
    EXPECT_EQ(core::showModal(dialog), 7);
}

TEST_F(ModalRunnerTest, AListenerMayRemoveItselfWhileCalled) {
    int calls = 0;
    int id = 0;
    // Captures id by reference because it is assigned only after the listener has been registered.
    // The listener removes itself during the first dialog's opening call, so neither that dialog's
    // closing nor the second dialog reaches it.
    id = core::addModalListener([&](QDialog&, bool) {
        ++calls;
        core::removeModalListener(id);
    });
    core::setModalRunner([](QDialog&) { return int(QDialog::Accepted); });
    QDialog dialog;
    core::showModal(dialog);
    core::showModal(dialog);
    EXPECT_EQ(calls, 1);
}

}  // namespace
