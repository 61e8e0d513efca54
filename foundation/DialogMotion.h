#pragma once

#include "engine/scene/Node.h"

// The motions the dialogs of the menus and of the fights share, so that every dialog comes and goes the same way.
class DialogMotion {
public:
    // The entrance: from 1.2 times the size to 0.9 in 0.1 s, 1.1 in 0.06 s and 1.0 in 0.06 s, about the window's
    // centre (the dialog is placed first).
    static void popIn(engine::Node* dialog);
    // The end overlays' entrance: from a fifth of the size past 1.2 in `growSeconds` to 1.0 in `settleSeconds`,
    // about the window's centre (the dialog is placed first).
    static void growIn(engine::Node* dialog, float growSeconds = 0.2f, float settleSeconds = 0.06f);
    // The smaller dialogs' entrance: from half the size to full size in 0.3 s with a back-out ease, about the
    // window's centre (the dialog is placed first).
    static void swellIn(engine::Node* dialog);
    // The exit: after `delay`, grows by 1.2 in 0.1 s, shrinks by 0.1 in 0.2 s about the window's centre and removes
    // itself.
    static void shrinkAway(engine::Node* dialog, float delay = 0);
    // A dialog's title bar leaves upwards by 100 points (times the screen's scale) in 0.2 s and is removed.
    static void flyTitleBarAway(engine::Node* titleBar);

    // A dialog kept by its opener, while it is still shown; nullptr once it has removed itself.
    template <class T> static T* whileShown(const engine::RefPtr<T>& dialog)
    {
        return dialog && dialog->getParent() ? dialog.get() : nullptr;
    }
};
