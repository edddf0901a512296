#pragma once

#include <functional>

class QDialog;

/// Runs `open`, which shows a dialog modally, and calls `act` with that dialog once it is
/// shown. A dialog still shown after `act` is closed with QDialog::done(Rejected), which runs
/// none of its buttons. True when a dialog was shown.
bool withModalDialog(const std::function<void()> &open, const std::function<void(QDialog *)> &act);

/// The same for a dialog of class D, found by its type; `act` is not called for another one.
template<typename D>
bool withModal(const std::function<void()> &open, const std::function<void(D *)> &act)
{
    bool right = false;
    const bool shown = withModalDialog(open, [&](QDialog *d) {
        if (auto *dialog = qobject_cast<D *>(d)) {
            right = true;
            act(dialog);
        }
    });
    return shown && right;
}
