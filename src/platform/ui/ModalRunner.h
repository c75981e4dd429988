#pragma once

#include <functional>

class QDialog;

namespace core {

// Every modal dialog of the program is shown through showModal, never through exec()
// directly: tests replace the runner to fill in and close dialogs, and the main window
// listens to dim itself while a dialog is open.

// Runs the dialog modally and returns its result (QDialog::Accepted / Rejected).
int showModal(QDialog& dialog);

using ModalRunner = std::function<int(QDialog&)>;
// Replaces how dialogs are run; an empty runner restores QDialog::exec().
void setModalRunner(ModalRunner runner);

// Called before a modal dialog opens (opening = true) and after it closed (false), also
// when the runner throws. Returns an id for removeModalListener.
using ModalListener = std::function<void(QDialog& dialog, bool opening)>;
int addModalListener(ModalListener listener);
void removeModalListener(int id);

// Number of modal dialogs open right now (nested dialogs count each).
int modalDepth();

}  // namespace core
